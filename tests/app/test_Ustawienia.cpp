// The settings: reading Rejestrator.ini into the in-memory copy, the checks of the OK
// button, and the settings command.

#include "FakeOkno.h"
#include "FakeOknoUstawien.h"
#include "KatalogTestowy.h"

#include <gtest/gtest.h>

namespace trasograf::testy {
namespace {

// Runs the settings command against a fake dialog, a fake window and an ini store kept in a
// temporary directory, then looks at what reached the file, the in-memory copy, the port and the
// link. A test first puts values into s.Ini and may set dialog.Uzytkownik, the callback that plays
// the user: it edits the Ustawienia it is given and returns true for OK or false for Cancel.
// UstawieniaMnClick then takes the whole path from reading to saving. Two tests call
// CzytajUstawienia directly to check the reading alone, and the tests of SprawdzBaze and
// SprawdzPaliwo need no fixture.
class UstawieniaTest : public ::testing::Test {
protected:
    // The command finds its dialog through this pointer, so it must be set before any test clicks;
    // one test sets it back to null on purpose.
    UstawieniaTest() { s.K().Okna.Ustawienia = &dialog; }
    // The default "<brak>" stands for a missing key, which keeps it apart from a key that is
    // present with an empty value.
    std::string Ini(const char* sekcja, const char* klucz) {
        return s.Ini.CzytajTekst(sekcja, klucz, "<brak>");
    }

