// The archive window over fakes of the window and of the archive: a month's days, month
// steps, a span by days and by dates, the span opened as the view and as its mileage log.

#include "FakeArchiwum.h"
#include "FakeOkno.h"
#include "FakePojazdu.h"
#include "FakePrzejazdy.h"
#include "KatalogTestowy.h"
#include "app/ArchiwumTras.h"
#include "route/DataCzas.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace trasograf::testy {
namespace {

TDataCzas D(int rok, int miesiac, int dzien) {
    // The result is dereferenced unchecked, so pass only real calendar dates.
    return *KodujDate(rok, miesiac, dzien);
}

// `n` records a minute apart from 08:00 of the day, the first at power-on, moving north half a
// minute of latitude (926 m) a minute.
std::vector<TPozycja> Jazda(int miesiac, int dzien, int n) {
    std::vector<TPozycja> r;
    // Keep n at 60 or below: the index is the minute of the 08 hour, and 60 would give "08:60:00".
    for (int i = 0; i < n; ++i) {
        char data[16], czas[16], szer[16];
        std::snprintf(data, sizeof data, "%02d/%02d/26", dzien, miesiac);
        std::snprintf(czas, sizeof czas, "08:%02d:00", i);
        // Degrees and minutes are written together, the minutes padded to seven characters: i = 3
        // gives 1.5 minutes, hence "5201.5000N".
        std::snprintf(szer, sizeof szer, "52%07.4fN", i * 0.5);
        r.push_back(Poz(data, czas, i == 0 ? "0" : "55", i == 0, szer));
    }
    return r;
}

std::vector<TPozycja> Razem(std::vector<TPozycja> a, const std::vector<TPozycja>& b) {
    // The first list is taken by value and extended, so the result keeps the order of the
    // arguments; SetUp passes the drives in date order.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class ArchiwumTest : public ::testing::Test {
protected:
    // Declared before s, whose constructor takes the folder's path; members are destroyed in
    // reverse, so the folder is removed only after s is gone.
    KatalogTestowy katalog;
    Srodowisko s{katalog.Sciezka()};
    FakeOknoArchiwum okno;
    FakeArchiwum archiwum;
    FakeBaza baza;
    FakeOknoPrzejazdow przejazdy;
    FakeOknoEwidencji ewidencja;
    FakeDruk druk;
    // Both start with Id 0. SetUp must save them before using wx.Id and kr.Id as keys, or the two
    // vehicles would share one entry in the archive.
    Pojazd wx{0, "WX 12345", "", "", 0}, kr{0, "KR 999", "", "", 0};

    void SetUp() override {
        std::string blad;
        ASSERT_TRUE(baza.ZapiszPojazd(wx, blad));
        ASSERT_TRUE(baza.ZapiszPojazd(kr, blad));
        // Days of October and November; the other vehicle only on 4 November.
        archiwum.Rekordy[wx.Id] = Razem(Razem(Jazda(10, 28, 4), Jazda(11, 3, 11)), Jazda(11, 5, 6));
        archiwum.Rekordy[kr.Id] = Jazda(11, 4, 3);
        // Noon of 15 November 2026, as the fraction is half a day. The tests expect the window to
        // open on this month.
        s.Zegar.Chwila = D(2026, 11, 15) + 0.5;
        s.Ini.PiszTekst(klucze::SekcjaPrzejazdy, klucze::OstatniPojazd, "WX 12345");
        Archiwum().Podlacz(&okno);
        Archiwum().UstawBaze(&baza, &archiwum);
        // The trips and mileage log windows share the database with the archive window, so a
        // vehicle picked in one is known to the other.
        s.Logika.Przejazdy().Podlacz(&przejazdy, &ewidencja);
        s.Logika.Przejazdy().UstawBaze(&baza, &druk);
    }
    ArchiwumTras& Archiwum() { return s.Logika.Archiwum(); }
    // The month handed over last. At least one must have been shown, so a test opens the window
    // before calling this or Wiersze.
    const MiesiacArchiwum& Miesiac() const { return okno.Miesiace.back(); }
    std::vector<std::string> Wiersze() const {
        std::vector<std::string> w;
        for (const DzienArchiwum& d : Miesiac().Dni)
            w.push_back(d.Wiersz);
        return w;
    }
};

TEST_F(ArchiwumTest, MiesiacPokazujeDniZDrogaIPozycjamiJednymZapytaniem) {
    s.Logika.ArchiwumMnClick();
    ASSERT_TRUE(okno.Otwarte);
    EXPECT_TRUE(okno.Powod.empty());
    EXPECT_EQ(okno.Pojazdy, (std::vector<std::string>{"KR 999", "WX 12345"}));
    // The list is sorted by registration number, not by the order of saving: "KR 999" comes first
    // although wx was saved before it, which puts wx at index 1.
    EXPECT_EQ(okno.Wybrany, 1u); // the vehicle the log used last
    ASSERT_EQ(archiwum.ZapytaniaDni.size(), 1u);
    EXPECT_EQ(archiwum.ZapytaniaDni[0].Pojazd, wx.Id);
    // Days go to the archive as yyyymmdd integers with both ends included, so one query covers the
    // whole month.
    EXPECT_EQ(archiwum.ZapytaniaDni[0].Od, 20261101);
    EXPECT_EQ(archiwum.ZapytaniaDni[0].Do, 20261130);
    ASSERT_EQ(okno.Miesiace.size(), 1u);
    EXPECT_EQ(Miesiac().Rok, 2026);
    EXPECT_EQ(Miesiac().Miesiac, 11);
    // n records make n - 1 steps of 926 m: 11 records give 9.26 km, shown as 9,3, and 6 give 4.63
    // km, shown as 4,6. The month's total below is 15 steps, 13.89 km, shown as 13,9.
    EXPECT_EQ(Wiersze(), (std::vector<std::string>{"2026-11-03  9,3 km  11 poz.",
                                                   "2026-11-05  4,6 km  6 poz."}));
    EXPECT_EQ(Miesiac().Dni[0].Data, D(2026, 11, 3));
    EXPECT_EQ(Miesiac().Dni[0].Podpowiedz, "9,3 km, 11 poz.");
    EXPECT_EQ(Miesiac().Uwagi, "Dni z zapisami: 2; razem 13,9 km, 17 poz.");
    // The span starts as the month shown.
    EXPECT_EQ(okno.Od, D(2026, 11, 1));
    EXPECT_EQ(okno.Do, D(2026, 11, 30));

    // Again: the open window comes to the front, nothing is read again.
    s.Logika.ArchiwumMnClick();
    EXPECT_EQ(okno.Pokazania, 2);
    EXPECT_EQ(archiwum.ZapytaniaDni.size(), 1u);
}

TEST_F(ArchiwumTest, KrokMiesiacaIInnyPojazdCzytajaTenMiesiacRaz) {
    s.Logika.ArchiwumMnClick();
    Archiwum().ZmienionoMiesiac(2026, 10);
    ASSERT_EQ(archiwum.ZapytaniaDni.size(), 2u);
    EXPECT_EQ(archiwum.ZapytaniaDni[1].Od, 20261001);
    EXPECT_EQ(archiwum.ZapytaniaDni[1].Do, 20261031);
    EXPECT_EQ(Wiersze(), (std::vector<std::string>{"2026-10-28  2,8 km  4 poz."}));
    Archiwum().ZmienionoMiesiac(2026, 10); // the same month shown again
    EXPECT_EQ(archiwum.ZapytaniaDni.size(), 2u);

    // February of a common year: the end of the range has to be 28, and a month without records
    // gets its own text instead of a sum.
    Archiwum().ZmienionoMiesiac(2027, 2);
    EXPECT_EQ(archiwum.ZapytaniaDni.back().Od, 20270201);
    EXPECT_EQ(archiwum.ZapytaniaDni.back().Do, 20270228);
    EXPECT_TRUE(Miesiac().Dni.empty());
    EXPECT_EQ(Miesiac().Uwagi, PustyMiesiacArchiwum);

    Archiwum().ZmienionoMiesiac(2026, 11);
    // Index 0 is "KR 999". The month stays at November when the vehicle changes, and only that
    // vehicle's single day is listed.
    Archiwum().WybranoPojazd(0);
    EXPECT_EQ(archiwum.ZapytaniaDni.back().Pojazd, kr.Id);
    EXPECT_EQ(archiwum.ZapytaniaDni.back().Od, 20261101);
    EXPECT_EQ(Wiersze(), (std::vector<std::string>{"2026-11-04  1,9 km  3 poz."}));
    // Five reads: the opening, October, February, November again and the other vehicle. Repeating
    // October cost none, but coming back to November did, so only the month on display is spared a
    // second read.
    EXPECT_EQ(archiwum.ZapytaniaDni.size(), 5u);
}

TEST_F(ArchiwumTest, OkresZDniListyIZPolDat) {
    s.Logika.ArchiwumMnClick();
    // The numbers are positions in the list of days, not days of the month: 0 is 3 November and 1
    // is 5 November.
    Archiwum().ZaznaczonoDni({1});
    EXPECT_EQ(okno.Od, D(2026, 11, 5));
    EXPECT_EQ(okno.Do, D(2026, 11, 5));
    Archiwum().ZaznaczonoDni({1, 0}); // a range with Shift, in any order
    EXPECT_EQ(okno.Od, D(2026, 11, 3));
    EXPECT_EQ(okno.Do, D(2026, 11, 5));
    EXPECT_EQ(Archiwum().Od(), D(2026, 11, 3));
    EXPECT_EQ(Archiwum().Do(), D(2026, 11, 5));
    // Typed dates may reach outside the month shown; here the span begins in October while
    // November stays on display.
    Archiwum().ZmienionoOkres(D(2026, 10, 20), D(2026, 11, 3));
    EXPECT_EQ(Archiwum().Od(), D(2026, 10, 20));
    EXPECT_EQ(Archiwum().Do(), D(2026, 11, 3));
    // Choosing a span reads no records; that waits for OtworzClick.
    EXPECT_TRUE(archiwum.ZapytaniaTras.empty());
}

TEST_F(ArchiwumTest, OtwarciePytaONiezapisanejIPokazujeOkresJakoTrase) {
    s.Logika.ArchiwumMnClick();
    Archiwum().ZmienionoOkres(D(2026, 10, 20), D(2026, 11, 3));
    s.K().Trasa.TrasaNiezapisana = true;
    const std::string przed = s.K().Trasa.PlikDanych;
    // Cancelling has to stop everything before the archive is asked, leaving the unsaved route and
    // its file as they were.
    s.Okno.Odpowiedzi = {Odpowiedz::Anuluj};
    Archiwum().OtworzClick();
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    EXPECT_EQ(s.Okno.Komunikaty[0].Tekst, teksty::NiezapisanaTrasa);
    EXPECT_TRUE(archiwum.ZapytaniaTras.empty());
    EXPECT_TRUE(s.K().Trasa.TrasaNiezapisana);
    EXPECT_EQ(s.K().Trasa.PlikDanych, przed);

    // Nie gives up the unsaved route, and the opening goes on.
    s.Okno.Odpowiedzi = {Odpowiedz::Nie};
    Archiwum().OtworzClick();
    ASSERT_EQ(archiwum.ZapytaniaTras.size(), 1u);
    EXPECT_EQ(archiwum.ZapytaniaTras[0].Pojazd, wx.Id);
    // Here the bounds carry the time as well, yyyymmddhhmmss. The end is 23:59:59, so the records
    // of the last day belong to the span.
    EXPECT_EQ(archiwum.ZapytaniaTras[0].Od, 20261020000000);
    EXPECT_EQ(archiwum.ZapytaniaTras[0].Do, 20261103235959);
    const StanTrasy& t = s.K().Trasa;
    EXPECT_FALSE(t.TrasaNiezapisana);
    EXPECT_EQ(t.PlikDanych, katalog.Plik("archiwum.tmp"));
    // 4 records of 28 October and 11 of 3 November; the 6 of 5 November lie past the end.
    EXPECT_EQ(t.IloscPozycji, 15);
    EXPECT_EQ(s.Okno.Tytul, "Trasograf - archiwum WX 12345, 2026-10-20 – 2026-11-03");
    EXPECT_EQ(t.NazwaZapisu, "WX 12345 2026-10-20 - 2026-11-03.trs");
    EXPECT_EQ(s.Okno.TytulTrasy, teksty::TytulTrasy(15));
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::ZapiszTraseJako, true));
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Raport, true));
    // Once the span is open, only archiwum.tmp may remain; this second working file must be gone.
    EXPECT_FALSE(PlikRekordow::Istnieje(katalog.Plik("archiwum-czytany.tmp")));
    // The working file is no recent route.
    EXPECT_EQ(s.Ini.CzytajTekst(klucze::SekcjaOstatnie, "Plik1", ""), "");
}

