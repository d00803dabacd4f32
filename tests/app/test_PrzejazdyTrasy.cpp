// The trips command and window, places, and the mileage log over fakes of the windows, the
// database and the PDF writer.

#include "FakeOkno.h"
#include "FakeOknoUstawien.h"
#include "FakePrzejazdy.h"
#include "KatalogTestowy.h"
#include "analysis/Droga.h"
#include "analysis/Rekordy.h"
#include "analysis/Statystyka.h"
#include "app/obliczenia/LiczbyOkien.h"
#include "app/stan/Polecenia.h"
#include "route/DataCzas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace trasograf::testy {
namespace {

// Latitude as the recorder writes it, 52 degrees and minutes padded to seven characters: 1 gives
// "5201.0000N". That is ten characters, so the buffer has room to spare.
std::string Szer(double minuty) {
    char b[16];
    std::snprintf(b, sizeof b, "52%07.4fN", minuty);
    return b;
}

// The records differ in latitude alone, on one meridian, so distances can be worked out by hand:
// 1' is about 1.85 km, and 1' a minute is about 111 km/h. The speed field is independent of that.
TPozycja R(const char* data, const char* godzina, const char* v, double minuty,
           bool wlaczenie = false) {
    return Poz(data, godzina, v, wlaczenie, Szer(minuty), "1900.0000E");
}

// Three trips: two on 1 May split by a stop of 17 minutes, one on 2 June.
const std::vector<TPozycja>& TrzyPrzejazdy() {
    // The trips start at the first, fifth and eighth record; the tests of the selection rely on
    // these places. The record at 08:20 repeats the position of 08:03, so the stop adds no
    // distance.
    static const std::vector<TPozycja> trasa = {
        R("01/05/24", "08:00:00", "0", 0, true), R("01/05/24", "08:01:00", "50", 1),
        R("01/05/24", "08:02:00", "50", 2),      R("01/05/24", "08:03:00", "0", 3),
        R("01/05/24", "08:20:00", "0", 3),       R("01/05/24", "08:21:00", "50", 4),
        R("01/05/24", "08:22:00", "0", 5),       R("02/06/24", "09:00:00", "0", 10, true),
        R("02/06/24", "09:01:00", "60", 11),
    };
    return trasa;
}

// Runs the trips command over a real route file, with fakes for the two windows, the database and
// the PDF writer. A fake calls back while its window is shown, which is where a test plays the
// user; afterwards it reads what the fakes have kept. The directory comes first because the
// environment and the file name are built from it.
class PrzejazdyTest : public ::testing::Test {
protected:
    KatalogTestowy katalog;
    Srodowisko s{katalog.Sciezka()};
    FakeOknoPrzejazdow okno;
    FakeOknoEwidencji ewidencja;
    FakeBaza baza;
    FakeDruk druk;
    std::string widok = katalog.Plik("trasa.trs");

