#pragma once
// Recording fakes of the map window and of the tile source, and the behaviour over them with
// the search dialog handed over as well.

#include "FakeOknoFiltru.h"
#include "app/MapaTrasy.h"
#include "app/interfejsy/IOknoMapy.h"
#include "app/interfejsy/Kafelki.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace trasograf::testy {

class FakeOknoMapy : public IOknoMapy {
public:
    bool Otwarte_ = false;
    int Pokazania = 0;
    std::optional<GeometriaOkna> Miejsce;
    GeometriaOkna Geometria_{100, 80, 900, 650};
    std::string Tytul;
    std::array<std::string, 3> Panele;
    std::array<int, 3> ZmianyPaneli{};
    int Odswiezenia = 0;
    std::vector<Kafelek> Kafelki;
    bool KafelkiObrazami = true; // whether the bytes decode

    void Pokaz(const std::optional<GeometriaOkna>& m) override {
        ++Pokazania;
        if (!Otwarte_ && m)
            Geometria_ = *m;
        Miejsce = m;
        Otwarte_ = true;
    }
    bool Otwarte() const override { return Otwarte_; }
    void Zamknij() override { Otwarte_ = false; }
    GeometriaOkna Geometria() const override { return Geometria_; }
    void UstawTytul(const std::string& t) override { Tytul = t; }
    void UstawPanel(int p, const std::string& t) override {
        auto& panel = Panele.at(static_cast<std::size_t>(p));
        if (panel != t)
            ++ZmianyPaneli.at(static_cast<std::size_t>(p));
        panel = t;
    }
    void Odswiez() override { ++Odswiezenia; }
    bool PokazKafelek(const Kafelek& k, const std::string&) override {
        Kafelki.push_back(k);
        return KafelkiObrazami;
    }
};

class FakeZrodloKafelkow : public IZrodloKafelkow {
public:
    IOdbiorcaKafelkow* Odbiorca = nullptr;
    std::vector<std::vector<ZadanieKafelka>> Zadania;

    void UstawOdbiorce(IOdbiorcaKafelkow* o) override { Odbiorca = o; }
    void Zadaj(const std::vector<ZadanieKafelka>& z) override { Zadania.push_back(z); }
};

// The main window's behaviour with the map window and a tile source handed over, as main()
// does, and a map area of 800 x 600 pixels.
struct SrodowiskoMapy : SrodowiskoFiltru {
    FakeOknoMapy OknoMapy;
    FakeZrodloKafelkow Zrodlo;

    SrodowiskoMapy() {
        M().UstawOkno(&OknoMapy);
        M().UstawZrodloKafelkow(&Zrodlo);
        M().RozmiarMapy(800, 600);
    }
    MapaTrasy& M() { return S.Logika.Mapa(); }
    bool Dostepna() const {
        return S.Okno.Wlaczona(Kontrolka::MapaMn) && S.Okno.Wlaczona(Kontrolka::MapaSBtn);
    }
    bool Wylaczona() const {
        return !S.Okno.Wlaczona(Kontrolka::MapaMn) && !S.Okno.Wlaczona(Kontrolka::MapaSBtn);
    }
    void Otworz(const std::string& plik) {
        S.Okno.Pliki.push_back(plik);
        S.Logika.WczytajTraseMnClick();
    }
    // The search dialog in the given mode with a speed span (empty: no speed test).
    void Szukaj(KontrolkaFiltru tryb, const char* odV = nullptr, const char* doV = nullptr) {
        using K = KontrolkaFiltru;
        Filtr.Uzytkownik = [this, tryb, odV, doV] {
            for (K k : {K::WdniachCBox, K::WgodzCBox, K::DlaVCBox, K::WdniachPONCBox})
                Filtr.UstawZaznaczenie(k, false);
            if (odV) {
                Filtr.UstawZaznaczenie(K::DlaVCBox, true);
                Filtr.UstawTekst(K::OdVEdt, odV);
                Filtr.UstawTekst(K::DoVEdt, doV);
            }
            Kliknij(tryb);
            D().OKBtnClick();
        };
        S.Logika.SzukajSBtnClick();
    }
};

} // namespace trasograf::testy