TEST_F(ArchiwumTest, JedenDzienWTytuleIZnakiNazwyPliku) {
    Pojazd ukosnik{0, "WX/1", "", "", 0};
    std::string blad;
    ASSERT_TRUE(baza.ZapiszPojazd(ukosnik, blad));
    archiwum.Rekordy[ukosnik.Id] = Jazda(11, 3, 2);
    s.Ini.PiszTekst(klucze::SekcjaPrzejazdy, klucze::OstatniPojazd, "WX/1");
    s.Logika.ArchiwumMnClick();
    Archiwum().ZaznaczonoDni({0});
    Archiwum().OtworzClick();
    // A span of one day is written as a single date. The title keeps the slash of the number,
    // while the suggested file name gets an underscore, since a slash would be read as a folder
    // separator.
    EXPECT_EQ(s.Okno.Tytul, "Trasograf - archiwum WX/1, 2026-11-03");
    EXPECT_EQ(s.K().Trasa.NazwaZapisu, "WX_1 2026-11-03.trs");
}

// A route archived while the window shows its month: its day is there at once.
TEST_F(ArchiwumTest, ArchiwizacjaOdswiezaPokazanyMiesiac) {
    s.Logika.ArchiwumMnClick();
    const std::size_t dni = Wiersze().size();
    FakeOknoPojazdu pytanie;
    pytanie.Akcje.push_back(Wybierz("WX 12345", false));
    s.Logika.Archiwizacja().Podlacz(&pytanie);
    // Archiving must write to the same fake the window reads from, otherwise the new day could not
    // appear in the list.
    s.Logika.Archiwizacja().UstawBaze(&baza, &archiwum);
    const std::string trasa = katalog.Plik("nowa.trs");
    ZapiszRekordy(trasa, Jazda(11, 20, 5));
    s.Logika.OtworzPlikTrasy(trasa);
    s.Logika.DodajDoArchiwumMnClick();
    // The test never asks for the month again, so the extra row has to come from the archiving
    // itself.
    ASSERT_EQ(Wiersze().size(), dni + 1);
    EXPECT_EQ(Miesiac().Dni.back().Data, D(2026, 11, 20));
}