    // Must stay declared before s, whose initialiser takes the directory's path; members are built
    // in the order of declaration.
    KatalogTestowy katalog;
    Srodowisko s{katalog.Sciezka()};
    FakeOknoUstawien dialog;
};

// With no callback set the dialog counts as confirmed, so one click shows both the defaults
// offered and the defaults written.
TEST_F(UstawieniaTest, BezPlikuDomyslne) {
    s.Logika.UstawieniaMnClick();
    ASSERT_EQ(dialog.Pokazania, 1);
    EXPECT_EQ(dialog.Pokazane.Port, 1);
    EXPECT_EQ(dialog.Pokazane.CzasInterwal, 1);
    // The file holds a position on the list of offsets, not the hours: one hour is written below
    // as "7", and -3 hours in a later test as "3", so here the position is the hours plus 6.
    EXPECT_EQ(dialog.Pokazane.Offset, OffsetUTC::ZGodzin(1));
    EXPECT_EQ(dialog.Pokazane.NormaZuzPaliwa, "10");
    EXPECT_EQ(dialog.Pokazane.CenaPaliwa, "3.8");
    EXPECT_EQ(s.Port.Numer(), 1);
    // Confirmed: the file is created with every key.
    EXPECT_EQ(Ini("Polaczenie", "Port"), "COM1");
    EXPECT_EQ(Ini("Rejestrator", "CzasInterwal"), "1");
    EXPECT_EQ(Ini("Rejestrator", "OffsetUTC"), "7");
    EXPECT_EQ(Ini("Raport", "NormaZuzPaliwa"), "10");
    EXPECT_EQ(Ini("Raport", "CenaPaliwa"), "3.8");
}

// The rows depend on their order. An unknown port leaves the earlier choice in place, so "com2"
// and "COM5" still expect the 4 of the row before them, and the empty text expects the 2 that
// "COM2" set. Numbers off the interval list, such as 18 or 25, give -1, no choice, while text that
// is no number gives the default 1.
TEST_F(UstawieniaTest, WartosciZPlikuIPozycjeSpozaList) {
    struct Wiersz {
        const char* Port;
        const char* Interwal;
        const char* Offset;
        int OczekPort;
        int OczekInterwal;
        int OczekOffset;
    };
    const Wiersz tabela[] = {
        {"COM3", "17", "13", 3, 17, 13},
        {"COM4", "0", "0", 4, 0, 0},
        {"COM4", "0", "14", 4, 0, 14}, // the system's zone, after the fixed offsets
        // Lower case matches nothing: the choice stays. An offset off the list is the default.
        {"com2", "18", "15", 4, -1, 7},
        {"COM5", "-1", "-1", 4, -1, 7},
        {"COM2", "abc", "", 2, 1, 7}, // not numbers: defaults
        {"", "25", "7x", 2, -1, 7},
    };
    for (const Wiersz& w : tabela) {
        s.Ini.Wartosci[{"Polaczenie", "Port"}] = w.Port;
        s.Ini.Wartosci[{"Rejestrator", "CzasInterwal"}] = w.Interwal;
        s.Ini.Wartosci[{"Rejestrator", "OffsetUTC"}] = w.Offset;
        // No row names port 9, so finding it afterwards proves that the reading left the port
        // object alone.
        s.K().Port.UstawNumer(9);
        // A new reader for each row shows that the kept choice lives in K().Ustaw and not in the
        // reader.
        UstawieniaProgramu u(s.K());
        u.CzytajUstawienia();
        EXPECT_EQ(s.K().Ustaw.Port, w.OczekPort) << w.Port;
        EXPECT_EQ(s.K().Ustaw.CzasInterwal, w.OczekInterwal) << w.Interwal;
        EXPECT_EQ(s.K().Ustaw.Offset.Pozycja(), w.OczekOffset) << w.Offset;
        // True for "COM1" to "COM4" among these rows. The length is tested first, so the empty
        // text never gets as far as index 3. For "COM5" the copy keeps 4 but the port stays at 9:
        // only a recognised name is passed on to it.
        const bool pasuje = std::string(w.Port).size() == 4 && w.Port[0] == 'C' && w.Port[3] <= '4';
        EXPECT_EQ(s.Port.Numer(), pasuje ? w.OczekPort : 9) << w.Port;
    }
}

// The copy and the port may differ for a while: the copy takes 3 from the file at once, but the
// open port goes on as number 2.
TEST_F(UstawieniaTest, OtwartyPortZachowujeNumerDoNastepnegoPolaczenia) {
    s.Port.UstawNumer(2);
    ASSERT_TRUE(s.Port.Otworz());
    s.Ini.Wartosci[{"Polaczenie", "Port"}] = "COM3";
    UstawieniaProgramu(s.K()).CzytajUstawienia();
    EXPECT_EQ(s.K().Ustaw.Port, 3);
    EXPECT_EQ(s.Port.Numer(), 2);
}

// Port 0 and interval -1 both mean that nothing is chosen, yet they are saved differently: the
// port key is left out, while the interval is written as "-1". Keys that the dialog has no say in,
// here a device mapping and a foreign section, must survive the save.
TEST_F(UstawieniaTest, ZapisBrakWyboruIPozostaleKlucze) {
    s.Ini.Wartosci[{"Polaczenie", "COM1"}] = "/dev/pts/7";
    s.Ini.Wartosci[{"Inna", "Klucz"}] = "wartosc";
    dialog.Uzytkownik = [](Ustawienia& u) {
        u.Port = 0;
        u.CzasInterwal = -1;
        u.Offset = OffsetUTC::ZGodzin(-3);
        u.NormaZuzPaliwa = "7.5";
        u.CenaPaliwa = "5";
        return true;
    };
    s.Logika.UstawieniaMnClick();
    EXPECT_EQ(Ini("Polaczenie", "Port"), "<brak>") << "nothing written without a choice";
    EXPECT_EQ(Ini("Rejestrator", "CzasInterwal"), "-1");
    EXPECT_EQ(Ini("Rejestrator", "OffsetUTC"), "3");
    EXPECT_EQ(Ini("Raport", "NormaZuzPaliwa"), "7.5");
    EXPECT_EQ(Ini("Raport", "CenaPaliwa"), "5");
    EXPECT_EQ(Ini("Polaczenie", "COM1"), "/dev/pts/7");
    EXPECT_EQ(Ini("Inna", "Klucz"), "wartosc");
}

TEST_F(UstawieniaTest, AnulowanieNicNieZapisujeINieZmieniaKopii) {
    // Connected on purpose, so that a missing connection cannot be the reason why the link stays
    // idle below.
    s.K().Rejestrator.Polaczony = true;
    dialog.Uzytkownik = [](Ustawienia& u) {
        u.Offset = OffsetUTC::ZGodzin(-6);
        return false;
    };
    s.Logika.UstawieniaMnClick();
    EXPECT_EQ(s.Ini.Zapisy, 0);
    // The callback did change the offset it was handed; the old value here shows that such edits
    // count only after it returns true.
    EXPECT_EQ(s.K().Ustaw.Offset, OffsetUTC::ZGodzin(1));
    EXPECT_EQ(s.K().Rejestrator.Stan, StanLacza::Bezczynny);
    EXPECT_FALSE(s.TimerPytanie().Dziala);
}

TEST_F(UstawieniaTest, PotwierdzenieBezPolaczeniaNicNieWysyla) {
    // A marker text: if the command wrote anything to this status panel, the marker would be gone.
    s.Okno.Panele[2] = "bez zmian";
    s.Logika.UstawieniaMnClick();
    // The save does not depend on a connection; only the exchange with the recorder is left out.
    EXPECT_EQ(s.Ini.Zapisy, 1);
    EXPECT_EQ(s.K().Rejestrator.Stan, StanLacza::Bezczynny);
    EXPECT_FALSE(s.TimerPytanie().Dziala);
    EXPECT_EQ(s.Okno.Panele[2], "bez zmian");
}

TEST_F(UstawieniaTest, BladZapisuPrzerywaPolecenie) {
    s.K().Rejestrator.Polaczony = true;
    // Makes the save fail although the user confirmed. With the recorder connected, the idle state
    // below shows that a failed save ends the command before anything is sent.
    s.Ini.ZapisDziala = false;
    s.Logika.UstawieniaMnClick();
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    EXPECT_EQ(s.Okno.Komunikaty[0].Tekst, "Nie można zapisać pliku Rejestrator.ini");
    EXPECT_EQ(s.Okno.Komunikaty[0].Ikona_, Ikona::Blad);
    EXPECT_EQ(s.K().Rejestrator.Stan, StanLacza::Bezczynny);
    EXPECT_FALSE(s.TimerPytanie().Dziala);
}

// A null dialog is a permitted state: the command must return without using it and without saving.
TEST_F(UstawieniaTest, BezDialoguNicSieNieDzieje) {
    s.K().Okna.Ustawienia = nullptr;
    s.Logika.UstawieniaMnClick();
    EXPECT_EQ(s.Ini.Zapisy, 0);
}

// [Baza] into the dialog and back: only what the user changed is written, never a password,
// and the program hears of a change of database alone.
TEST_F(UstawieniaTest, BazaZPlikuWDialoguIZPowrotem) {
    s.Ini.PiszTekst("Baza", "Rodzaj", "postgresql");
    s.Ini.PiszTekst("Baza", "Serwer", "baza.biuro");
    s.Ini.PiszTekst("Baza", "Port", "6543");
    s.Ini.PiszTekst("Baza", "Nazwa", "flota");
    s.Ini.PiszTekst("Baza", "Uzytkownik", "jan");
    std::string blad;
    ASSERT_TRUE(s.Ini.Zapisz(blad)) << blad;
    int zmiany = 0;
    // Counts the notices of a changed database; the three clicks below expect totals of 0, 1 and
    // 2.
    s.Logika.NowaBaza = [&] { ++zmiany; };

    s.Logika.UstawieniaMnClick();
    // The word "postgresql" under Rodzaj becomes the leading true, the flag for a database on a
    // server.
    const UstawieniaBazy wPliku{true, "baza.biuro", "6543", "flota", "jan"};
    EXPECT_EQ(dialog.Pokazane.Baza, wPliku);
    EXPECT_EQ(zmiany, 0); // the same database: nothing is opened again

    // Only the flag changes and the server's details stay as they were, so this alone must count
    // as another database.
    dialog.Uzytkownik = [](Ustawienia& u) {
        u.Baza.NaSerwerze = false;
        return true;
    };
    s.Logika.UstawieniaMnClick();
    EXPECT_EQ(zmiany, 1);
    EXPECT_EQ(Ini("Baza", "Rodzaj"), "sqlite");
    EXPECT_EQ(Ini("Baza", "Serwer"), "baza.biuro"); // kept for the way back

    dialog.Uzytkownik = [](Ustawienia& u) {
        // The blank before 5433 is deliberate: the port is accepted with it but must be written as
        // "5433".
        u.Baza = {true, "/run/postgresql", " 5433", "trasy", "ewa"};
        return true;
    };
    s.Logika.UstawieniaMnClick();
    EXPECT_EQ(zmiany, 2);
    EXPECT_EQ(Ini("Baza", "Rodzaj"), "postgresql");
    EXPECT_EQ(Ini("Baza", "Serwer"), "/run/postgresql");
    EXPECT_EQ(Ini("Baza", "Port"), "5433");
    EXPECT_EQ(Ini("Baza", "Nazwa"), "trasy");
    EXPECT_EQ(Ini("Baza", "Uzytkownik"), "ewa");
    EXPECT_EQ(Ini("Baza", "Haslo"), "<brak>");
}

// Confirming the defaults must not create the section: nothing differs from what was read, so no
// key is written and no notice is given.
TEST_F(UstawieniaTest, PlikBezBazyZostajeBezNiej) {
    int zmiany = 0;
    s.Logika.NowaBaza = [&] { ++zmiany; };
    s.Logika.UstawieniaMnClick();
    EXPECT_EQ(dialog.Pokazane.Baza, UstawieniaBazy{});
    EXPECT_EQ(zmiany, 0);
    for (const char* klucz : {"Rodzaj", "Serwer", "Port", "Nazwa", "Uzytkownik"})
        EXPECT_EQ(Ini("Baza", klucz), "<brak>") << klucz;
}

// The port of a server is checked as the fuel values are; the file's choice checks nothing, and
// a port that is none is never written.
TEST(SprawdzBaze, PortSerweraOdJednegoDo65535) {
    struct Wpis {
        const char* Port;
        bool Dobry;
    };
    // The rows sit on both sides of the limits 1 and 65535. A leading blank is accepted, a blank
    // inside or a trailing letter is not, and the twenty-digit number must be refused instead of
    // wrapping round into the range.
    const Wpis tabela[] = {{"5432", true},
                           {"1", true},
                           {"65535", true},
                           {" 80", true},
                           {"0", false},
                           {"65536", false},
                           {"-1", false},
                           {"", false},
                           {"54 32", false},
                           {"5432a", false},
                           {"99999999999999999999", false}};
    for (const Wpis& w : tabela) {
        UstawieniaBazy b{true, "serwer", w.Port, "trasograf", "jan"};
        // A null result means that the port is accepted; otherwise the result is the message to
        // show.
        EXPECT_EQ(SprawdzBaze(b) == nullptr, w.Dobry) << "'" << w.Port << "'";
        if (!w.Dobry) {
            EXPECT_STREQ(SprawdzBaze(b), "Błędna wartość portu serwera bazy danych!");
        }
        // The same text is tried again with the file chosen, where even the bad ports must pass.
        b.NaSerwerze = false;
        EXPECT_EQ(SprawdzBaze(b), nullptr) << "'" << w.Port << "'";
    }
}

// The check passes any port while the file is chosen, so the save needs a guard of its own: "abc"
// is dropped, but the server typed beside it is kept.
TEST_F(UstawieniaTest, PortNieBedacyPortemNieJestZapisywany) {
    dialog.Uzytkownik = [](Ustawienia& u) {
        u.Baza.Port = "abc"; // the file chosen: the dialog checked nothing
        u.Baza.Serwer = "baza.biuro";
        return true;
    };
    s.Logika.UstawieniaMnClick();
    EXPECT_EQ(Ini("Baza", "Port"), "<brak>");
    EXPECT_EQ(Ini("Baza", "Serwer"), "baza.biuro");
}

// One text is tried as both values, which have different lower limits: 0.9 is too small for the
// norm but good as a price, and so is 0.01. The limits apply after conversion to single precision,
// where the values next below 1 are about 0.00000006 apart, so 0.99999999 becomes exactly 1 and
// passes as a norm.
TEST(SprawdzPaliwo, GramatykaLiczbIGranice) {
    struct Wiersz {
        const char* Tekst;
        bool NormaDobra;
        bool CenaDobra;
    };
    const Wiersz tabela[] = {
        {"0.9", false, true},       {"1", true, true},       {"0", false, false},
        {"0.01", false, true},      {"1,5", false, false},   {"abc", false, false},
        {"12.", false, false},      {"12 ", false, false},   {" 12", true, true},
        {"1e1", true, true},        {"1E+1", true, true},    {"", false, false},
        {"-5", false, false},       {"+2", true, true},      {".5", false, false},
        {"1e", false, false},       {"1e-50", false, false}, // zero in single precision
        {"1e39", false, false},                              // beyond single precision
        {"0.99999999", true, true},                          // 1 in single precision
        {"3.8", true, true},
    };
    for (const Wiersz& w : tabela) {
        const auto bledy = SprawdzPaliwo(w.Tekst, w.Tekst);
        // The norm's error comes first and the price's last. With a single error both ends are the
        // same element, so its Pole decides: for "0.9" it is Norma, and the price counts as good.
        const bool normaZla = !bledy.empty() && bledy[0].Pole == PolePaliwa::Norma;
        const bool cenaZla = !bledy.empty() && bledy.back().Pole == PolePaliwa::Cena;
        EXPECT_EQ(!normaZla, w.NormaDobra) << '"' << w.Tekst << '"';
        EXPECT_EQ(!cenaZla, w.CenaDobra) << '"' << w.Tekst << '"';
    }
    // Both values are wrong in different ways, and both are reported together, the norm first.
    const auto oba = SprawdzPaliwo("x", "0");
    ASSERT_EQ(oba.size(), 2u);
    EXPECT_STREQ(oba[0].Komunikat, "Błędna wartość normy zużycia paliwa!");
    EXPECT_STREQ(oba[1].Komunikat, "Błędna wartość ceny paliwa!");
}

} // namespace
} // namespace trasograf::testy