    // The windows and the database are attached before a test gives its first command. The route
    // is merely written and named here; nothing divides it until the command runs.
    void SetUp() override {
        Przejazdy().Podlacz(&okno, &ewidencja);
        Przejazdy().UstawBaze(&baza, &druk);
        Trasa(TrzyPrzejazdy());
    }
    PrzejazdyTrasy& Przejazdy() { return s.Logika.Przejazdy(); }
    // Replaces the file under the program without telling it, so an open window would not notice.
    // Tests call this before showing the window.
    void Trasa(const std::vector<TPozycja>& rekordy) {
        ZapiszRekordy(widok, rekordy);
        s.K().Trasa.PlikDanych = widok;
        s.K().Trasa.DaneFiltrowane = false;
    }
    // Runs the command, a window left open closed first; `wOknie` runs once it is shown.
    void Pokaz(std::function<void()> wOknie = {}) {
        // With the window still open, the command would only bring it to the front with the trips
        // it has. Closing it first makes the route be read and divided again.
        Przejazdy().OknoZamkniete();
        okno.PrzyPokazaniu = std::move(wOknie);
        s.Logika.PrzejazdyMnClick();
    }
    // Reads the table as it stands now, refreshed or first shown. The checked access throws on a
    // missing row or column, so a short table fails the test instead of reading outside it.
    const std::string& Tekst(std::size_t wiersz, int kolumna) const {
        return okno.Biezaca().Wiersze.at(wiersz).Teksty.at(static_cast<std::size_t>(kolumna));
    }
};

// Another database from the settings: the trips and the log close before the database object
// is replaced (nothing read of the old one stays in them) and the trips open again over it.
TEST_F(PrzejazdyTest, ZmianaBazyZamykaOknaPrzedZamianaIOtwieraPrzejazdyZnowu) {
    FakeOknoUstawien ustawienia;
    s.K().Okna.Ustawienia = &ustawienia;
    ustawienia.Uzytkownik = [](Ustawienia& u) {
        u.Baza = {true, "baza.biuro", "5432", "flota", "jan"};
        return true;
    };
    Pokaz();
    ASSERT_TRUE(Przejazdy().Otwarte());
    Przejazdy().EwidencjaClick();
    ASSERT_TRUE(ewidencja.Otwarta);
    const int otwarcia = baza.Otwarcia;
    // Both start as true, so a replacement that is never reported fails the test as surely as one
    // made under open windows.
    bool otwarteWczasieZamiany = true, ewidencjaWczasieZamiany = true;
    // Called at the moment the database is replaced, the one point where the order of closing and
    // replacing can be seen.
    s.Logika.NowaBaza = [&] {
        otwarteWczasieZamiany = Przejazdy().Otwarte() || okno.Otwarte;
        ewidencjaWczasieZamiany = ewidencja.Otwarta;
    };
    s.Logika.UstawieniaMnClick();
    EXPECT_FALSE(otwarteWczasieZamiany);
    EXPECT_FALSE(ewidencjaWczasieZamiany);
    EXPECT_TRUE(Przejazdy().Otwarte());
    EXPECT_TRUE(okno.Otwarte);
    EXPECT_EQ(baza.Otwarcia, otwarcia + 1); // the places read again, from the new database
    EXPECT_FALSE(ewidencja.Otwarta);
}

TEST_F(PrzejazdyTest, TabelaPrzejazdowZSumaRownaStatystyce) {
    bool doczytywanieWOknie = false;
    // Read from inside the showing, since the flag looks the same again once the command has
    // returned.
    Pokaz([&] { doczytywanieWOknie = s.K().Trasa.Doczytywanie; });
    ASSERT_EQ(okno.Pokazane.size(), 1u);
    const TabelaPrzejazdow& t = okno.Pokazane[0];
    ASSERT_EQ(t.Wiersze.size(), 3u);
    // Worked out: 3' of latitude is 5.56 km, and over three minutes that is 111 km/h. At 10 litres
    // per 100 km it takes 0.56 l, and at 3.80 a litre it costs 2.11. The highest speed, 50, is the
    // recorded one and not derived from the positions.
    const std::array<std::string, KolumnyPrzejazdow> pierwszy = {"1",
                                                                 "01/05/2024 08:00:00",
                                                                 "01/05/2024 08:03:00",
                                                                 "52°00'00\"N 19°00'00\"E",
                                                                 "52°03'00\"N 19°00'00\"E",
                                                                 "5.6",
                                                                 "0:03:00",
                                                                 "0:00:00",
                                                                 "111",
                                                                 "50",
                                                                 "0.6",
                                                                 "2.1"};
    EXPECT_EQ(t.Wiersze[0].Teksty, pierwszy);
    EXPECT_EQ(t.Wiersze[1].Teksty[1], "01/05/2024 08:20:00"); // from where it drove off
    EXPECT_EQ(t.Wiersze[1].Teksty[7], "0:00:00");
    EXPECT_EQ(t.Wiersze[2].Teksty[1], "02/06/2024 09:00:00");
    EXPECT_EQ(t.Razem.Teksty[0], "Razem");
    EXPECT_EQ(t.Razem.Teksty[9], "60");
    // Driving time of 3, 2 and 1 minutes; the 17 minutes between the first two trips belong to
    // neither.
    EXPECT_EQ(t.Razem.Teksty[6], "0:06:00");
    EXPECT_EQ(t.Uwagi, "");

    BezPostepu bez;
    const WynikStatystyki st = LiczStatystyke(widok, nullptr, bez);
    // The statistics of the same file, with the norm and price the trips use by default. The
    // labels carry a unit and the cells do not, hence the units added below. Both have to round
    // alike, or the two windows would disagree about one route.
    const TekstyRaportu r = OpiszStatystyke(st.S, 10, 3.8, "");
    EXPECT_EQ(t.Razem.Teksty[5] + " km", r.DlugTrasyLbl);
    EXPECT_EQ(t.Razem.Teksty[10] + " litrów", r.ZuzPaliwaLbl);
    EXPECT_EQ(t.Razem.Teksty[11] + " zł", r.KosztPrzejLbl);

    EXPECT_TRUE(doczytywanieWOknie); // the route table pages while the window is open
    EXPECT_TRUE(s.K().Trasa.Doczytywanie);
    EXPECT_FALSE(s.Okno.PostepWidoczny);
    EXPECT_FALSE(s.Okno.Zajety);
    EXPECT_EQ(s.Okno.Panele[PanelKomunikatu], "");
    EXPECT_TRUE(s.Okno.Komunikaty.empty());
    EXPECT_EQ(Przejazdy().Wynik().Przejazdy.size(), 3u); // the window stays open beside
    Przejazdy().OknoZamkniete();
    EXPECT_TRUE(Przejazdy().Wynik().Przejazdy.empty()); // nothing kept once it closed
}

// The window blocks nothing: while it stays open, another route opened or a search shown
// brings that view's trips, with the log open over them; closed, it follows nothing more.
TEST_F(PrzejazdyTest, OtwarteOknoSledziWidokAZamknieteNie) {
    Pokaz();
    Przejazdy().EwidencjaClick();
    ASSERT_TRUE(okno.Otwarte);
    ASSERT_TRUE(ewidencja.Otwarta);
    ASSERT_EQ(ewidencja.Pozycje.size(), 2u); // May: the first two trips
    const std::string inna = katalog.Plik("inna.trs");
    ZapiszRekordy(inna, {R("03/05/24", "10:00:00", "0", 0, true),
                         R("03/05/24", "10:01:00", "50", 1), R("03/05/24", "10:02:00", "0", 2)});
    // Queued as the user's choice in the file dialog that the open command shows.
    s.Okno.Pliki.push_back(inna);
    s.Logika.WczytajTraseMnClick();
    ASSERT_EQ(s.K().Trasa.IloscPozycji, 3);
    ASSERT_FALSE(okno.Odswiezone.empty());
    EXPECT_EQ(okno.Biezaca().Wiersze.size(), 1u);
    EXPECT_EQ(Tekst(0, 1), "03/05/2024 10:00:00");
    EXPECT_EQ(Przejazdy().Wynik().Przejazdy.size(), 1u);
    // The open log follows as well: the new route has one trip in May, where the first had two.
    EXPECT_EQ(ewidencja.Pozycje.size(), 1u);
    EXPECT_TRUE(s.K().Trasa.Doczytywanie);
    EXPECT_EQ(okno.Pokazane.size(), 1u); // followed, not opened again

    Przejazdy().OknoZamkniete();
    EXPECT_EQ(ewidencja.Zamkniecia, 1); // the log of its trips goes with it
    // Counted before the next route is opened, so that a refresh of the closed window would show
    // as a difference.
    const std::size_t odswiezen = okno.Odswiezone.size();
    s.Okno.Pliki.push_back(widok);
    s.Logika.WczytajTraseMnClick();
    EXPECT_EQ(okno.Odswiezone.size(), odswiezen);
    EXPECT_TRUE(Przejazdy().Wynik().Przejazdy.empty());
}

TEST_F(PrzejazdyTest, PolecenieWOtwartymOknieNieDzieliOdNowaAZamkniecieProgramuJeZamyka) {
    Pokaz();
    // No helper here: it would close the window first, and the point is the command given while it
    // is open.
    s.Logika.PrzejazdyMnClick(); // to the front, with the trips it shows
    EXPECT_EQ(okno.Pokazane.size(), 2u);
    EXPECT_EQ(okno.Pokazane[1].Wiersze.size(), 3u);
    s.Logika.FormClose(false);
    EXPECT_EQ(okno.Zamkniecia, 1);
    EXPECT_FALSE(Przejazdy().Otwarte());
}

// Half an hour for 1' at 50 km/h is a stop to the trips and distance to the statistics. The
// totals keep the statistics' distance, and their average speed is the trips' own (111 km/h,
// as each trip's), not the view's distance over the trips' driving time.
TEST_F(PrzejazdyTest, SredniaSumyZDrogiPrzejazdow) {
    Trasa({R("01/05/24", "08:00:00", "0", 0, true), R("01/05/24", "08:01:00", "50", 1),
           R("01/05/24", "08:02:00", "50", 2), R("01/05/24", "08:32:00", "50", 3),
           R("01/05/24", "08:33:00", "50", 4)});
    Pokaz();
    const TabelaPrzejazdow& t = okno.Pokazane.at(0);
    // The half hour splits the route into 2' in two minutes and 1' in one minute. The total
    // distance still covers the 1' driven across the gap, 4' or 7.4 km, while the average is taken
    // over the 3' of the trips.
    ASSERT_EQ(t.Wiersze.size(), 2u);
    EXPECT_EQ(t.Wiersze[0].Teksty[8], "111");
    EXPECT_EQ(t.Wiersze[1].Teksty[8], "111");
    EXPECT_EQ(t.Razem.Teksty[5], "7.4"); // 148 km/h over 0:03:00
    EXPECT_EQ(t.Razem.Teksty[6], "0:03:00");
    EXPECT_EQ(t.Razem.Teksty[8], "111");
}

TEST_F(PrzejazdyTest, LimitPostojuIPaliwoZUstawien) {
    s.Ini.Wartosci[{"Przejazdy", "Postoj"}] = "20";
    // A norm that is not a number does not stop the table: distance and times are shown, and fuel
    // and cost become dashes.
    s.Ini.Wartosci[{"Raport", "NormaZuzPaliwa"}] = "abc";
    Pokaz();
    const TabelaPrzejazdow& t = okno.Pokazane.at(0);
    EXPECT_EQ(t.Wiersze.size(), 2u); // the stop of 17 minutes no longer splits
    // The pause moves inside the first trip, as its stop time, and the trip runs on to 08:22.
    EXPECT_EQ(t.Wiersze[0].Teksty[7], "0:17:00");
    EXPECT_EQ(t.Wiersze[0].Teksty[10], "---");
    EXPECT_EQ(t.Razem.Teksty[11], "---");
}

TEST_F(PrzejazdyTest, ZaznaczeniePrzejazduZaznaczaJegoPierwszyRekordIWolaMape) {
    std::vector<int> naMapie;
    Przejazdy().PokazNaMapie = [&](const Przejazd& p) { naMapie.push_back(p.Numer); };
    Pokaz([&] {
        // The argument counts trips from zero, while the route table counts its rows from one: the
        // second trip starts at row 5, the third at row 8.
        Przejazdy().Zaznaczono(1);
        EXPECT_EQ(s.Okno.Zaznaczony, 5);
        Przejazdy().Zaznaczono(2);
        EXPECT_EQ(s.Okno.Zaznaczony, 8);
        Przejazdy().Zaznaczono(3); // no such trip
        EXPECT_EQ(s.Okno.Zaznaczony, 8);
    });
    // The index past the end called neither the table nor the map.
    EXPECT_EQ(naMapie, (std::vector<int>{2, 3}));
}

// The window's numbers read the Polish way; the copy and the CSV keep the plain form.
// The fuel's cost of one distance as the statistics window's label and the trips table's
// cell (a trip and the total) show it: one rounding, one decimal, with and without groups.
TEST(KosztPaliwa, StatystykaIPrzejazdyPokazujaJedenKoszt) {
    const struct {
        const char* Opis;
        // An empty optional is a norm or price that could not be read; either one missing makes
        // the cost unknown.
        std::optional<double> Norma, Cena;
        float Km;
        // The label has the unit and the thousands separator passed to it, the cell has neither.
        // The digits must agree, even where rounding is delicate: 0.25 gives "0.2" in both, and
        // 1234567.9 km gives 1234570.0, as six significant digits are kept.
        const char *Etykieta, *Komorka;
    } tablica[] = {
        {"100 km przy 10 l i 3.80 zl", 10.0, 3.8, 100.0f, "38.0 zł", "38.0"},
        {"0.4575 w gore", 7.5, 6.1, 1.0f, "0.5 zł", "0.5"},
        {"ulamek przez float drogi", 6.4, 6.49, 91.2f, "37.9 zł", "37.9"},
        {"grupy tysiecy tylko w etykiecie", 7.5, 6.49, 12345.67f, "6 009.3 zł", "6009.3"},
        {"od 100 000 szesc cyfr znaczacych", 10.0, 10.0, 1234567.9f, "1 234 570.0 zł", "1234570.0"},
        {"cwierc zlotego do parzystej", 10.0, 2.5, 1.0f, "0.2 zł", "0.2"},
        {"zero km", 10.0, 3.8, 0.0f, "0.0 zł", "0.0"},
        {"bez normy", std::nullopt, 3.8, 100.0f, "--- zł", "---"},
        {"bez ceny", 10.0, std::nullopt, 100.0f, "--- zł", "---"},
    };
    for (const auto& c : tablica) {
        Statystyka s;
        s.Droga = c.Km;
        EXPECT_EQ(OpiszStatystyke(s, c.Norma, c.Cena, " ").KosztPrzejLbl, c.Etykieta) << c.Opis;
        WynikPrzejazdow w;
        w.Droga = c.Km;
        // One trip as long as the whole route, so the row and the total must come to the same
        // cost.
        w.Przejazdy.push_back(Przejazd{});
        w.Przejazdy[0].Droga = c.Km;
        const TabelaPrzejazdow t = OpiszPrzejazdy(w, {}, c.Norma, c.Cena);
        EXPECT_EQ(t.Wiersze[0].Teksty[11], c.Komorka) << c.Opis;
        EXPECT_EQ(t.Razem.Teksty[11], c.Komorka) << c.Opis;
        const auto koszt = KosztPaliwa(c.Norma, c.Cena, c.Km);
        // The key holds the cost before rounding. An unknown cost has -1 there, below any real
        // one, so the column can be sorted by number.
        EXPECT_EQ(t.Wiersze[0].Klucze[11], koszt.value_or(-1)) << c.Opis;
    }
}

TEST(LiczbaOkna, PrzecinekDziesietnyISpacjaMiedzyTysiacami) {
    const struct {
        double Liczba;
        int Miejsca;
        const char* Tekst;
    } przypadki[] = {
        {0.04, 1, "0,0"},     {999.96, 1, "1 000,0"}, {61760.34, 1, "61 760,3"},
        {1234.4, 0, "1 234"}, {74.2, 0, "74"},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(LiczbaOkna(p.Liczba, p.Miejsca), p.Tekst) << p.Liczba;
}

TEST(LiczbaOkna, KomorkaPrzejazduWOknieAKopiaBezZmian) {
    WierszPrzejazdu w;
    w.Teksty = {"Razem",   "",        "",   "",    "",    "61760.3",
                "1:00:00", "0:10:00", "74", "120", "---", "4940.8"};
    // The window formats a number from its key and not from the text: 61760.34 is shown as "61
    // 760,3". Where there is no number to show, as with -1 or the time in column 6, the text is
    // taken as it is.
    w.Klucze = {0, 0, 0, 0, 0, 61760.34, 0, 0, 74.2, 120, -1, 4940.83};
    const std::pair<int, const char*> okno[] = {{5, "61 760,3"}, {8, "74"},       {9, "120"},
                                                {10, "---"},     {11, "4 940,8"}, {6, "1:00:00"}};
    for (auto [kolumna, tekst] : okno)
        EXPECT_EQ(TekstKomorki(w, kolumna), tekst) << kolumna;
    TabelaPrzejazdow t;
    t.Razem = w;
    EXPECT_NE(TekstTabeli(t, {}).find("\t61760.3\t"), std::string::npos);
}

TEST_F(PrzejazdyTest, KopiaWKolejnosciOknaZNaglowkiemISuma) {
    // The rows are given in the order the window has sorted them, so trip 3 is copied first.
    Pokaz([&] { Przejazdy().KopiujClick({2, 0, 1}); });
    ASSERT_EQ(okno.Schowek.size(), 1u);
    const std::string& tekst = okno.Schowek[0];
    std::vector<std::string> linie;
    // A piece counts only if a line feed ends it, so the five lines also show that the total's
    // line is finished.
    for (std::size_t a = 0, b; (b = tekst.find('\n', a)) != std::string::npos; a = b + 1)
        linie.push_back(tekst.substr(a, b - a));
    ASSERT_EQ(linie.size(), 5u);
    EXPECT_EQ(linie[0], "Nr\tPoczątek\tKoniec\tSkąd\tDokąd\tKm\tJazda\tPostój\tŚr. km/h\tMaks. "
                        "km/h\tPaliwo (l)\tKoszt (zł)");
    EXPECT_EQ(linie[1].substr(0, 2), "3\t");
    EXPECT_EQ(linie[2].substr(0, 2), "1\t");
    EXPECT_EQ(linie[3].substr(0, 2), "2\t");
    EXPECT_EQ(linie[4].substr(0, 6), "Razem\t");
    EXPECT_EQ(std::count(linie[1].begin(), linie[1].end(), '\t'), KolumnyPrzejazdow - 1);
}

TEST_F(PrzejazdyTest, MiejsceDodaneZKoncaPrzejazduNazywaGoIZostajeWBazie) {
    // The first name is only spaces and is refused; the second loses its outer spaces when it is
    // taken.
    okno.OdpowiedziMiejsc = {NoweMiejsce{"  ", 150, true}, NoweMiejsce{" Magazyn ", 300, true}};
    Pokaz([&] { Przejazdy().DodajMiejsceClick(0, true); });
    ASSERT_EQ(okno.Propozycje.size(), 2u); // asked again after the empty name
    EXPECT_TRUE(okno.Propozycje[0].NaKoncu);
    EXPECT_EQ(okno.Propozycje[0].Koniec, "52°03'00\"N 19°00'00\"E");
    EXPECT_EQ(s.Okno.OstatniKomunikat(), BrakNazwyMiejsca);
    // The end of trip 1 and the start of trip 2 are the same spot.
    EXPECT_EQ(Tekst(0, KolumnaDokad), "Magazyn");
    EXPECT_EQ(Tekst(1, KolumnaSkad), "Magazyn");
    EXPECT_EQ(Tekst(0, KolumnaSkad), "52°00'00\"N 19°00'00\"E");

    std::vector<Miejsce> zapisane;
    std::string blad;
    ASSERT_TRUE(baza.Miejsca(zapisane, blad));
    ASSERT_EQ(zapisane.size(), 1u);
    EXPECT_EQ(zapisane[0].Nazwa, "Magazyn");
    EXPECT_EQ(zapisane[0].Promien, 300);
    // 52 degrees and 3 minutes are 52 + 3/60 = 52.05. Compared as floats, which tolerates the last
    // digits lost on the way from the text.
    EXPECT_FLOAT_EQ(static_cast<float>(zapisane[0].Szerokosc), 52.05f);

    // Kept across showings of the window.
    Pokaz();
    EXPECT_EQ(okno.Pokazane.back().Wiersze[1].Teksty[KolumnaSkad], "Magazyn");
}

TEST_F(PrzejazdyTest, EdycjaListyMiejscUsuwaISprawdza) {
    Miejsce dom{0, "Dom", 52.0, 19.0, 150};
    std::string blad;
    ASSERT_TRUE(baza.ZapiszMiejsce(dom, blad));
    // An empty list is the answer of a user who deleted the places; the trip's start must then
    // fall back to its coordinates.
    okno.EdycjaMiejsc = std::vector<Miejsce>{};
    Pokaz([&] {
        EXPECT_EQ(Tekst(0, KolumnaSkad), "Dom");
        Przejazdy().MiejscaClick();
        EXPECT_EQ(okno.MiejscaDoEdycji.size(), 1u);
        EXPECT_EQ(Tekst(0, KolumnaSkad), "52°00'00\"N 19°00'00\"E"); // removed
        // A radius of zero fails the check, and its message is what the dialog would show in place
        // of accepting the list.
        okno.EdycjaMiejsc = std::vector<Miejsce>{{0, "Dom", 52.0, 19.0, 0}};
        Przejazdy().MiejscaClick();
    });
    EXPECT_EQ(okno.KomunikatSprawdzenia, BlednyPromien); // the dialog refuses such a list
}

TEST_F(PrzejazdyTest, BazaKtorejNieMoznaOtworzycDajeKomunikatAPrzejazdySaPokazane) {
    baza.OtwarcieDziala = false;
    okno.OdpowiedziMiejsc = {NoweMiejsce{"Magazyn", 150, false}};
    Pokaz([&] {
        Przejazdy().DodajMiejsceClick(0, false);
        EXPECT_EQ(Tekst(0, KolumnaSkad), "Magazyn"); // kept for this showing
    });
    ASSERT_EQ(okno.Pokazane.size(), 1u);
    EXPECT_EQ(okno.Pokazane[0].Wiersze.size(), 3u);
    // One message for the failed opening. Adding a place afterwards brings no second one, as the
    // program then works without the database.
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    EXPECT_EQ(s.Okno.Komunikaty[0].Tytul, "Trasograf");
    EXPECT_NE(s.Okno.Komunikaty[0].Tekst.find("plik nie jest bazą danych"), std::string::npos);
    EXPECT_NE(s.Okno.Komunikaty[0].Tekst.find("bez zapamiętanych miejsc"), std::string::npos);
    // Asks the fake itself, past the failed opening, to prove that the place named in the window
    // was not written.
    std::vector<Miejsce> zapisane;
    std::string blad;
    ASSERT_TRUE(baza.Miejsca(zapisane, blad));
    EXPECT_TRUE(zapisane.empty());
}

TEST_F(PrzejazdyTest, ZapisDoBazyKtoryZawiodlDajeKomunikat) {
    baza.ZapisDziala = false;
    okno.OdpowiedziMiejsc = {NoweMiejsce{"Magazyn", 150, false}};
    Pokaz([&] { Przejazdy().DodajMiejsceClick(0, false); });
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    EXPECT_EQ(s.Okno.OstatniKomunikat(), "Błąd bazy danych przejazdów.\n\ndysk jest pełny");
    // The place is shown only after it has been stored, so a failed write leaves the table without
    // a refresh.
    EXPECT_TRUE(okno.Odswiezone.empty());
}

// Another program or copy holds the database: the user is told so and what to do, under no
// busy cursor, and chooses whether the same write is tried again.
TEST_F(PrzejazdyTest, BazaZajetaPrzezInnyProgramPozwalaPonowicZapis) {
    const struct {
        const char* Opis;
        Odpowiedz Wybor;
        std::size_t Zapisane;
    } przypadki[] = {{"ponowienie zapisuje", Odpowiedz::Tak, 1}, {"rezygnacja", Odpowiedz::Nie, 0}};
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.Opis);
        // Assigned into the same object, because the program holds its address since the set-up;
        // the counters and the stored places start over.
        baza = FakeBaza{};
        s.Okno.Komunikaty.clear();
        s.Okno.Odpowiedzi = {c.Wybor};
        std::vector<bool> kursorPrzyZapisie;
        baza.PrzyZapisie = [&] { kursorPrzyZapisie.push_back(s.Okno.Zajety); };
        // The first write finds the database held and the second goes through, so one "Yes" is
        // enough.
        baza.ZapisyZajete = 1;
        okno.OdpowiedziMiejsc = {NoweMiejsce{"Magazyn", 150, false}};
        Pokaz([&] { Przejazdy().DodajMiejsceClick(0, false); });
        ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
        const ZapisanyKomunikat& k = s.Okno.Komunikaty[0];
        EXPECT_EQ(k.Tekst, std::string(BladBazyDanych) + "baza zajęta" + CoZrobicGdyBazaZajeta);
        EXPECT_EQ(k.Przyciski_, Przyciski::TakNie);
        EXPECT_EQ(k.Domyslna, Odpowiedz::Tak);
        // One entry per attempt: a single one when the user gives up, two when the write is
        // repeated, both with the busy cursor on.
        EXPECT_EQ(kursorPrzyZapisie, std::vector<bool>(c.Zapisane + 1, true));
        EXPECT_FALSE(s.Okno.Zajety);
        std::vector<Miejsce> zapisane;
        std::string blad;
        ASSERT_TRUE(baza.Miejsca(zapisane, blad));
        EXPECT_EQ(zapisane.size(), c.Zapisane);
        // The name appears in the table exactly when the write succeeded.
        EXPECT_EQ(Tekst(0, KolumnaSkad) == "Magazyn", c.Zapisane == 1);
    }
}