TEST_F(ArchiwumTest, PustyOkresIBladArchiwumZostawiajaWidok) {
    const std::string trasa = katalog.Plik("trasa.trs");
    ZapiszRekordy(trasa, Jazda(1, 1, 3));
    s.Logika.OtworzPlikTrasy(trasa);
    ASSERT_EQ(s.K().Trasa.IloscPozycji, 3);
    s.Logika.ArchiwumMnClick();
    // Cleared so that the counts below cover only what the archive window reports.
    s.Okno.Komunikaty.clear();

    // Lies between the recorded days, so the query succeeds but finds nothing: the user gets a
    // message and the view stays.
    Archiwum().ZmienionoOkres(D(2026, 11, 10), D(2026, 11, 12));
    Archiwum().OtworzClick();
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    EXPECT_EQ(s.Okno.Komunikaty[0].Tekst,
              "Archiwum nie ma zapisów pojazdu WX 12345, 2026-11-10 – 2026-11-12.");

    archiwum.BladTrasy = "brak miejsca na dysku";
    Archiwum().ZmienionoOkres(D(2026, 11, 1), D(2026, 11, 30));
    Archiwum().OtworzClick();
    ASSERT_EQ(s.Okno.Komunikaty.size(), 2u);
    EXPECT_EQ(s.Okno.Komunikaty[1].Tekst, "Błąd archiwum tras.\n\nbrak miejsca na dysku");
    EXPECT_EQ(s.Okno.Komunikaty[1].Ikona_, Ikona::Blad);

    Archiwum().ZmienionoOkres(D(2026, 11, 5), D(2026, 11, 3));
    Archiwum().OtworzClick();
    ASSERT_EQ(s.Okno.Komunikaty.size(), 3u);
    EXPECT_EQ(s.Okno.Komunikaty[2].Tekst, BlednyOkresArchiwum);

    // The empty span and the failing one were both asked for; the reversed one was refused before
    // any query. After all three the route opened at the start is still shown.
    EXPECT_EQ(archiwum.ZapytaniaTras.size(), 2u);
    EXPECT_EQ(s.K().Trasa.PlikDanych, trasa);
    EXPECT_EQ(s.K().Trasa.IloscPozycji, 3);
    EXPECT_EQ(s.Okno.Tytul, "Trasograf - trasa.trs");
}

