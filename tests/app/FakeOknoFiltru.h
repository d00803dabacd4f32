#pragma once
// Recording fakes of the search dialog and the calendar dialog, and a fixture that hands them
// to the behaviour over the fakes of FakeOkno.h.

#include "FakeOkno.h"
#include "KatalogTestowy.h"
#include "app/interfejsy/IOknoFiltru.h"
#include "app/interfejsy/IOknoKalendarza.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace trasograf::testy {

class FakeOknoFiltru : public IOknoFiltru {
public:
    std::array<std::string, LiczbaKontrolekFiltru> Teksty;
    std::array<bool, LiczbaKontrolekFiltru> Zaznaczenie{};
    std::array<bool, LiczbaKontrolekFiltru> Dostepnosc{};
    std::optional<KontrolkaFiltru> Fokus;
    std::optional<bool> Wynik;        // how the dialog was last closed
    std::function<void()> Uzytkownik; // what the user does while the dialog is shown
    int Pokazania = 0;

    static std::size_t I(KontrolkaFiltru k) { return static_cast<std::size_t>(k); }
    std::string& Tekst_(KontrolkaFiltru k) { return Teksty[I(k)]; }

    bool PokazModalnie() override {
        ++Pokazania;
        Wynik.reset();
        if (Uzytkownik)
            Uzytkownik();
        return Wynik.value_or(false);
    }
    void Zamknij(bool ok) override { Wynik = ok; }
    std::string Tekst(KontrolkaFiltru k) const override { return Teksty[I(k)]; }
    void UstawTekst(KontrolkaFiltru k, const std::string& t) override { Teksty[I(k)] = t; }
    bool Zaznaczona(KontrolkaFiltru k) const override { return Zaznaczenie[I(k)]; }
    void UstawZaznaczenie(KontrolkaFiltru k, bool z) override {
        // The three mode buttons exclude each other.
        if (z && (k == KontrolkaFiltru::WszystkoRBtn || k == KontrolkaFiltru::FiltrRBtn ||
                  k == KontrolkaFiltru::PowerOnFiltrBtn))
            for (auto r : {KontrolkaFiltru::WszystkoRBtn, KontrolkaFiltru::FiltrRBtn,
                           KontrolkaFiltru::PowerOnFiltrBtn})
                Zaznaczenie[I(r)] = false;
        Zaznaczenie[I(k)] = z;
    }
    void UstawDostepnosc(KontrolkaFiltru k, bool d) override { Dostepnosc[I(k)] = d; }
    bool Dostepna(KontrolkaFiltru k) const override { return Dostepnosc[I(k)]; }
    void UstawFokus(KontrolkaFiltru k) override { Fokus = k; }
};

class FakeOknoKalendarza : public IOknoKalendarza {
public:
    std::string Tytul;
    SiatkaMiesiaca Dni{};
    int Dzien = 0;
    int Pokazania = 0;
    std::function<bool()> Uzytkownik; // returns whether the user pressed OK

    bool PokazModalnie() override {
        ++Pokazania;
        return Uzytkownik ? Uzytkownik() : false;
    }
    void PokazMiesiac(const std::string& t, const SiatkaMiesiaca& d, int dzien) override {
        Tytul = t;
        Dni = d;
        Dzien = dzien;
    }
};

// The behaviour with both dialogs handed over, as main() does at start.
struct SrodowiskoFiltru {
    KatalogTestowy Katalog;
    Srodowisko S{Katalog.Sciezka()};
    FakeOknoFiltru Filtr;
    FakeOknoKalendarza Kal;

    SrodowiskoFiltru() {
        S.K().Okna.Filtr = &Filtr;
        S.K().Okna.Kalendarz = &Kal;
        S.Logika.Filtr().FormCreate();
        S.Logika.KalendarzFiltru().FormCreate();
    }
    DialogFiltru& D() { return S.Logika.Filtr(); }
    Kalendarz& Kalend() { return S.Logika.KalendarzFiltru(); }
    TKryteria& Kryteria() { return S.K().Trasa.Kryteria; }
    // A user's click on a radio button or check box: its state changes, then its handler.
    void Kliknij(KontrolkaFiltru k) {
        using K = KontrolkaFiltru;
        const bool radio = k == K::WszystkoRBtn || k == K::FiltrRBtn || k == K::PowerOnFiltrBtn;
        Filtr.UstawZaznaczenie(k, radio ? true : !Filtr.Zaznaczona(k));
        switch (k) {
        case K::WszystkoRBtn:
            D().WszystkoRBtnClick();
            break;
        case K::FiltrRBtn:
            D().FiltrRBtnClick();
            break;
        case K::PowerOnFiltrBtn:
            D().PowerOnFiltrBtnClick();
            break;
        case K::WdniachCBox:
            D().WdniachCBoxClick();
            break;
        case K::WgodzCBox:
            D().WgodzCBoxClick();
            break;
        case K::DlaVCBox:
            D().DlaVCBoxClick();
            break;
        case K::WdniachPONCBox:
            D().WdniachPONCBoxClick();
            break;
        default:
            break;
        }
    }
};

} // namespace trasograf::testy