// Giving up on a database held at the start tells what follows: the trips without it.
TEST_F(PrzejazdyTest, RezygnacjaZZajetejBazyMowiCoDalej) {
    // Both attempts find the database held. The first question is answered with "Yes", which tries
    // again, and the second with "No", which leads to a plain message instead of a third question.
    baza.OtwarciaZajete = 2;
    s.Okno.Odpowiedzi = {Odpowiedz::Tak, Odpowiedz::Nie};
    Pokaz();
    EXPECT_EQ(baza.Otwarcia, 2);
    ASSERT_EQ(s.Okno.Komunikaty.size(), 3u);
    EXPECT_EQ(s.Okno.Komunikaty[1].Przyciski_, Przyciski::TakNie);
    EXPECT_EQ(s.Okno.Komunikaty[2].Przyciski_, Przyciski::OK);
    EXPECT_NE(s.Okno.Komunikaty[2].Tekst.find("bez zapamiętanych miejsc"), std::string::npos);
    ASSERT_EQ(okno.Pokazane.size(), 1u); // shown all the same
}

// The name's limit counts characters, as the editors do, and holds for every way a name takes.
TEST_F(PrzejazdyTest, NazwaMiejscaMaJednaGraniceWZnakach) {
    // A name exactly at the limit passes whether its letters take one byte or two; counting bytes
    // would refuse the Polish one at half its length. One letter more is refused by the check, by
    // the database and by the window.
    const std::string najdluzsza(static_cast<std::size_t>(NajdluzszaNazwaMiejsca), 'a');
    std::string polska;
    for (int i = 0; i < NajdluzszaNazwaMiejsca; ++i)
        polska += "ł"; // two bytes each
    EXPECT_EQ(SprawdzMiejsca({{0, najdluzsza, 52, 19, 150}, {0, polska, 52, 19, 150}}), "");
    EXPECT_EQ(SprawdzMiejsca({{0, najdluzsza + "b", 52, 19, 150}}), ZaDlugaNazwaMiejsca);
    Miejsce zaDlugie{0, polska + "ł", 52, 19, 150};
    std::string blad;
    EXPECT_FALSE(BazaWPamieci{}.ZapiszMiejsce(zaDlugie, blad));
    EXPECT_EQ(blad, ZaDlugaNazwaMiejsca);
    EXPECT_FALSE(BazaWPamieci{}.ZmienMiejsca({{}, {zaDlugie}, {}}, blad));

    okno.OdpowiedziMiejsc = {NoweMiejsce{zaDlugie.Nazwa, 150, false}};
    Pokaz([&] { Przejazdy().DodajMiejsceClick(0, false); });
    EXPECT_EQ(okno.Propozycje.size(), 2u);                     // asked again
    EXPECT_EQ(s.Okno.OstatniKomunikat(), ZaDlugaNazwaMiejsca); // told before the database
    EXPECT_EQ(baza.Zapisy, 0);
}

