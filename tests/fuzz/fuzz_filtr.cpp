// Arbitrary bytes as a route and search criteria through the filter pass: the pass decodes
// dates, times and speeds exactly as DekodujPozycje does record by record, keeps just the
// records the tests pass, and rejects the route when any record does not decode.

#include "Niezmiennik.h"
#include "analysis/Filtr.h"
#include "route/PlikRekordow.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace trasograf;

using trasograf::testy::Sprawdz;

class CichyPostep : public IPostep {
public:
    void Start(const char*) override {}
    void Krok(std::int64_t, std::int64_t) override {}
    void Koniec() override {}
    void Blad(KodIO) override { std::abort(); } // the files are ours: no access error
};

// A folder of this process for the route and the result.
const std::string& Folder() {
    static const std::string folder = [] {
        std::string wzor = "/tmp/trasograf-fuzz-filtr-XXXXXX";
        return std::string(mkdtemp(wzor.data())) + "/";
    }();
    return folder;
}

double Ulamek(const std::uint8_t* b) { // 0 to 1 in 65536 steps
    return (b[0] | (b[1] << 8)) / 65535.0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
    constexpr std::size_t Naglowek = 12;
    if (rozmiar < Naglowek)
        return 0;
    // The criteria: dates around 2002, hours, speeds and the two flags from the first bytes.
    TKryteria k;
    k.OdDnia = 36000 + (dane[0] | (dane[1] << 8)) % 3000;
    k.DoDnia = k.OdDnia + (dane[2] | (dane[3] << 8)) % 3000 + Ulamek(dane + 4);
    k.OdGodz = Ulamek(dane + 6);
    k.DoGodz = Ulamek(dane + 8);
    k.OdV = dane[10];
    k.DoV = dane[11] & 0x7f ? dane[11] : 200;
    k.DataBezGodziny = dane[11] & 0x80;
    k.PowerOnFiltr = false;
    dane += Naglowek;
    rozmiar -= Naglowek;

    std::vector<TPozycja> trasa(rozmiar / RozmiarPozycji);
    for (std::size_t i = 0; i < trasa.size(); ++i)
        std::memcpy(&trasa[i], dane + i * RozmiarPozycji, RozmiarPozycji);
    bool wszystkie = true;
    std::vector<std::string> oczekiwane;
    for (const TPozycja& p : trasa) {
        const auto d = DekodujPozycje(p);
        const auto chwila = ChwilaPozycji(p);
        if (d) {
            Sprawdz(d->Czas >= 0 && d->Czas < 1);
            Sprawdz(d->Data == std::floor(d->Data));
            Sprawdz(chwila && *chwila == d->Data + d->Czas);
        }
        if (!d) {
            wszystkie = false;
            continue;
        }
        if (TestDaty(k, *d) && TestGodzin(k, d->Czas) && TestPredkosci(k, d->Predkosc))
            oczekiwane.emplace_back(reinterpret_cast<const char*>(&p), RozmiarPozycji);
    }

    const std::string zrodlo = Folder() + "trasa.trs", wynik = Folder() + "danefiltr.tmp";
    {
        PlikRekordow plik;
        Sprawdz(plik.Utworz(zrodlo) == IO_OK);
        for (const TPozycja& p : trasa)
            Sprawdz(plik.Zapisz(p) == IO_OK);
        Sprawdz(plik.Zamknij() == IO_OK);
    }
    CichyPostep postep;
    const WynikFiltru w = Filtruj(zrodlo, wynik, k, nullptr, postep);
    Sprawdz(w.Otwarty && !w.BladDostepu);
    if (!wszystkie || trasa.empty()) {
        Sprawdz(w.IloscPozycjiTrasy == 0);
        return 0;
    }
    Sprawdz(w.IloscPozycjiTrasy == static_cast<std::int32_t>(trasa.size()));
    Sprawdz(w.IloscPozycji == static_cast<std::int32_t>(oczekiwane.size()));
    Sprawdz(w.DaneFiltrowane == (oczekiwane.size() < trasa.size()));
    PlikRekordow plik;
    Sprawdz(plik.Otworz(wynik) == IO_OK);
    TPozycja p;
    for (const std::string& o : oczekiwane) {
        Sprawdz(plik.Czytaj(p) == IO_OK);
        Sprawdz(std::memcmp(&p, o.data(), RozmiarPozycji) == 0);
    }
    return 0;
}
