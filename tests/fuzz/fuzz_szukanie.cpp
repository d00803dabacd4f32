// Arbitrary texts through the search dialog's field parsers: every value read lies in its
// range and reads back the same from the text the program writes for it.

#include "Niezmiennik.h"
#include "app/DialogFiltru.h"
#include "route/DataCzas.h"
#include "route/Liczby.h"

#include <cmath>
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
    const std::string_view t(reinterpret_cast<const char*>(dane), rozmiar);
    if (const auto d = CzytajDate(t)) {
        Sprawdz(*d == std::floor(*d));
        Sprawdz(CzytajDate(DataTekst(*d)) == d);
    }
    if (const auto c = CzytajCzas(t)) {
        Sprawdz(*c >= 0 && *c < 1);
        Sprawdz(CzytajCzas(CzasTekst(*c)) == c);
    }
    if (const auto v = LiczbaBezWykladnika(t)) {
        Sprawdz(std::isfinite(*v));
        const std::string tekst = LiczbaTekst(*v);
        // The shortest text may take an exponent, which the field does not: only plain ones.
        if (tekst.find('e') == std::string::npos)
            Sprawdz(LiczbaBezWykladnika(tekst) == v);
    }
    if (const auto v = CzytajPredkosc(t)) {
        Sprawdz(*v >= 0 && *v <= 200);
        Sprawdz(CzytajPredkosc(std::to_string(*v)) == v);
    }
    return 0;
}