TEST_F(PrzejazdyTest, BrakPlikuWidokuToKomunikatBezOkna) {
    s.K().Trasa.PlikDanych = katalog.Plik("brak.trs");
    Pokaz();
    EXPECT_TRUE(okno.Pokazane.empty());
    // Found at position zero, which means that the message begins with these words; what follows
    // them is left open.
    EXPECT_EQ(s.Okno.OstatniKomunikat().rfind("Błąd dostępu do pliku!", 0), 0u);
    // Paging of the route table comes back on this path too; otherwise a failed command would
    // leave the table stuck.
    EXPECT_TRUE(s.K().Trasa.Doczytywanie);
    EXPECT_FALSE(s.Okno.Zajety);
}

TEST_F(PrzejazdyTest, PominieteRekordyIBrakPrzejazdowSaWUwagach) {
    // Two readable records without movement and, between them, one whose latitude cannot be read.
    // The bad one is counted and passed over, and the window still opens, with both remarks in one
    // text.
    Trasa({R("01/05/24", "08:00:00", "0", 0),
           Poz("01/05/24", "08:00:20", "0", false, "xx00.0000N", "1900.0000E"),
           R("01/05/24", "08:30:00", "0", 0)});
    Pokaz();
    ASSERT_EQ(okno.Pokazane.size(), 1u);
    EXPECT_TRUE(okno.Pokazane[0].Wiersze.empty());
    EXPECT_EQ(okno.Pokazane[0].Uwagi, "Brak przejazdów w widoku trasy.  Pominięte rekordy, "
                                      "których nie można odczytać: 1.");
}

