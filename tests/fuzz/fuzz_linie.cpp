// Arbitrary received bytes as reply lines: the line stays within its cap and holds no CR or
// LF; the memory line's fields and counts and the panel computed from them stay in range.

#include "Niezmiennik.h"
#include "app/PanelRejestratora.h"
#include "link/LiniePamieci.h"
#include "route/Liczby.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {
using trasograf::testy::Sprawdz;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
    using namespace trasograf;
    if (rozmiar < 1)
        return 0;
    // The first byte cuts the rest into reads of that many bytes.
    const std::size_t kawalek = dane[0] % 17 + 1;
    const std::string_view bajty(reinterpret_cast<const char*>(dane + 1), rozmiar - 1);
    std::string linia;
    for (std::size_t i = 0; i < bajty.size(); i += kawalek)
        DopiszDoLinii(linia, bajty.substr(i, kawalek));
    Sprawdz(linia.size() <= NajdluzszaLinia);
    Sprawdz(linia.find_first_of("\r\n") == std::string::npos);

    const StanPamieci s = CzytajLiniePamieci(linia);
    Sprawdz(s.Zajeta.size() <= 5 && s.Pojemnosc.size() <= 5);
    for (const std::string& tekst : {s.Zajeta, s.Pojemnosc})
        if (const auto n = LiczbaPieciuCyfr(tekst)) {
            Sprawdz(*n <= 99999);
            Sprawdz(std::to_string(*n).size() <= tekst.size());
        }
    const std::string kod = CzytajLinieOkresu(linia);
    Sprawdz(kod.size() <= 20);
    if (LiczbyRejestratora(s)) {
        const TekstyPanelu p = ObliczPanel(kod, s.Pojemnosc, s.Zajeta);
        Sprawdz(p.Wskaznik >= 0 && p.Wskaznik <= 100);
        Sprawdz(p.PamiecPusta == (*LiczbaPieciuCyfr(s.Zajeta) == 0));
    }
    return 0;
}
