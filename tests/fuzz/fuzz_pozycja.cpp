// Arbitrary bytes as route records: every cell text and conversion must stay inside the record.

#include "app/WidokTrasy.h"
#include "route/Konwersje.h"
#include "route/TPozycja.h"

#include <cstdint>
#include <cstring>
#include <string_view>

using namespace trasograf;

namespace {
void Konwersje(std::string_view w) {
    (void)StopnieDziesietneTekst(w);
    (void)StopnieMinutySekundy(w);
    (void)StopnieLiczba(w);
    (void)LiczbaLagodnie(w);
    (void)LiczbaScisle(w);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
    for (std::size_t i = 0; i + RozmiarPozycji <= rozmiar || i == 0; i += RozmiarPozycji) {
        // A short tail (or input) is padded with zeros to one whole record.
        std::uint8_t bajty[RozmiarPozycji] = {};
        if (rozmiar > 0)
            std::memcpy(bajty, dane + i,
                        rozmiar - i < RozmiarPozycji ? rozmiar - i : RozmiarPozycji);
        TPozycja p;
        std::memcpy(&p, bajty, RozmiarPozycji);

        const auto komorki = KomorkiWiersza(static_cast<std::int64_t>(i / RozmiarPozycji) + 1, p);
        (void)komorki;
        (void)DataZeStuleciem(p.Data.Widok());
        Konwersje(p.Szerokosc.Widok());
        Konwersje(p.Dlugosc.Widok());
        Konwersje(p.Data.Widok());
        Konwersje(p.Predkosc.Widok());

        const auto s = StopnieLiczba(p.Szerokosc.Widok());
        const auto d = StopnieLiczba(p.Dlugosc.Widok());
        if (s && d)
            (void)Odleglosc(*s, *d, *d, *s);
        if (s)
            (void)CzasTrwaniaTekst(static_cast<double>(*s) - 50.0);
        if (rozmiar < RozmiarPozycji)
            break;
    }
    // The whole input as one text of any length, 11-character form included.
    Konwersje(std::string_view(reinterpret_cast<const char*>(dane), rozmiar));
    std::string t(reinterpret_cast<const char*>(dane), rozmiar < 300 ? rozmiar : 300);
    DopelnijZerami(rozmiar > 0 ? dane[0] : 0, t);
    return 0;
}