TEST_F(PrzejazdyTest, PolecenieJestDostepneRazemZeStatystyka) {
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Przejazdy, false));
    s.K().UstawRaport(true);
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Przejazdy, true));
    WylaczPolecenia(s.K());
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Przejazdy, false));
    // Turning the commands back on does not blindly restore this one: it depends on a route being
    // shown, and the fixture has only named a file.
    WlaczPolecenia(s.K());
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Przejazdy, false)); // no route shown
}

// The log of the trips shown: runs `wEwidencji` while the log window is open.
class EwidencjaTest : public PrzejazdyTest {
protected:
    // The log can be opened only from the trips window, so two callbacks nest: showing the trips
    // opens the log, and showing the log runs the test's steps. It all happens before the call
    // returns, so the steps may capture local variables by reference.
    void Ewidencja(std::function<void()> wEwidencji) {
        ewidencja.PrzyPokazaniu = std::move(wEwidencji);
        Pokaz([&] { Przejazdy().EwidencjaClick(); });
    }
    EwidencjaPrzebiegu& E() { return Przejazdy().Ewidencja(); }
    // Starts from the form now in the window and keeps its period, so it has to be called while
    // the log is shown; built earlier, it would carry no proposed month.
    FormularzEwidencji Pojazd1() {
        FormularzEwidencji f = ewidencja.Formularz;
        f.NrRejestracyjny = "WX 12345";
        f.MarkaModel = "Skoda Octavia";
        f.Kierowca = "Jan Kowalski";
        f.StanLicznika = "12000";
        return f;
    }
};

TEST_F(EwidencjaTest, MiesiacPierwszegoPrzejazduINowyPojazd) {
    Ewidencja([&] {
        // The proposed period is the whole calendar month of the first trip, not the span from the
        // first to the last.
        EXPECT_EQ(ewidencja.Formularz.Od, *KodujDate(2024, 5, 1));
        EXPECT_EQ(ewidencja.Formularz.Do, *KodujDate(2024, 5, 31));
        EXPECT_EQ(ewidencja.Formularz.NrRejestracyjny, "");
        ASSERT_EQ(ewidencja.Pozycje.size(), 2u); // the June trip is outside the month
        EXPECT_EQ(ewidencja.Pozycje[0].Nr, "1");
        EXPECT_EQ(ewidencja.Pozycje[0].Data, "01/05/2024");
        EXPECT_EQ(ewidencja.Pozycje[0].Trasa, "52°00'00\"N 19°00'00\"E – 52°03'00\"N 19°00'00\"E");
        EXPECT_EQ(ewidencja.Pozycje[0].Km, "5.6");
        E().DodajPojazdClick(Pojazd1());
        EXPECT_EQ(ewidencja.Pojazdy, (std::vector<std::string>{"WX 12345"}));
        EXPECT_EQ(ewidencja.Pozycje[1].Kierowca, "Jan Kowalski");
        EXPECT_EQ(ewidencja.Razem,
                  "Razem: 9.3 km; stan licznika na koniec okresu: 12009 km"); // 5.6 + 3.7
    });
    EXPECT_EQ(ewidencja.Pokazania, 1);
    // The vehicle is remembered in the settings, which is how the next showing can select it
    // without being asked.
    EXPECT_EQ((s.Ini.Wartosci[{"Przejazdy", "Pojazd"}]), "WX 12345");
}

