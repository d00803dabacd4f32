// Arbitrary bytes as a route split into trips: the trips stay in file order, each inside the
// records read, and their texts (table, log, CSV) are built without a fault.

#include "app/PrzejazdyTrasy.h"
#include "app/obliczenia/Ewidencja.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace trasograf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
    // The first byte is the stop limit in minutes, the rest are records.
    if (rozmiar < 1)
        return 0;
    const int postoj = dane[0];
    WynikPrzejazdow w;
    PodzialNaPrzejazdy podzial(postoj, w.Przejazdy);
    std::int64_t rekordow = 0;
    for (std::size_t i = 1; i + RozmiarPozycji <= rozmiar; i += RozmiarPozycji) {
        TPozycja p;
        std::memcpy(&p, dane + i, RozmiarPozycji);
        podzial.Dalej(++rekordow, p);
    }
    podzial.Zakoncz();
    w.Rekordy = rekordow;
    w.Pominiete = podzial.Pominiete();
    w.Droga = podzial.Droga();
    std::int64_t poprzedni = 0;
    for (std::size_t i = 0; i < w.Przejazdy.size(); ++i) {
        const Przejazd& p = w.Przejazdy[i];
        if (p.Numer != static_cast<int>(i) + 1 || p.Poczatek.Rekord <= poprzedni ||
            p.Koniec.Rekord < p.Poczatek.Rekord || p.Koniec.Rekord > rekordow ||
            !(p.CzasJazdy >= 0) || !(p.CzasPostoju >= 0) || std::isnan(p.Droga))
            std::abort();
        poprzedni = p.Koniec.Rekord;
    }
    const TabelaPrzejazdow t = OpiszPrzejazdy(w, {{1, "A", 52, 21, 150}}, 10, 3.8);
    (void)TekstTabeli(t, {});
    const Ewidencja e = ZbudujEwidencje(w.Przejazdy, {}, {}, "K", -1e6, 1e7);
    (void)TekstCsv(TabelaDoWydruku(e, Pojazd{1, "WX", "M", "K", 0}, 0, 1));
    return 0;
}
