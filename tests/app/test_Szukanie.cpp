// The search command: the dialog, the pass over the whole route, the statistics command and
// the filter mark.

#include "FakeOknoFiltru.h"
#include "TrasaTestowa.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace trasograf::testy {
namespace {

using K = KontrolkaFiltru;

// Shown when a search matches no position.
constexpr const char* BrakDanych =
    "Brak danych spełniających kryterium wyszukiwania!\n\nOkreśl nowe kryterium.";

// A filter environment with a route already in place. The route is written straight to the data
// file and the flags are set by hand, so the tests start from a loaded route without going through
// the open command. The default route has 8 positions from 01/05/2024 to 03/05/2024.
struct SrodowiskoSzukania : SrodowiskoFiltru {
    explicit SrodowiskoSzukania(const std::vector<Punkt>& trasa = TrasaDwuDni()) {
        ZapiszTrase(S.K().Trasa.PlikDanych, trasa);
        S.K().Trasa.BrakTrasy = false;
        S.K().UstawPolecenie(Polecenie::Szukaj, true);
    }
    // The user sets the texts and boxes, picks a mode and presses OK.
    void Szukaj(K tryb, std::initializer_list<K> pudelka,
                std::initializer_list<std::pair<K, const char*>> teksty = {}) {
        // The callback stays stored in the fake dialog after this call, while the arrays behind
        // the initializer lists do not, so they are copied into vectors it owns.
        Filtr.Uzytkownik = [this, tryb, pudelka = std::vector<K>(pudelka),
                            teksty = std::vector<std::pair<K, const char*>>(teksty)] {
            // Each search names its full set of boxes: ticks left by an earlier search in the same
            // dialog are cleared first. Texts that are not named stay as they are.
            for (K k : {K::WdniachCBox, K::WgodzCBox, K::DlaVCBox, K::WdniachPONCBox})
                Filtr.UstawZaznaczenie(k, false);
            for (K k : pudelka)
                Filtr.UstawZaznaczenie(k, true);
            for (auto [k, t] : teksty)
                Filtr.UstawTekst(k, t);
            Kliknij(tryb);
            D().OKBtnClick();
        };
        // Opens the dialog, which runs the callback above; the search is over when this returns.
        S.Logika.SzukajSBtnClick();
    }
    // The hours of the rows in view, which identify the positions found. Row 0 is the header, and
    // blank cells are skipped so that an empty grid gives an empty list.
    std::vector<std::string> Godziny() {
        std::vector<std::string> g;
        for (std::int64_t w = 1; w < S.Okno.LiczbaWierszy(); ++w)
            if (!S.Okno.Komorka(w, 2).empty())
                g.push_back(S.Okno.Komorka(w, 2));
        return g;
    }
};

// At namespace scope the array behind the list lives as long as the list itself, so it can be
// passed to any test here.
const std::initializer_list<std::pair<K, const char*>> DwaDniOdOsmejDoPietnastej = {
    {K::OdDniaEdt, "01/05/2024"},   {K::OdDniaGodzEdt, "00:00:00"}, {K::DoDniaEdt, "02/05/2024"},
    {K::DoDniaGodzEdt, "23:59:59"}, {K::OdGodzEdt, "08:00:00"},     {K::DoGodzEdt, "15:00:00"}};

// The day fields start at the route's first and last day; days the user typed stay while the
// route does, and a route of another span brings its own.
TEST(Szukanie, DniDialoguZaczynajaSieOdZakresuTrasy) {
    SrodowiskoSzukania s;
    const K dni[] = {K::OdDniaEdt, K::DoDniaEdt, K::OdDniaPONEdt, K::DoDniaPONEdt};
    std::vector<std::string> pokazane;
    // Opens the dialog, notes the four day fields before anything is typed, types a first day if
    // one is given and cancels. The result is therefore what the dialog offered, not what was
    // entered.
    const auto otworz = [&](const char* wpisany) {
        s.Filtr.Uzytkownik = [&, wpisany] {
            pokazane.clear();
            for (K k : dni)
                pokazane.push_back(s.Filtr.Tekst(k));
            if (wpisany)
                s.Filtr.UstawTekst(K::OdDniaEdt, wpisany);
            s.D().AnulujBtnClick();
        };
        s.S.Logika.SzukajSBtnClick();
        return pokazane;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(otworz("02/05/2024"), (V{"01/05/2024", "03/05/2024", "01/05/2024", "03/05/2024"}));
    // The typed day survived although the dialog was cancelled; only that one field differs from
    // the route's span.
    EXPECT_EQ(otworz(nullptr), (V{"02/05/2024", "03/05/2024", "01/05/2024", "03/05/2024"}));
    // Rewriting the data file is all it takes to change the route. Its span differs, so the typed
    // day gives way to the new first day, with the two-digit years shown in full.
    ZapiszTrase(s.S.K().Trasa.PlikDanych,
                {{"30/12/23", "23:00:00", "0", true}, {"02/01/24", "01:00:00", "20"}});
    EXPECT_EQ(otworz(nullptr), (V{"30/12/2023", "02/01/2024", "30/12/2023", "02/01/2024"}));
}

TEST(Szukanie, PrzedzialDniIGodzinPokazujePasujaceWierszeIZnakFiltra) {
    SrodowiskoSzukania s;
    s.Szukaj(K::FiltrRBtn, {K::WdniachCBox, K::WgodzCBox}, DwaDniOdOsmejDoPietnastej);
    // 07:30 and 16:00 fall outside the hours, and 10:00 belongs to 03/05, outside the days.
    EXPECT_EQ(s.Godziny(),
              (std::vector<std::string>{"08:00:00", "12:00:00", "09:00:00", "14:59:59"}));
    EXPECT_EQ(s.S.Okno.TytulTrasy, "Trasa pojazdu - ilość pozycji: 4 z 8:");
    EXPECT_EQ(s.S.Okno.Panele[PanelFiltra], "FILTR");
    // Both the search flag and the busy state must be released after the pass, or the window would
    // stay blocked.
    EXPECT_FALSE(s.S.K().Trasa.Wyszukiwanie);
    EXPECT_FALSE(s.S.Okno.Zajety);
    EXPECT_TRUE(s.S.Okno.Komunikaty.empty());
    EXPECT_TRUE(s.S.Okno.Polecenie(Polecenie::Raport, false)); // hours leave gaps

    // The next search runs on the whole route again, not on this result.
    s.Szukaj(K::WszystkoRBtn, {});
    EXPECT_EQ(s.Godziny().size(), 8u);
    EXPECT_EQ(s.S.Okno.TytulTrasy, "Trasa pojazdu - ilość pozycji: 8:");
    EXPECT_EQ(s.S.Okno.Panele[PanelFiltra], "");
    EXPECT_TRUE(s.S.Okno.Polecenie(Polecenie::Raport, true));
}

// The recording moments are a selection too, so the filter mark is on and statistics are off, but
// the title names them and gives no count.
TEST(Szukanie, MomentyRejestracjiMajaSwojTytul) {
    SrodowiskoSzukania s;
    s.Szukaj(K::PowerOnFiltrBtn, {});
    EXPECT_EQ(s.Godziny(),
              (std::vector<std::string>{"07:30:00", "16:00:00", "09:00:00", "10:00:00"}));
    EXPECT_EQ(s.S.Okno.TytulTrasy, "Momenty rozpoczęcia i zakończenia rejestracji:");
    EXPECT_EQ(s.S.Okno.Panele[PanelFiltra], "FILTR");
    EXPECT_TRUE(s.S.Okno.Polecenie(Polecenie::Raport, false));
}

TEST(Szukanie, BrakWynikuDajeKomunikatIZostawiaSzukanie) {
    SrodowiskoSzukania s;
    // No position lies between 150 and 200, so the pass runs to its end with nothing to show.
    s.Szukaj(K::FiltrRBtn, {K::DlaVCBox}, {{K::OdVEdt, "150"}, {K::DoVEdt, "200"}});
    ASSERT_EQ(s.S.Okno.Komunikaty.size(), 1u);
    EXPECT_EQ(s.S.Okno.Komunikaty[0].Tekst, BrakDanych);
    EXPECT_EQ(s.S.Okno.Komunikaty[0].Tytul, "Uwaga!");
    EXPECT_TRUE(s.Godziny().empty());
    // The search command stays available so that another criterion can be tried, as the message
    // asks.
    EXPECT_TRUE(s.S.Okno.Polecenie(Polecenie::Szukaj, true));
    EXPECT_TRUE(s.S.Okno.Polecenie(Polecenie::Raport, false));
    EXPECT_TRUE(s.S.K().Trasa.BrakWyniku);
    EXPECT_FALSE(s.S.K().Trasa.Wyszukiwanie);
}

TEST(Szukanie, AnulowanieNieSzuka) {
    SrodowiskoSzukania s;
    s.S.K().UstawPolecenie(Polecenie::Raport, true);
    s.Filtr.Uzytkownik = [&] { s.D().AnulujBtnClick(); };
    s.S.Logika.SzukajSBtnClick();
    // The absent filter file shows that no pass was made, not merely that its result was hidden.
    EXPECT_FALSE(std::filesystem::exists(s.S.K().Trasa.PlikFiltr));
    EXPECT_TRUE(s.S.Okno.Polecenie(Polecenie::Raport, true));
    EXPECT_EQ(s.S.Okno.Panele[PanelFiltra], "");
    EXPECT_FALSE(s.S.Okno.Zajety);
    EXPECT_EQ(s.Filtr.Pokazania, 1);
}

// The statistics command after a search, by the kind of result.
struct Raport {
    const char* Opis;
    K Tryb;
    std::vector<K> Pudelka;
    std::vector<std::pair<K, const char*>> Teksty;
    bool Oczekiwany;
};

// Statistics need an unbroken stretch of at least two positions. The whole route or a range of
// days gives one; limits on hours or speed and the recording moments do not. In the mode for
// everything a ticked hours box has no effect, hence the true in the first row.
TEST(Szukanie, StatystykaTylkoDlaCiaglegoWidokuCoNajmniejDwochPozycji) {
    const Raport przypadki[] = {
        {"wszystko", K::WszystkoRBtn, {K::WgodzCBox}, {}, true},
        {"przedzial bez pudelek", K::FiltrRBtn, {}, {}, true},
        {"przedzial dni",
         K::FiltrRBtn,
         {K::WdniachCBox},
         {{K::OdDniaEdt, "01/05/2024"}, {K::DoDniaEdt, "01/05/2024"}},
         true},
        {"przedzial dni, jedna pozycja",
         K::FiltrRBtn,
         {K::WdniachCBox},
         {{K::OdDniaEdt, "03/05/2024"}, {K::DoDniaEdt, "03/05/2024"}},
         false},
        {"przedzial dni i godzin",
         K::FiltrRBtn,
         {K::WdniachCBox, K::WgodzCBox},
         {{K::OdDniaEdt, "01/05/2024"}, {K::DoDniaEdt, "02/05/2024"}},
         false},
        {"przedzial predkosci", K::FiltrRBtn, {K::DlaVCBox}, {}, false},
        {"momenty", K::PowerOnFiltrBtn, {}, {}, false},
        {"momenty w dniach",
         K::PowerOnFiltrBtn,
         {K::WdniachPONCBox},
         {{K::OdDniaPONEdt, "01/05/2024"}, {K::DoDniaPONEdt, "03/05/2024"}},
         false},
    };
    for (const Raport& p : przypadki)
        for (bool przed : {false, true}) {
            // A fresh environment for each pass, so no boxes need clearing here.
            SrodowiskoSzukania s;
            s.S.K().UstawPolecenie(Polecenie::Raport, przed);
            s.Filtr.Uzytkownik = [&] {
                for (K k : p.Pudelka)
                    s.Filtr.UstawZaznaczenie(k, true);
                for (auto [k, t] : p.Teksty)
                    s.Filtr.UstawTekst(k, t);
                s.Kliknij(p.Tryb);
                s.D().OKBtnClick();
            };
            s.S.Logika.SzukajSBtnClick();
            EXPECT_TRUE(s.S.Okno.Polecenie(Polecenie::Raport, p.Oczekiwany)) << p.Opis;
            // Every case finds at least one position. The single position of 03/05 is a result as
            // well, only too short for statistics.
            EXPECT_TRUE(s.S.Okno.Komunikaty.empty()) << p.Opis;
        }
}

// Even the whole route without a filter gives no statistics when it has a single position.
TEST(Szukanie, JednaPozycjaTrasyNieDajeStatystyki) {
    SrodowiskoSzukania s({{"01/05/24", "08:00:00", "10", true}});
    s.Szukaj(K::WszystkoRBtn, {});
    EXPECT_EQ(s.Godziny().size(), 1u);
    EXPECT_TRUE(s.S.Okno.Polecenie(Polecenie::Raport, false));
}

TEST(Szukanie, OdrzuconaTrasaNieDajeStatystyki) {
    // The file went bad after it was opened: its third record has no valid date.
    SrodowiskoSzukania s({{"01/05/24", "08:00:00", "10", true},
                          {"01/05/24", "08:00:20", "10"},
                          {"31/02/24", "08:00:40", "10"}});
    // Switched on first, so the check below proves that the rejected file turns it off.
    s.S.K().UstawPolecenie(Polecenie::Raport, true);
    s.Szukaj(K::WszystkoRBtn, {});
    ASSERT_EQ(s.S.Okno.Komunikaty.size(), 1u);
    // Compared by its beginning only, as the rest of the message is not under test.
    EXPECT_EQ(s.S.Okno.Komunikaty[0].Tekst.rfind("Błędny format pliku ", 0), 0u);
    EXPECT_TRUE(s.S.Okno.Polecenie(Polecenie::Raport, false));
    EXPECT_EQ(s.S.Okno.Panele[PanelFiltra], "");
}

// Positions above 200 are left out even when everything is asked for: 201 goes, 200 stays. The
// filter mark then tells the user that the view is not the whole route.
TEST(Szukanie, PredkoscPowyzej200ZostawiaZnakFiltraWTrybieWszystko) {
    SrodowiskoSzukania s({{"01/05/24", "08:00:00", "10", true},
                          {"01/05/24", "08:00:20", "201"},
                          {"01/05/24", "08:00:40", "200"}});
    s.Szukaj(K::WszystkoRBtn, {});
    EXPECT_EQ(s.Godziny(), (std::vector<std::string>{"08:00:00", "08:00:40"}));
    EXPECT_EQ(s.S.Okno.Panele[PanelFiltra], "FILTR");
}

} // namespace
} // namespace trasograf::testy