TEST_F(EwidencjaTest, AdnotacjeZostajaDlaPojazduIChwiliStartu) {
    Ewidencja([&] {
        E().DodajPojazdClick(Pojazd1());
        E().ZmienionoWpis(0, " Dostawa do klienta ", "Anna Nowak", false);
        // The driver given here is the vehicle's own. Such a name is stored as empty, as checked
        // at the end, so the entry goes on following the vehicle; only a different driver is kept
        // with the trip.
        E().ZmienionoWpis(1, "Zakupy", "Jan Kowalski", true);
        EXPECT_EQ(ewidencja.Pozycje[0].Cel, "Dostawa do klienta");
        EXPECT_EQ(ewidencja.Pozycje[0].Kierowca, "Anna Nowak");
        EXPECT_EQ(ewidencja.Pozycje[1].Nr, ""); // private: no entry number
        EXPECT_EQ(ewidencja.Razem, "Razem: 5.6 km; prywatne (poza ewidencją): 3.7 km; stan "
                                   "licznika na koniec okresu: 12009 km");
    });
    // The same route downloaded again, with a record more in front: the trips keep their
    // annotations, found by vehicle and start moment, and the vehicle comes back by itself.
    std::vector<TPozycja> ponownie = TrzyPrzejazdy();
    ponownie.insert(ponownie.begin(), R("30/04/24", "23:00:00", "0", 0, true));
    Trasa(ponownie);
    Ewidencja([&] {
        EXPECT_EQ(ewidencja.Formularz.NrRejestracyjny, "WX 12345");
        EXPECT_EQ(ewidencja.Formularz.StanLicznika, "12000");
        EXPECT_EQ(ewidencja.Formularz.Od, *KodujDate(2024, 4, 1)); // now the first trip's month
        // The proposed month is now April, so the period is set back to May to bring the annotated
        // trips into view.
        E().ZmienionoFormularz([&] {
            FormularzEwidencji f = ewidencja.Formularz;
            f.Od = *KodujDate(2024, 5, 1);
            f.Do = *KodujDate(2024, 5, 31);
            return f;
        }());
        ASSERT_EQ(ewidencja.Pozycje.size(), 2u);
        EXPECT_EQ(ewidencja.Pozycje[0].Cel, "Dostawa do klienta");
        EXPECT_TRUE(ewidencja.Pozycje[1].Prywatny);
    });
    std::map<std::string, Adnotacja> a;
    std::string blad;
    // The keys are the start moments as text. The upper bound includes the last second of the
    // month, or the trips of 31 May would be left out.
    ASSERT_TRUE(baza.Adnotacje(1, "2024-05-01", "2024-05-31 23:59:59", a, blad));
    EXPECT_EQ(a.size(), 2u); // written over, never duplicated
    EXPECT_EQ(a["2024-05-01 08:00:00"].Kierowca, "Anna Nowak");
    EXPECT_EQ(a["2024-05-01 08:20:00"].Kierowca, ""); // the vehicle's driver
}

TEST_F(EwidencjaTest, WpisBezPojazduNieJestZapisany) {
    Ewidencja([&] {
        E().ZmienionoWpis(0, "Dostawa", "", false);
        EXPECT_EQ(s.Okno.OstatniKomunikat(), BrakNumeruRejestracyjnego);
        // The refused text is also taken out of the window, so what is shown matches what is
        // stored.
        EXPECT_EQ(ewidencja.Pozycje[0].Cel, "");
    });
    EXPECT_EQ(baza.Zapisy, 0);
}

TEST_F(EwidencjaTest, EksportPdfDostajeTabeleBezPrywatnych) {
    s.Okno.Pliki = {katalog.Plik("ewidencja.pdf")};
    Ewidencja([&] {
        E().DodajPojazdClick(Pojazd1());
        E().ZmienionoWpis(0, "Dostawa", "", false);
        E().ZmienionoWpis(1, "Zakupy", "", true);
        E().EksportPdfClick();
    });
    ASSERT_EQ(druk.Wydruki.size(), 1u);
    const auto& [t, plik] = druk.Wydruki[0];
    EXPECT_EQ(plik, katalog.Plik("ewidencja.pdf"));
    EXPECT_EQ(t.NrRejestracyjny, "WX 12345");
    EXPECT_EQ(t.MarkaModel, "Skoda Octavia");
    EXPECT_EQ(t.Okres, "01/05/2024 – 31/05/2024");
    ASSERT_EQ(t.Wpisy.size(), 1u);
    // The entry was written without a driver, so the printed row takes the vehicle's. The private
    // trip has no row, but its distance is in the totals and the odometer below.
    EXPECT_EQ(t.Wpisy[0],
              (std::array<std::string, 6>{"1", "01/05/2024", "Dostawa",
                                          "52°00'00\"N 19°00'00\"E – 52°03'00\"N 19°00'00\"E",
                                          "5.6", "Jan Kowalski"}));
    EXPECT_EQ(t.LicznikPoczatek, 12000);
    EXPECT_EQ(t.LicznikKoniec, 12009); // the private km are on the odometer too
    // The totals under the table account for the odometer: business and private km together
    // are its difference, rounded to its whole km.
    std::vector<std::pair<std::string, std::string>> sumy;
    for (const SumaEwidencji& suma : SumyEwidencji(t))
        sumy.emplace_back(suma.Opis, suma.Wartosc);
    EXPECT_EQ(sumy, (std::vector<std::pair<std::string, std::string>>{
                        {"Razem przejazdy służbowe", "5.6"},
                        {"Przejazdy prywatne, poza ewidencją", "3.7"},
                        {"Razem wszystkie przejazdy", "9.3"},
                        {"Różnica stanów licznika", "9"}}));
    ASSERT_EQ(s.Okno.DialogiPlikow.size(), 1u);
    // The proposed name is made of the vehicle and the period, with year first, so the files of
    // one vehicle sort by date.
    EXPECT_EQ(s.Okno.DialogiPlikow[0].Nazwa, "Ewidencja WX 12345 2024-05-01 - 2024-05-31.pdf");
    EXPECT_EQ(s.Okno.Panele[PanelKomunikatu], "Zapisano ewidencję przebiegu: ewidencja.pdf");
    EXPECT_TRUE(s.PasStanuTimer().Dziala);
}