TEST_F(ArchiwumTest, BladDniPoPolskuIPustyMiesiac) {
    archiwum.BladDni = "tabela archiwum jest uszkodzona";
    s.Logika.ArchiwumMnClick();
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    EXPECT_EQ(s.Okno.Komunikaty[0].Tekst, "Błąd archiwum tras.\n\ntabela archiwum jest uszkodzona");
    EXPECT_EQ(s.Okno.Komunikaty[0].Tytul, teksty::TytulAplikacji);
    // After the error the window still gets a month, an empty one with the same text as a month
    // without records.
    ASSERT_EQ(okno.Miesiace.size(), 1u);
    EXPECT_TRUE(Miesiac().Dni.empty());
    EXPECT_EQ(Miesiac().Uwagi, PustyMiesiacArchiwum);
}

TEST_F(ArchiwumTest, BezBazyArchiwumNiedostepne) {
    baza.OtwarcieDziala = false;
    s.Logika.ArchiwumMnClick();
    EXPECT_TRUE(okno.Otwarte);
    EXPECT_EQ(okno.Powod, ArchiwumNiedostepne);
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    EXPECT_EQ(s.Okno.Komunikaty[0].Tekst,
              "Nie można otworzyć bazy danych.\n\nplik nie jest bazą danych\n\n" +
                  std::string(ArchiwumNiedostepne));
    EXPECT_TRUE(archiwum.ZapytaniaDni.empty());
    // The window is open although it has no archive, so the click itself must do nothing.
    Archiwum().OtworzClick();
    EXPECT_TRUE(archiwum.ZapytaniaTras.empty());
    // Closed first so that the next command is a new opening and not just the old window brought
    // to the front.
    s.Logika.FormClose(false);
    EXPECT_FALSE(okno.Otwarte);

    // No database at all: the program's fallback in memory keeps no archive.
    Archiwum().UstawBaze(nullptr, nullptr);
    s.Logika.ArchiwumMnClick();
    EXPECT_EQ(okno.Powod, ArchiwumNiedostepne);
}

