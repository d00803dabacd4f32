// Arbitrary bytes as route records through the export line writer: a line stays within its
// longest form, and both ways of writing it agree.

#include "analysis/formaty/Eksport.h"
#include "route/TPozycja.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
    using namespace trasograf;
    // The longest line: 8 date, 8 time, twice a sign and 10 degree characters, 3 speed and
    // the four commas.
    constexpr std::size_t NajdluzszaLinia = 8 + 1 + 8 + 1 + 11 + 1 + 11 + 1 + 3;
    std::string bufor = "poprzednia";
    for (std::size_t i = 0; i < rozmiar || i == 0; i += RozmiarPozycji) {
        std::uint8_t bajty[RozmiarPozycji] = {};
        if (i < rozmiar)
            std::memcpy(bajty, dane + i,
                        rozmiar - i < RozmiarPozycji ? rozmiar - i : RozmiarPozycji);
        TPozycja p;
        std::memcpy(&p, bajty, RozmiarPozycji);
        const std::string linia = LiniaEksportu(p);
        if (linia.size() > NajdluzszaLinia)
            std::abort();
        const std::size_t przed = bufor.size();
        DopiszLinieEksportu(bufor, p);
        if (bufor.compare(przed, std::string::npos, linia) != 0)
            std::abort();
        if (i >= rozmiar)
            break;
    }
    return 0;
}