// A month's log as users keep it: 17772.8 business and 183.8 private km from 123456 km on.
TEST(SumyEwidencji, SumaSluzbowychIPrywatnychToRoznicaLicznika) {
    Ewidencja e;
    // Distances are summed as whole tenths of a kilometre, which keeps the sums exact: 177728 is
    // 17772.8 km.
    e.DziesiateSluzbowe = 177728;
    e.DziesiatePrywatne = 1838;
    Pojazd p;
    p.StanLicznika = 123456;
    const TabelaEwidencji t =
        TabelaDoWydruku(e, p, *KodujDate(2024, 5, 1), *KodujDate(2024, 5, 31));
    // 123456 + 17956.6 = 141412.6, rounded to a whole kilometre. The difference of the readings is
    // then 17957, the total of the trips rounded in the same way.
    EXPECT_EQ(t.LicznikKoniec, 141413);
    const auto sumy = SumyEwidencji(t, ',');
    ASSERT_EQ(sumy.size(), 4u);
    EXPECT_EQ(sumy[0].Wartosc, "17772,8");
    EXPECT_EQ(sumy[1].Wartosc, "183,8");
    EXPECT_EQ(sumy[2].Wartosc, "17956,6");
    EXPECT_EQ(sumy[3].Wartosc, "17957");
}

// Entries without a purpose are named before anything is written; only "Tak" writes them.
TEST_F(EwidencjaTest, WpisyBezCeluSaWymienionePrzedZapisem) {
    const struct {
        const char* Opis;
        Odpowiedz Odpowiedzia;
        std::size_t Wydrukow;
    } tablica[] = {{"nie zapisuje", Odpowiedz::Nie, 0}, {"zapisuje mimo to", Odpowiedz::Tak, 1}};
    for (const auto& c : tablica) {
        druk.Wydruki.clear();
        s.Okno.Komunikaty.clear();
        s.Okno.DialogiPlikow.clear();
        s.Okno.Pliki = {katalog.Plik("ewidencja.pdf")};
        s.Okno.Odpowiedzi = {c.Odpowiedzia};
        Ewidencja([&] {
            E().DodajPojazdClick(Pojazd1());
            E().ZmienionoWpis(0, "", "", false);
            // A purpose of spaces counts as none, so both entries are named in the question.
            E().ZmienionoWpis(1, " ", "", false);
            E().EksportPdfClick();
        });
        ASSERT_EQ(s.Okno.Komunikaty.size(), 1u) << c.Opis;
        EXPECT_EQ(s.Okno.Komunikaty[0].Tekst, std::string(WpisyBezCeluNaglowek) +
                                                  "nr 1 (01/05/2024), nr 2 (01/05/2024)" +
                                                  WpisyBezCeluPytanie)
            << c.Opis;
        // The safe choice is preset: pressing Enter without reading writes no file.
        EXPECT_EQ(s.Okno.Komunikaty[0].Domyslna, Odpowiedz::Nie) << c.Opis;
        EXPECT_EQ(druk.Wydruki.size(), c.Wydrukow) << c.Opis;
        EXPECT_EQ(s.Okno.DialogiPlikow.size(), c.Wydrukow) << c.Opis; // asked for after it
    }
}

TEST(WpisyBezCelu, DlugaListaKonczySieLiczbaPozostalych) {
    TabelaEwidencji t;
    for (int i = 1; i <= 25; ++i)
        t.Wpisy.push_back({std::to_string(i), "01/05/2024", i == 3 ? "Dostawa" : "", "", "", ""});
    const auto bez = WpisyBezCelu(t);
    // Number 3 has a purpose, so 24 of the 25 remain and the third in the list is number 4. The
    // function returns them all.
    ASSERT_EQ(bez.size(), 24u);
    EXPECT_EQ(bez[2], "nr 4 (01/05/2024)");
}

TEST_F(EwidencjaTest, EksportSprawdzaPojazdLicznikOkresIPrzejazdy) {
    const struct {
        const char* Opis;
        // Spoils one field of a valid form, so the message can come from that field alone.
        std::function<FormularzEwidencji(FormularzEwidencji)> Zmiana;
        const char* Komunikat;
    } tablica[] = {
        {"bez numeru rejestracyjnego",
         [](FormularzEwidencji f) {
             f.NrRejestracyjny = " ";
             return f;
         },
         BrakNumeruRejestracyjnego},
        {"licznik nie jest liczba",
         [](FormularzEwidencji f) {
             // A space between the thousands is not accepted in a typed reading.
             f.StanLicznika = "12 000";
             return f;
         },
         BlednyStanLicznika},
        {"poczatek po koncu",
         [](FormularzEwidencji f) {
             std::swap(f.Od, f.Do);
             return f;
         },
         BlednyOkres},
        {"okres bez przejazdow",
         [](FormularzEwidencji f) {
             // A single day between the two days with trips: the period itself is valid but empty.
             f.Od = f.Do = *KodujDate(2024, 5, 2);
             return f;
         },
         BrakPrzejazdowWOkresie},
    };
    Ewidencja([&] {
        for (const auto& c : tablica) {
            E().ZmienionoFormularz(c.Zmiana(Pojazd1()));
            E().EksportPdfClick();
            E().EksportCsvClick();
            EXPECT_EQ(s.Okno.OstatniKomunikat(), c.Komunikat) << c.Opis;
        }
        EXPECT_EQ(ewidencja.Razem, BrakPrzejazdowWOkresie);
    });
    EXPECT_TRUE(s.Okno.DialogiPlikow.empty()); // no file is even asked for
    EXPECT_TRUE(druk.Wydruki.empty());
}

TEST_F(EwidencjaTest, NieudanyZapisPdfDajeKomunikat) {
    druk.Dziala = false;
    s.Okno.Pliki = {katalog.Plik("ewidencja.pdf")};
    // The trips have no purpose here, so the question about it comes before the file is written
    // and needs its answer.
    s.Okno.Odpowiedzi = {Odpowiedz::Tak}; // written without the trips' purpose
    Ewidencja([&] {
        E().DodajPojazdClick(Pojazd1());
        E().EksportPdfClick();
    });
    EXPECT_EQ(s.Okno.OstatniKomunikat(), "Nie można zapisać pliku " +
                                             katalog.Plik("ewidencja.pdf") +
                                             ".\n\nbrak miejsca na dysku");
    EXPECT_FALSE(s.Okno.Zajety);
}

TEST_F(EwidencjaTest, EksportCsvZNaglowkiemSumamiIPrzecinkamiDziesietnymi) {
    const std::string plik = katalog.Plik("ewidencja.csv");
    s.Okno.Pliki = {plik};
    Ewidencja([&] {
        E().DodajPojazdClick(Pojazd1());
        // A semicolon and quotes in one purpose: the field has to be quoted and its quotes
        // doubled, or the row would fall apart into more columns.
        E().ZmienionoWpis(0, "Dostawa; \"pilna\"", "", false);
        E().ZmienionoWpis(1, "Serwis", "", false);
        E().EksportCsvClick();
    });
    // Compared byte for byte. The UTF-8 mark lets a spreadsheet read the Polish letters, lines end
    // in CR LF, and decimals have a comma, which is free because the separator is a semicolon. The
    // coordinates are quoted too, since the sign for seconds is a quotation mark.
    EXPECT_EQ(CzytajBajty(plik),
              "\xEF\xBB\xBF"
              "Ewidencja przebiegu pojazdu\r\n"
              "Numer rejestracyjny;WX 12345\r\n"
              "Marka i model;Skoda Octavia\r\n"
              "Okres;01/05/2024 – 31/05/2024\r\n"
              "Stan licznika na początku okresu (km);12000\r\n"
              "Stan licznika na koniec okresu (km);12009\r\n"
              "Razem przejazdy służbowe (km);9,3\r\n"
              "Przejazdy prywatne, poza ewidencją (km);0,0\r\n"
              "Razem wszystkie przejazdy (km);9,3\r\n"
              "Różnica stanów licznika (km);9\r\n"
              "\r\n"
              "Nr;Data;Cel wyjazdu;Trasa (skąd – dokąd);Km;Kierowca\r\n"
              "1;01/05/2024;\"Dostawa; \"\"pilna\"\"\";\"52°00'00\"\"N 19°00'00\"\"E – "
              "52°03'00\"\"N 19°00'00\"\"E\";5,6;Jan Kowalski\r\n"
              "2;01/05/2024;Serwis;\"52°03'00\"\"N 19°00'00\"\"E – 52°05'00\"\"N 19°00'00\"\"E\";"
              "3,7;Jan Kowalski\r\n");
    EXPECT_EQ(s.Okno.DialogiPlikow.at(0).Rozszerzenie, "csv");
}