TEST_F(ArchiwumTest, EwidencjaOkresuDlaPojazduArchiwum) {
    // The log used the other vehicle last, so the window starts on "KR 999". The form checked
    // below must take the vehicle picked in the archive window instead of this remembered one.
    s.Ini.PiszTekst(klucze::SekcjaPrzejazdy, klucze::OstatniPojazd, "KR 999");
    s.Logika.ArchiwumMnClick();
    Archiwum().WybranoPojazd(1);
    Archiwum().ZaznaczonoDni({0, 1});
    Archiwum().EwidencjaClick();
    // 11 records of 3 November and 6 of 5 November. Each day starts with a power-on record, which
    // makes two trips and two log entries.
    EXPECT_EQ(s.K().Trasa.IloscPozycji, 17);
    ASSERT_TRUE(przejazdy.Otwarte);
    EXPECT_EQ(s.Logika.Przejazdy().Wynik().Przejazdy.size(), 2u);
    ASSERT_TRUE(ewidencja.Otwarta);
    EXPECT_EQ(ewidencja.Formularz.NrRejestracyjny, "WX 12345");
    EXPECT_EQ(ewidencja.Formularz.Od, D(2026, 11, 3));
    EXPECT_EQ(ewidencja.Formularz.Do, D(2026, 11, 5));
    EXPECT_EQ(ewidencja.Pozycje.size(), 2u);

    // The trips window open already follows the next span, and the log takes its period.
    Archiwum().ZaznaczonoDni({0});
    Archiwum().EwidencjaClick();
    EXPECT_EQ(s.Logika.Przejazdy().Wynik().Przejazdy.size(), 1u);
    EXPECT_EQ(ewidencja.Formularz.Do, D(2026, 11, 3));
    EXPECT_EQ(ewidencja.Pozycje.size(), 1u);
}

