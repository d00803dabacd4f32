// Arbitrary record bytes through decoding and acceptance.

#include "link/DekoderRekordu.h"
#include "route/StrefaCzasu.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
    using namespace trasograf;
    if (rozmiar < 1)
        return 0;
    DekoderRekordu d;
    // A fixed offset of the list (-6 to +7 hours), or none, which refuses every record.
    const int wybor = dane[0] % 15;
    d.Start(wybor < 14 ? std::optional<StrefaCzasu>(StrefaCzasu(wybor - 6)) : std::nullopt);
    ++dane;
    --rozmiar;
    std::uint32_t odebrane = 0;
    int slot = 0;
    bool blad = false;
    for (std::size_t i = 0; i + BajtowRekordu <= rozmiar; i += BajtowRekordu) {
        RekordSurowy r;
        for (int j = 0; j < BajtowRekordu; ++j)
            r[static_cast<std::size_t>(j)] = dane[i + static_cast<std::size_t>(j)];
        d.Rekord(r, ++slot, ++odebrane);
        if (slot == RekordowBloku || i + 2 * BajtowRekordu > rozmiar) {
            d.Akceptuj(
                slot,
                [](const TPozycja& p) {
                    // What is written is a plain record: times and dates of their fixed form.
                    if (p.Data.Rozmiar() != 8 || p.Godzina.Rozmiar() != 8 || p.Wlaczenie > 1)
                        std::abort();
                    return true;
                },
                blad);
            slot = 0;
        }
    }
    return 0;
}
