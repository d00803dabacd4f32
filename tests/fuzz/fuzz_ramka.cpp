// Arbitrary line bytes through the block framer, with silences, checking its counts.

#include "link/RamkaBloku.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
    using namespace trasograf;
    if (rozmiar < 3)
        return 0;
    RamkaBloku r;
    // Low byte first, reduced to 0 to 299: bytes 0x2C and 0x01 make 300, which becomes 0, so a
    // transfer expecting nothing is tried as well.
    const std::uint32_t oczekiwane = (dane[0] | (dane[1] << 8)) % 300;
    r.Start(oczekiwane);
    const std::uint8_t cisza = dane[2]; // this byte value stands for a silence
    for (std::size_t i = 3; i < rozmiar; ++i) {
        // A byte equal to cisza never reaches the framer as data; it asks for the reply to a
        // silence and restarts the block.
        if (dane[i] == cisza) {
            (void)r.OdpowiedzPrzyCiszy();
            r.PonowBlok();
            continue;
        }
        const auto z = r.Bajt(dane[i]);
        if (z == ZdarzenieRamki::Rekord && (r.SlotRekordu() < 1 || r.SlotRekordu() > RekordowBloku))
            std::abort();
        // Confirmed records never exceed received ones, nor received the expected.
        if (r.Potwierdzone() > r.Odebrane() || r.Odebrane() > r.Oczekiwane() ||
            r.BajtyBloku() > static_cast<std::uint32_t>(r.BlokRekordow()) * 16 + 2)
            std::abort();
        if (r.Koniec())
            break;
    }
    return 0;
}