// The span's working files are this copy's: gone at its close, and at the next start where a
// killed copy left them.
TEST_F(ArchiwumTest, PlikiRoboczeArchiwumZnikajaPrzyZamknieciuIStarcie) {
    s.Logika.ArchiwumMnClick();
    // No days were picked, so the span is the whole month shown.
    Archiwum().OtworzClick();
    ASSERT_TRUE(PlikRekordow::Istnieje(katalog.Plik("archiwum.tmp")));
    s.Logika.FormClose();
    EXPECT_FALSE(okno.Otwarte);
    EXPECT_FALSE(PlikRekordow::Istnieje(katalog.Plik("archiwum.tmp")));

    // Written by hand to stand for the leftovers of a killed copy; the normal close above has
    // already removed its own.
    for (const char* nazwa : {"archiwum.tmp", "archiwum-czytany.tmp"})
        ZapiszRekordy(katalog.Plik(nazwa), Jazda(11, 3, 2));
    // A second program over the same folder, as a new start would be. Both names are checked after
    // PoStarcie, since either may have been left behind.
    Srodowisko nowe(katalog.Sciezka());
    nowe.Logika.PoStarcie(std::nullopt);
    for (const char* nazwa : {"archiwum.tmp", "archiwum-czytany.tmp"})
        EXPECT_FALSE(PlikRekordow::Istnieje(katalog.Plik(nazwa))) << nazwa;
}

TEST_F(ArchiwumTest, WCzasiePracyZRejestratoremNieOtwiera) {
    s.Logika.ArchiwumMnClick();
    // With opening a route disabled, the menu command is disabled too, but a window opened earlier
    // can still be clicked. OtworzClick therefore has to refuse by itself, with a message and
    // without asking the archive.
    s.K().UstawPolecenie(Polecenie::OtworzTrase, false);
    EXPECT_FALSE(s.Okno.Dostepna(Kontrolka::ArchiwumMn));
    Archiwum().OtworzClick();
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    EXPECT_EQ(s.Okno.Komunikaty[0].Tekst, ArchiwumWCzasiePracy);
    EXPECT_TRUE(archiwum.ZapytaniaTras.empty());
}

} // namespace
} // namespace trasograf::testy