// Typed texts a spreadsheet would run as formulas are written as texts.
TEST(EwidencjaCsv, TekstyWyglajaceJakFormulySaTekstami) {
    TabelaEwidencji t;
    t.NrRejestracyjny = "=1+1";
    t.MarkaModel = "Fiat";
    // What counts is how a field begins: "=", "@" and "+" at the start get an apostrophe, while
    // the minus inside the route is left alone. Where the field is quoted as well, the apostrophe
    // goes inside the quotes.
    t.Wpisy.push_back(
        {"1", "01/05/2024", "=HYPERLINK(\"http://x\")", "@SUM(1) – -Dom", "5.6", "+48 Jan"});
    // The distance is written from these tenths, 56 as "5,6", and not copied from the text in the
    // row.
    t.DziesiateWpisow = {56};
    const std::string csv = TekstCsv(t);
    for (const char* pole : {"Numer rejestracyjny;'=1+1\r\n", "Marka i model;Fiat\r\n",
                             "1;01/05/2024;\"'=HYPERLINK(\"\"http://x\"\")\";'@SUM(1) – -Dom;5,6;"
                             "'+48 Jan\r\n"})
        EXPECT_NE(csv.find(pole), std::string::npos) << pole << "\n" << csv;
}

// A FIFO named as the log is refused at once, not waited on for a reader.
TEST_F(EwidencjaTest, EksportCsvNaFifoToBlad) {
#ifdef _WIN32
    GTEST_SKIP() << "no FIFOs on Windows";
#else
    const std::string fifo = katalog.Plik("ewidencja.csv");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    s.Okno.Pliki = {fifo};
    s.Okno.Odpowiedzi = {Odpowiedz::Tak}; // written without the trips' purpose
    alarm(10);                            // a write that waits fails the test instead of hanging it
    Ewidencja([&] {
        E().DodajPojazdClick(Pojazd1());
        E().EksportCsvClick();
    });
    // Takes the alarm back, or it would end the test program during a later test.
    alarm(0);
    EXPECT_EQ(s.Okno.OstatniKomunikat(),
              "Błąd dostępu do pliku!\n\nNie można zapisać pliku " + fifo + ".");
#endif
}

// A number typed and left is only shown: a vehicle is stored by "Dodaj pojazd" alone, once.
TEST_F(EwidencjaTest, PojazdPowstajeTylkoPrzyciskiemDodaj) {
    Pojazd fiat{0, "KR 777", "Fiat Ducato", "", 50000};
    std::string blad;
    ASSERT_TRUE(baza.ZapiszPojazd(fiat, blad));
    // Counts in the database itself, because the window's list could be right while a second
    // record had been stored.
    const auto Liczba = [&] {
        std::vector<Pojazd> p;
        EXPECT_TRUE(baza.Pojazdy(p, blad));
        return p.size();
    };
    Ewidencja([&] {
        E().ZmienionoFormularz(Pojazd1()); // typed, and the focus left the box
        EXPECT_EQ(Liczba(), 1u);
        EXPECT_EQ(ewidencja.Pojazdy, (std::vector<std::string>{"KR 777"}));
        E().ZmienionoWpis(0, "Dostawa", "", false);
        EXPECT_EQ(s.Okno.OstatniKomunikat(), PojazduNieMaWBazie);

        E().DodajPojazdClick(Pojazd1());
        // Pressed twice with the same number: the second time finds the vehicle and adds nothing.
        E().DodajPojazdClick(Pojazd1());
        EXPECT_EQ(Liczba(), 2u);
        EXPECT_EQ(ewidencja.Pojazdy, (std::vector<std::string>{"KR 777", "WX 12345"}));

        FormularzEwidencji f = Pojazd1();
        // Outer spaces are dropped before the number is looked up, so this is the stored vehicle.
        // Its own data replace the typed ones, not the other way round.
        f.NrRejestracyjny = " KR 777 ";
        E().DodajPojazdClick(f);
        EXPECT_EQ(Liczba(), 2u);
        EXPECT_EQ(ewidencja.Formularz.MarkaModel, "Fiat Ducato"); // selected, with its own data
    });
    std::vector<Pojazd> pojazdy;
    ASSERT_TRUE(baza.Pojazdy(pojazdy, blad));
    EXPECT_EQ(pojazdy[0].MarkaModel, "Fiat Ducato");
    EXPECT_EQ(pojazdy[1].MarkaModel, "Skoda Octavia");
    EXPECT_EQ(pojazdy[1].StanLicznika, 12000);
}

TEST_F(EwidencjaTest, InnyZapisanyPojazdPrzynosiSwojeDane) {
    Pojazd drugi;
    drugi.NrRejestracyjny = "KR 777";
    drugi.MarkaModel = "Fiat Ducato";
    drugi.Kierowca = "Piotr Zieliński";
    drugi.StanLicznika = 50000;
    std::string blad;
    ASSERT_TRUE(baza.ZapiszPojazd(drugi, blad));
    Ewidencja([&] {
        EXPECT_EQ(ewidencja.Formularz.NrRejestracyjny, "KR 777"); // the only one stored
        E().DodajPojazdClick(Pojazd1());
        FormularzEwidencji f = Pojazd1();
        // Only the number is changed, and the other boxes still hold the Skoda's data. A stored
        // number must bring its own data in, since keeping the boxes as they are would mix two
        // vehicles.
        f.NrRejestracyjny = "KR 777";
        E().ZmienionoFormularz(f);
        EXPECT_EQ(ewidencja.Formularz.MarkaModel, "Fiat Ducato");
        EXPECT_EQ(ewidencja.Formularz.StanLicznika, "50000");
        EXPECT_EQ(ewidencja.Pozycje[0].Kierowca, "Piotr Zieliński");
    });
    std::vector<Pojazd> pojazdy;
    ASSERT_TRUE(baza.Pojazdy(pojazdy, blad));
    ASSERT_EQ(pojazdy.size(), 2u);
    EXPECT_EQ(pojazdy[1].NrRejestracyjny, "WX 12345");
    EXPECT_EQ(pojazdy[1].StanLicznika, 12000);
    EXPECT_EQ(pojazdy[0].MarkaModel, "Fiat Ducato"); // not overwritten by the other's data
}

} // namespace
} // namespace trasograf::testy
