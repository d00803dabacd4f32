// Connecting to the recorder, status polling and the link state table, over the fakes.

#include "FakeOkno.h"
#include "FakeOknoUstawien.h"
#include "KatalogTestowy.h"
#include "TrasaTestowa.h"
#include "link/LiniePamieci.h"

#include <gtest/gtest.h>

namespace trasograf::testy {
namespace {

// Two ways of failing to connect must end in this exact text: no answer to the first query, and a
// memory line that no recorder writes. It is compared whole, so the line breaks count as well.
constexpr const char* NieJestPodlaczony =
    "Rejestrator nie jest podłączony!\n\nSprawdź, czy rejestrator jest dołączony do "
    "właściwego\nportu COM i spróbuj ponownie.";

// Plays both the recorder and the clock. Nothing happens between calls: a test gives a command,
// fires a timer handler by hand and feeds the reply bytes, then looks at the link state, the fake
// port and the fake window. The members are built in the order declared, so the directory must
// stand before the environment that takes its path.
class Lacze : public ::testing::Test {
protected:
    // The body runs after the members are built, so the address of the dialog is already valid
    // here although it is declared last.
    Lacze() { s.K().Okna.Ustawienia = &dialog; }

    // A handler is run only if its timer was started, so a test cannot pass over a step the
    // program forgot to schedule. The failed assertion leaves just this helper, which is why it
    // returns void; the calling test goes on.
    void Odpal(FakeTimer& t, void (LogikaGlowna::*obsluga)()) {
        ASSERT_TRUE(t.Dziala) << "the timer is not running";
        (s.Logika.*obsluga)();
    }
    void Pytanie() { Odpal(s.TimerPytanie(), &LogikaGlowna::TimerPytanieTimer); }
    void Odbierz(std::string_view b) { s.Logika.ComPortDane(b); }
    StanLacza Stan() { return s.K().Rejestrator.Stan; }
    // Takes what was written since the last call, so each check sees its own step alone. The
    // explicit clear is needed because a moved-from string has no specified content.
    std::string Wyslane() {
        std::string w = std::move(s.Port.Wyslane);
        s.Port.Wyslane.clear();
        return w;
    }

    // Connect command up to the interval line, answering with the given memory line.
    void Polacz(const std::string& liniaPamieci = "00123, 16000", const std::string& kod = "6") {
        // Three rounds of query and reply: a first line whose content does not matter, the memory
        // line, then the interval code. With the defaults the recorder holds 123 of 16000
        // positions and records once a minute, since code 6 is shown as "1 min.".
        s.Logika.PolaczMnClick();
        Pytanie();
        Odbierz("RTX\r\n");
        Pytanie();
        Odbierz(liniaPamieci + "\r\n");
        Pytanie();
        Odbierz(kod + "\r\n");
        Odpal(s.TimerWyswietl(), &LogikaGlowna::TimerWyswietlTimer);
        // Drops the queries of the connection itself, so that a later check of the sent bytes
        // starts from an empty string.
        Wyslane();
    }
    // The one end state that "ERROR" must lead to from wherever the link was: port closed, not
    // connected, panels, labels and gauge emptied, busy cursor gone. Several tests share it, so a
    // new effect of a broken link belongs here.
    void OczekujPoZerwaniu() {
        EXPECT_EQ(Stan(), StanLacza::Bezczynny);
        EXPECT_FALSE(s.Port.Otwarty());
        EXPECT_FALSE(s.K().Rejestrator.Polaczony);
        EXPECT_EQ(s.Okno.Panele[0], "");
        EXPECT_EQ(s.Okno.Panele[2], "");
        // Goes by number over the commands, so one added later is expected to be off until it is
        // named among the exceptions below.
        for (int i = 0; i < LiczbaPolecen; ++i) {
            const auto p = static_cast<trasograf::Polecenie>(i);
            if (p == trasograf::Polecenie::Koniec || p == trasograf::Polecenie::Info)
                continue;
            const bool wlaczone =
                p == trasograf::Polecenie::Ustawienia || p == trasograf::Polecenie::Polacz ||
                p == trasograf::Polecenie::PojazdRejestratora; // follows the settings
            EXPECT_TRUE(s.Okno.Polecenie(p, wlaczone)) << "polecenie " << i;
        }
        // Walks the labels the fake window has been given so far; one that was not set yet is not
        // in the map and passes.
        for (const auto& [e, t] : s.Okno.Etykiety)
            EXPECT_EQ(t, "") << static_cast<int>(e);
        EXPECT_EQ(s.Okno.Wskaznik, 0);
        EXPECT_FALSE(s.Okno.Zajety);
    }

    KatalogTestowy katalog;
    Srodowisko s{katalog.Sciezka()};
    FakeOknoUstawien dialog;
};

// The whole connection, with the replies cut into reads in different ways.
struct Podzial {
    const char* Opis;
    std::size_t Kawalek; // bytes per read; 0 = each reply in one read
    // Chooses how the closing word is spelled, "error" or "ERROR"; the replies before it are the
    // same in both cases.
    bool MaleLitery;
};
// Its name, so that the case is named the same in every run.
void PrintTo(const Podzial& p, std::ostream* o) {
    *o << p.Opis;
}

class PelnePolaczenie : public Lacze, public ::testing::WithParamInterface<Podzial> {
protected:
    // Cuts a reply into pieces the way a serial port may. In threes the ten bytes of "any
    // line\r\n" arrive as 3, 3, 3 and 1, so CR ends one read and LF comes alone in the next; the
    // line must still be recognised. The last piece may be short, as substr stops at the end.
    void Podaj(const std::string& b) {
        const std::size_t n = GetParam().Kawalek;
        // Zero has to leave before the loop, whose step would otherwise be zero and never reach
        // the end.
        if (n == 0)
            return Odbierz(b);
        for (std::size_t i = 0; i < b.size(); i += n)
            Odbierz(std::string_view(b).substr(i, n));
    }
};

TEST_P(PelnePolaczenie, KazdyKrokIStanPolecen) {
    s.Logika.PolaczMnClick();
    EXPECT_EQ(Stan(), StanLacza::ZadaniePolaczenia);
    EXPECT_TRUE(s.Okno.Zajety);
    EXPECT_TRUE(s.Okno.Komunikaty.empty()) << "nothing unsaved: no question";
    EXPECT_EQ(s.Okno.Panele[0], "Łączę z rejestratorem ...");
    EXPECT_GE(s.Okno.OdswiezeniaPaska, 1);
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Polacz, false));
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Ustawienia, false));
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::OtworzTrase, false));
    EXPECT_TRUE(s.Okno.OpcjePolaczenia);
    // The probe: COM1 of the fake does not open; the settings then choose COM1 (default).
    EXPECT_EQ(s.K().Ustaw.PortDostepny, (std::array<bool, 4>{{true, true, true, true}}));
    EXPECT_EQ(s.Port.Numer(), 1);
    // The command itself sends nothing. It sets the state, starts the query timer and returns; the
    // first bytes go out when that timer fires.
    EXPECT_TRUE(s.TimerPytanie().Dziala);
    EXPECT_EQ(Wyslane(), "");

    // One firing sends one query and stops the timer. From here the no-answer timer runs instead,
    // until a first line arrives.
    Pytanie();
    EXPECT_EQ(Stan(), StanLacza::PierwszeZapytanie);
    EXPECT_EQ(Wyslane(), "?M");
    EXPECT_TRUE(s.TimerPolacz().Dziala);
    EXPECT_FALSE(s.TimerPytanie().Dziala);

    // The text of the first answer is not looked at; a finished line is enough to show that
    // something replies. That is why the same "?M" goes out once more below, and only its second
    // answer is read as the memory line.
    Podaj("any line\r\n");
    EXPECT_EQ(Stan(), StanLacza::ZapytaniePamieci);
    EXPECT_FALSE(s.TimerPolacz().Dziala);
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Polacz, true));
    EXPECT_TRUE(s.Okno.Zajety);

    Pytanie();
    EXPECT_EQ(Wyslane(), "?M");
    Podaj("00123, 16000\r\n");
    EXPECT_EQ(Stan(), StanLacza::ZapytanieOkresu);
    // Both counts stay texts with their leading zeros, because the labels show them as received,
    // as "00123 pozycji" below.
    EXPECT_EQ(s.K().Rejestrator.PamiecZajeta, "00123");
    EXPECT_EQ(s.K().Rejestrator.PamiecPojemnosc, "16000");

    Pytanie();
    EXPECT_EQ(Wyslane(), "?P");
    Podaj("6\r\n");
    EXPECT_EQ(Stan(), StanLacza::Bezczynny);
    EXPECT_EQ(s.K().Rejestrator.KodOkresu, "6");
    EXPECT_TRUE(s.K().Rejestrator.Polaczony);
    EXPECT_FALSE(s.Okno.Zajety);
    EXPECT_EQ(s.Okno.Panele[0], "Rejestrator podłączony");
    EXPECT_EQ(s.Okno.Panele[2], "UTC: +1 godzina");
    for (auto p : {Polecenie::WczytajDane, Polecenie::KasujPamiec, Polecenie::OtworzTrase,
                   Polecenie::Ustawienia, Polecenie::Polacz})
        EXPECT_TRUE(s.Okno.Polecenie(p, true)) << static_cast<int>(p);
    for (auto p : {Polecenie::Szukaj, Polecenie::Raport, Polecenie::ZapiszTrase})
        EXPECT_TRUE(s.Okno.Polecenie(p, false)) << static_cast<int>(p);
    EXPECT_FALSE(s.TimerPytanie().Dziala);

    // The labels are filled by a timer of their own after the interval line, not while the reply
    // is handled. Here one position a minute stands for 1 km, so 16000 positions give 16000 km.
    Odpal(s.TimerWyswietl(), &LogikaGlowna::TimerWyswietlTimer);
    EXPECT_FALSE(s.TimerWyswietl().Dziala);
    EXPECT_EQ(s.Okno.Etykiety[Etykieta::CzasIntrLbl], "1 min.");
    EXPECT_EQ(s.Okno.Etykiety[Etykieta::SrOkresRejLbl], "co 1 km");
    EXPECT_EQ(s.Okno.Etykiety[Etykieta::PojPamLbl], "16000 pozycji");
    EXPECT_EQ(s.Okno.Etykiety[Etykieta::ZajPamLbl], "00123 pozycji");
    EXPECT_EQ(s.Okno.Etykiety[Etykieta::SrZasLbl], "16000 km");
    // The gauge shows the free share of the memory: 123 of 16000 is about 0.8% taken, which leaves
    // 99.
    EXPECT_EQ(s.Okno.Wskaznik, 99);
    EXPECT_TRUE(s.Okno.Komunikaty.empty());

    // "ERROR" ends it, in whatever case and however it is cut.
    Podaj(GetParam().MaleLitery ? "error" : "ERROR");
    OczekujPoZerwaniu();
    // The one signal comes from the break; connecting made none.
    EXPECT_EQ(s.Okno.Sygnaly, 1);
}

// The cases are numbered because a test name may hold only letters, digits and underscores, while
// the descriptions contain spaces.
INSTANTIATE_TEST_SUITE_P(Odczyty, PelnePolaczenie,
                         ::testing::Values(Podzial{"whole replies", 0, false},
                                           Podzial{"byte by byte", 1, true},
                                           Podzial{"in threes", 3, false}),
                         [](const auto& info) { return "Podzial" + std::to_string(info.index); });

// An unsaved download (here after an erase) is not dropped by connecting: the question of the
// open command comes first, and only a saved or given-up route lets the connect go on.
TEST_F(Lacze, NiezapisanaTrasaPrzedPolaczeniem) {
    const struct {
        const char* Opis;
        Odpowiedz Odpowiedz_;
        bool ZapisWybrany;
        bool Laczy;
    } tablica[] = {
        {"No gives the route up", Odpowiedz::Nie, false, true},
        {"Cancel stops the connect", Odpowiedz::Anuluj, false, false},
        {"Yes saves it first", Odpowiedz::Tak, true, true},
        {"Yes, then the save is cancelled", Odpowiedz::Tak, false, false},
    };
    for (const auto& c : tablica) {
        // A fresh environment for each row, since a row that connects leaves the state, the port
        // and the flags changed.
        Srodowisko e{katalog.Sciezka()};
        e.K().Okna.Ustawienia = &dialog;
        // The route file, the unsaved flag and the position count are set together, as a download
        // would leave them; the "Yes" rows really save this file.
        ZapiszTrase(e.K().Trasa.PlikDanych, TrasaDwuDni());
        e.K().Trasa.TrasaNiezapisana = true;
        e.K().Trasa.IloscPozycji = static_cast<std::int32_t>(TrasaDwuDni().size());
        e.Okno.Odpowiedzi.push_back(c.Odpowiedz_);
        const std::string cel = katalog.Plik("zapisana.trs");
        // An empty optional stands for a file dialog the user cancelled. The rows that answer "No"
        // or "Cancel" must create no file at all.
        e.Okno.Pliki.push_back(c.ZapisWybrany ? std::optional(cel) : std::nullopt);
        e.Logika.PolaczMnClick();
        ASSERT_FALSE(e.Okno.Komunikaty.empty()) << c.Opis;
        EXPECT_EQ(e.Okno.Komunikaty[0].Tekst, "Trasa wczytana z rejestratora nie została zapisana "
                                              "na dysku.\n\nCzy chcesz zapisać trasę?")
            << c.Opis;
        EXPECT_EQ(e.Okno.Komunikaty[0].Przyciski_, Przyciski::TakNieAnuluj) << c.Opis;
        EXPECT_EQ(e.K().Rejestrator.Stan,
                  c.Laczy ? StanLacza::ZadaniePolaczenia : StanLacza::Bezczynny)
            << c.Opis;
        EXPECT_EQ(e.K().Trasa.TrasaNiezapisana, !c.Laczy) << c.Opis;
        EXPECT_EQ(std::filesystem::exists(cel), c.ZapisWybrany) << c.Opis;
        // The rows share one file name, so a file left behind would spoil the check of the next
        // row.
        std::filesystem::remove(cel);
    }
}

TEST_F(Lacze, PustaPamiecZostawiaOdczytIKasowanieWylaczone) {
    Polacz("00000, 16000");
    // With nothing stored there is nothing to download or erase, so both commands stay off
    // although the recorder is connected. The gauge is then at its full 100.
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::WczytajDane, false));
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::KasujPamiec, false));
    EXPECT_EQ(s.Okno.Wskaznik, 100);
}

// The counts are at most five digits, as the panel shows them, and the positions stored never
// exceed the capacity; any other memory line comes from a device that is no recorder, and the
// connection ends as with no answer at all.
TEST_F(Lacze, LiczbyKtorychRejestratorNiePiszeToNieRejestrator) {
    // legend: the memory line; whether a recorder may have written it
    const struct {
        // Pairs on both sides of the limits: 16000 of 16000 is a full memory and passes, 16001
        // does not; 0 of 0 passes, 1 of 0 does not. The character after the comma is not checked,
        // so "99999,x99999" passes. The short "02" is read as 2 of 2.
        const char* Linia;
        bool Rejestrator;
    } tabela[] = {
        {"00123, 16000", true},
        {"02", true},
        {"16000, 16000", true},
        {"99999,x99999", true},
        {"00000, 00000", true},
        {"999999, 16000", false},
        {"16001, 16000", false},
        {"00001, 00000", false},
        {"99999,x00000", false},
        {"1e308, 16000", false},
        {"-0001, 16000", false},
        {"00123, 1e308", false},
        {"abcde, 16000", false},
        {" 0123, 16000", false},
        {"00123,", false},
        {"+0001, 00002", false},
        {"", false},
    };
    for (const auto& c : tabela) {
        s.Okno.Komunikaty.clear();
        // A known old value, so that the check further down can tell that a refused line did not
        // overwrite the count.
        s.K().Rejestrator.PamiecZajeta = "0";
        // A row begins in whatever state the previous one ended, waiting for the interval or
        // refused, so this also shows that the connect command starts over from both.
        s.Logika.PolaczMnClick();
        Pytanie();
        Odbierz("RTX\r\n");
        Pytanie();
        Odbierz(std::string(c.Linia) + "\r\n");
        if (c.Rejestrator) {
            EXPECT_EQ(Stan(), StanLacza::ZapytanieOkresu) << c.Linia;
            EXPECT_TRUE(s.Okno.Komunikaty.empty()) << c.Linia;
            continue;
        }
        ASSERT_EQ(s.Okno.Komunikaty.size(), 1u) << c.Linia;
        EXPECT_EQ(s.Okno.Komunikaty[0].Tekst, NieJestPodlaczony) << c.Linia;
        EXPECT_EQ(s.Okno.Panele[0], "Brak połączenia!") << c.Linia;
        // The state stays at the first query rather than idle, exactly as after no answer at all;
        // the closed port and the released cursor are what mark the attempt as over.
        EXPECT_EQ(Stan(), StanLacza::PierwszeZapytanie) << c.Linia;
        EXPECT_FALSE(s.Port.Otwarty()) << c.Linia;
        EXPECT_FALSE(s.K().Rejestrator.Polaczony) << c.Linia;
        EXPECT_FALSE(s.Okno.Zajety) << c.Linia;
        EXPECT_EQ(s.K().Rejestrator.PamiecZajeta, "0") << c.Linia;
        EXPECT_TRUE(s.Okno.Polecenie(Polecenie::WczytajDane, false)) << c.Linia;
        EXPECT_TRUE(s.Okno.Polecenie(Polecenie::KasujPamiec, false)) << c.Linia;
        EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Polacz, true)) << c.Linia;
        EXPECT_FALSE(s.TimerPytanie().Dziala) << c.Linia;
    }
}

TEST_F(Lacze, BrakOdpowiedziNaPierwszeZapytanie) {
    s.Logika.PolaczMnClick();
    Pytanie();
    // A foreign file name, to show that the failed connection points the route back to the
    // download file in the program's directory.
    s.K().Trasa.PlikDanych = "inny.trs";
    s.Okno.Etykiety[Etykieta::SrZasLbl] = "600 km"; // the range label is left alone
    Odpal(s.TimerPolacz(), &LogikaGlowna::TimerPolaczTimer);
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    EXPECT_EQ(s.Okno.Komunikaty[0].Tytul, "Uwaga!");
    EXPECT_EQ(s.Okno.Komunikaty[0].Tekst, NieJestPodlaczony);
    EXPECT_EQ(s.Okno.Komunikaty[0].Ikona_, Ikona::Ostrzezenie);
    EXPECT_EQ(s.Okno.Panele[0], "Brak połączenia!");
    EXPECT_EQ(s.Okno.Panele[2], "");
    EXPECT_EQ(Stan(), StanLacza::PierwszeZapytanie);
    EXPECT_FALSE(s.Port.Otwarty());
    EXPECT_FALSE(s.TimerPolacz().Dziala);
    EXPECT_FALSE(s.Okno.Zajety);
    EXPECT_EQ(s.Okno.Sygnaly, 1);
    for (auto p : {Polecenie::Ustawienia, Polecenie::Polacz, Polecenie::OtworzTrase})
        EXPECT_TRUE(s.Okno.Polecenie(p, true));
    for (auto p : {Polecenie::ZapiszTrase, Polecenie::ZapiszTraseJako, Polecenie::WczytajDane,
                   Polecenie::Szukaj})
        EXPECT_TRUE(s.Okno.Polecenie(p, false));
    EXPECT_EQ(s.Okno.Etykiety[Etykieta::SrZasLbl], "600 km");
    EXPECT_EQ(s.Okno.Etykiety[Etykieta::CzasIntrLbl], "");
    EXPECT_EQ(s.K().Trasa.PlikDanych, katalog.Plik("dane.tmp"));
    EXPECT_EQ(s.K().Trasa.NazwaTrasy, katalog.Plik("dane.tmp"));
}

// The reasons for which a port counts as unavailable: it does not open, or it opens but refuses
// DTR. Both must end in the same message.
struct Niedostepny {
    const char* Opis;
    int Port;
    bool OtwarcieDziala;
    bool DtrDziala;
};
// Its name, so that the case is named the same in every run.
void PrintTo(const Niedostepny& p, std::ostream* o) {
    *o << p.Opis;
}

class PortNiedostepny : public Lacze, public ::testing::WithParamInterface<Niedostepny> {};

TEST_P(PortNiedostepny, KomunikatZNumeremPortu) {
    const Niedostepny& p = GetParam();
    s.Ini.Wartosci[{"Polaczenie", "Port"}] = "COM" + std::to_string(p.Port);
    // The fake's list is indexed by the COM number itself, with entry 0 unused, while the settings
    // count from zero: COM3 is entry 3 here and entry 2 in the check below.
    s.Port.Dostepny = {false, true, true, true, true};
    s.Port.Dostepny[static_cast<std::size_t>(p.Port)] = p.OtwarcieDziala;
    s.Port.DtrDziala = p.DtrDziala;
    s.Logika.PolaczMnClick();
    EXPECT_FALSE(s.K().Ustaw.PortDostepny[static_cast<std::size_t>(p.Port - 1)]);
    EXPECT_TRUE(s.Okno.Komunikaty.empty()) << "the probe and the first opening show nothing";
    // The message waits for the query timer. Until it fires an unavailable port is only noted in
    // the settings, so the user is told once and not by every attempt to open it.
    Pytanie();
    const std::string n = std::to_string(p.Port);
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    EXPECT_EQ(s.Okno.Komunikaty[0].Tytul, "Uwaga!");
    EXPECT_EQ(s.Okno.Komunikaty[0].Tekst,
              "Port COM" + n +
                  " jest aktualnie niedostępny!\n\nZamknij aplikacje korzystające "
                  "z portu COM" +
                  n + " i spróbuj ponownie.");
    EXPECT_EQ(s.Okno.Panele[0], "Brak połączenia!");
    // Unlike a recorder that does not answer, a port that cannot be opened leaves the state idle,
    // and no query has been written.
    EXPECT_EQ(Stan(), StanLacza::Bezczynny);
    EXPECT_FALSE(s.Port.Otwarty());
    EXPECT_FALSE(s.Okno.Zajety);
    EXPECT_EQ(s.Okno.Sygnaly, 1);
    EXPECT_EQ(Wyslane(), "");
    for (auto p2 : {Polecenie::Ustawienia, Polecenie::Polacz, Polecenie::OtworzTrase})
        EXPECT_TRUE(s.Okno.Polecenie(p2, true));
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Szukaj, false));
    EXPECT_FALSE(s.TimerPolacz().Dziala);
}

INSTANTIATE_TEST_SUITE_P(Przyczyny, PortNiedostepny,
                         ::testing::Values(Niedostepny{"COM1 missing", 1, false, true},
                                           Niedostepny{"COM2 held by another program", 2, false,
                                                       true},
                                           Niedostepny{"COM3 refuses DTR", 3, true, false}),
                         [](const auto& info) { return "P" + std::to_string(info.index); });

TEST_F(Lacze, NoweZadaniePolaczeniaKonczyPolaczenie) {
    Polacz();
    s.Port.Dostepny[1] = false; // COM1 gone before the next connect command
    s.Logika.PolaczMnClick();
    // The old connection ends with the command itself, before it is known whether the new one
    // succeeds.
    EXPECT_FALSE(s.K().Rejestrator.Polaczony);
    Pytanie();
    EXPECT_EQ(s.Okno.Panele[0], "Brak połączenia!");
    s.Logika.UstawieniaMnClick(); // not connected: no interval command
    EXPECT_EQ(Stan(), StanLacza::Bezczynny);
    EXPECT_FALSE(s.TimerPytanie().Dziala);
}

TEST_F(Lacze, SondaWylaczaBrakujacyCom3) {
    s.Port.Dostepny = {false, true, true, false, true};
    s.Logika.PolaczMnClick();
    EXPECT_EQ(s.K().Ustaw.PortDostepny, (std::array<bool, 4>{{true, true, false, true}}));
}

TEST_F(Lacze, MaleLiteryWPorcieZostawiajaPortZSondy) {
    s.Ini.Wartosci[{"Polaczenie", "Port"}] = "com2";
    s.Logika.PolaczMnClick();
    // The setting is matched with its case, so "com2" selects nothing and the port keeps the
    // number the probe tried last, COM4.
    EXPECT_EQ(s.Port.Numer(), 4);
    Pytanie();
    EXPECT_EQ(Stan(), StanLacza::PierwszeZapytanie);
}

TEST_F(Lacze, PonowneOtwarcieRejestrujeWyzwalaczeRaz) {
    Polacz();
    Polacz();
    EXPECT_EQ(s.K().Rejestrator.Stan, StanLacza::Bezczynny);
    // Checked through behaviour: one "\r\n" gives one line, so the state moves one step.
    s.Logika.PolaczMnClick();
    Pytanie();
    Odbierz("x\r\n");
    EXPECT_EQ(Stan(), StanLacza::ZapytaniePamieci);
}

TEST_F(Lacze, BrakDrugiejOdpowiedziPozwalaZaczacOdNowa) {
    s.Logika.PolaczMnClick();
    Pytanie();
    Odbierz("\r\n"); // a reply of only CR LF counts as the first answer
    Pytanie();
    // No reply to the second query ends nothing by itself: the state and the busy cursor stay. The
    // way out is the connect command, switched on again by the first answer.
    EXPECT_EQ(Stan(), StanLacza::ZapytaniePamieci);
    EXPECT_TRUE(s.Okno.Zajety);
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Polacz, true));
    EXPECT_FALSE(s.TimerPytanie().Dziala);
    s.Logika.PolaczMnClick();
    EXPECT_EQ(Stan(), StanLacza::ZadaniePolaczenia);
    Pytanie();
    // Two queries of the abandoned attempt and the first of the new one.
    EXPECT_EQ(Wyslane(), "?M?M?M");
}

// Replies that the table says nothing about leave everything as it was.
TEST_F(Lacze, OdpowiedziBezZnaczeniaWStanie) {
    Polacz();
    // The pairs left out have a meaning: a finished line is an answer in the three query states,
    // and "OK" confirms a new interval.
    const std::pair<StanLacza, const char*> tabela[] = {
        {StanLacza::NowyOkres, "\r\n"},           {StanLacza::Kasowanie, "\r\n"},
        {StanLacza::Bezczynny, "\r\n"},           {StanLacza::ZadaniePolaczenia, "\r\n"},
        {StanLacza::Bezczynny, "\nOK\r"},         {StanLacza::PierwszeZapytanie, "\nOK\r"},
        {StanLacza::ZapytaniePamieci, "\nOK\r"},  {StanLacza::ZapytanieOkresu, "\nOK\r"},
        {StanLacza::ZadaniePolaczenia, "\nOK\r"},
    };
    for (const auto& [stan, bajty] : tabela) {
        s.K().Rejestrator.Stan.Przejdz(stan);
        // Copies taken before the bytes arrive; references would compare the window with itself.
        const auto dostepnosc = s.Okno.Dostepnosc;
        const auto panele = s.Okno.Panele;
        Odbierz(std::string(bajty) + "\x01");
        EXPECT_EQ(Stan(), stan) << static_cast<int>(stan);
        EXPECT_EQ(s.Okno.Dostepnosc, dostepnosc) << static_cast<int>(stan);
        EXPECT_EQ(s.Okno.Panele, panele);
        EXPECT_EQ(Wyslane(), "");
    }
    EXPECT_TRUE(s.Okno.Komunikaty.empty());
}

TEST_F(Lacze, ErrorWKazdymStanieZrywaLacze) {
    for (StanLacza stan : {StanLacza::PierwszeZapytanie, StanLacza::NowyOkres, StanLacza::Kasowanie,
                           StanLacza::ZapytaniePamieci, StanLacza::ZapytanieOkresu,
                           StanLacza::Bezczynny, StanLacza::ZadaniePolaczenia}) {
        // Connects anew for each state, because the "ERROR" of the round before closed the port
        // and emptied the window.
        Polacz();
        s.K().Rejestrator.Stan.Przejdz(stan);
        // The cursor and the no-answer timer are set by hand, since not every state would have
        // them on, and the break must clear both in each case.
        s.Okno.Zajety = true;
        s.TimerPolacz().Start();
        const int sygnaly = s.Okno.Sygnaly;
        Odbierz("ERROR");
        SCOPED_TRACE(static_cast<int>(stan));
        OczekujPoZerwaniu();
        EXPECT_FALSE(s.TimerPolacz().Dziala);
        EXPECT_EQ(s.Okno.Sygnaly, sygnaly + 1);
    }
}

TEST_F(Lacze, ErrorTuzPoLiniiOkresuNieWypelniaPanelu) {
    s.Logika.PolaczMnClick();
    Pytanie();
    Odbierz("\r\n");
    Pytanie();
    Odbierz("00123, 16000\r\n");
    Pytanie();
    // Line and "ERROR" come in one read. The line has already started the display timer, so the
    // break has to stop it, or it would fill the emptied panel afterwards.
    Odbierz("6\r\nERROR");
    EXPECT_FALSE(s.TimerWyswietl().Dziala);
    OczekujPoZerwaniu();
}

TEST_F(Lacze, NowyOkresPoPotwierdzeniuUstawien) {
    Polacz();
    dialog.Uzytkownik = [](Ustawienia& u) {
        // Entry 9 of the list is five minutes. The code counts tens of seconds, so 300 s are sent
        // as "#P30", and the range becomes 16000 positions of 5 km, that is 80000 km.
        u.CzasInterwal = 9; // "co 5 min."
        u.Offset = OffsetUTC::ZGodzin(2);
        return true;
    };
    s.Logika.UstawieniaMnClick();
    EXPECT_EQ(Stan(), StanLacza::NowyOkres);
    EXPECT_EQ(s.Okno.Panele[2], "UTC: +2 godziny");
    Pytanie();
    EXPECT_EQ(Wyslane(), "#P30\r");
    // Sending is not enough: the state waits for the recorder's "OK", and letters in front of that
    // reply are ignored.
    EXPECT_EQ(Stan(), StanLacza::NowyOkres);
    EXPECT_FALSE(s.TimerPytanie().Dziala);
    Odbierz("junk\nOK\r");
    EXPECT_EQ(Stan(), StanLacza::Bezczynny);
    EXPECT_EQ(s.K().Rejestrator.KodOkresu, "30");
    // Emptied when "OK" was handled; the trigger's own letters arrive after that.
    EXPECT_EQ(s.K().Rejestrator.BuforOdpowiedzi, "OK");
    EXPECT_TRUE(s.PasStanuTimer().Dziala);
    EXPECT_EQ(s.Okno.Etykiety[Etykieta::CzasIntrLbl], "5 min.");
    EXPECT_EQ(s.Okno.Etykiety[Etykieta::SrOkresRejLbl], "co 5 km");
    EXPECT_EQ(s.Okno.Etykiety[Etykieta::SrZasLbl], "80000 km");
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::WczytajDane, true));
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Szukaj, false)) << "no route loaded";
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Raport, false));

    // With a route loaded search and statistics stay on.
    s.K().Trasa.BrakTrasy = false;
    s.K().Trasa.IloscPozycji = 2;
    s.K().Trasa.RaportWidoku = true;
    s.Logika.UstawieniaMnClick();
    Pytanie();
    Odbierz("\nOK\r");
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Szukaj, true));
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Raport, true));
}

// While connected the dialog starts from the recorder's own interval, whatever the file says,
// so that OK without a change of interval repeats it; a code off the list selects nothing and
// OK repeats the code as received.
struct OkresWDialogu {
    const char* Nazwa;
    const char* KodRejestratora;
    const char* OkresWPliku;
    // Position in the dialog's list, where -1 means that nothing is selected.
    int Pokazany;
    const char* Wyslany;
};
void PrintTo(const OkresWDialogu& p, std::ostream* o) {
    *o << p.Nazwa;
}

class OkresRejestratora : public Lacze, public ::testing::WithParamInterface<OkresWDialogu> {};

TEST_P(OkresRejestratora, OkBezZmianyPowtarzaOkresRejestratora) {
    const OkresWDialogu& p = GetParam();
    Polacz("00123, 16000", p.KodRejestratora);
    s.Ini.Wartosci[{"Rejestrator", "CzasInterwal"}] = p.OkresWPliku;
    dialog.Uzytkownik = [](Ustawienia& u) {
        u.CenaPaliwa = "6.10"; // only the fuel price changes
        return true;
    };
    s.Logika.UstawieniaMnClick();
    EXPECT_EQ(dialog.Pokazane.CzasInterwal, p.Pokazany);
    Pytanie();
    EXPECT_EQ(Wyslane(), p.Wyslany);
}

// Code 6 is entry 5 and code 12 is entry 6. The zero of "012" is dropped when it is sent back, 7
// matches no entry but is repeated, and the 25 in the file has no influence.
INSTANTIATE_TEST_SUITE_P(
    Tabela, OkresRejestratora,
    ::testing::Values(OkresWDialogu{"minuta_w_rejestratorze_20s_w_pliku", "6", "1", 5, "#P6\r"},
                      OkresWDialogu{"zera_na_poczatku", "012", "0", 6, "#P12\r"},
                      OkresWDialogu{"kod_spoza_listy", "7", "1", -1, "#P7\r"},
                      OkresWDialogu{"okres_w_pliku_spoza_listy", "6", "25", 5, "#P6\r"}),
    [](const auto& i) { return std::string(i.param.Nazwa); });

TEST_F(Lacze, AnulowanieZostawiaOkresZPliku) {
    Polacz();
    s.Ini.Wartosci[{"Rejestrator", "CzasInterwal"}] = "1";
    dialog.Uzytkownik = [](Ustawienia&) { return false; };
    s.Logika.UstawieniaMnClick();
    EXPECT_EQ(dialog.Pokazane.CzasInterwal, 5);
    // The recorder's interval was lent to the dialog only. After Cancel the settings hold the
    // file's value again, and no command is sent.
    EXPECT_EQ(s.K().Ustaw.CzasInterwal, 1);
    EXPECT_EQ(s.Ini.CzytajTekst("Rejestrator", "CzasInterwal", ""), "1");
    EXPECT_EQ(Stan(), StanLacza::Bezczynny);
    EXPECT_EQ(Wyslane(), "");
}

TEST_F(Lacze, ErrorNaNowyOkresZrywaLacze) {
    Polacz();
    s.Logika.UstawieniaMnClick();
    Pytanie();
    Odbierz("ERROR");
    OczekujPoZerwaniu();
}

TEST_F(Lacze, TimerPytaniaWInnymStanieNicNieRobi) {
    Polacz();
    s.Logika.UstawieniaMnClick();
    Odbierz("ERROR"); // before the query timer fired
    Pytanie();
    EXPECT_EQ(Wyslane(), "");
    EXPECT_TRUE(s.TimerPytanie().Dziala) << "left running until a later state stops it";
}

TEST_F(Lacze, UtrataUrzadzenia) {
    Polacz();
    // The port is closed before the event, as the device is already gone. The panel then says
    // there is no connection, where "ERROR" leaves it empty.
    s.Port.Zamknij();
    s.Logika.ComPortUtracony();
    EXPECT_EQ(Stan(), StanLacza::Bezczynny);
    EXPECT_FALSE(s.K().Rejestrator.Polaczony);
    EXPECT_EQ(s.Okno.Panele[0], "Brak połączenia!");
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::WczytajDane, false));
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Polacz, true));
    EXPECT_EQ(s.Okno.Sygnaly, 1);

    // Waiting for the first answer: the no-answer timer reports it, nothing else happens.
    s.Logika.PolaczMnClick();
    Pytanie();
    s.Logika.ComPortUtracony();
    EXPECT_EQ(Stan(), StanLacza::PierwszeZapytanie);
    EXPECT_TRUE(s.TimerPolacz().Dziala);

    // Idle and not connected: nothing to drop.
    s.K().Rejestrator.Stan.Przejdz(StanLacza::Bezczynny);
    const int sygnaly = s.Okno.Sygnaly;
    s.Logika.ComPortUtracony();
    EXPECT_EQ(s.Okno.Sygnaly, sygnaly);
}

TEST_F(Lacze, KrotkaLiniaPamieciDajeKrotszeTeksty) {
    Polacz("02", "abc");
    EXPECT_EQ(s.K().Rejestrator.PamiecZajeta, "02");
    EXPECT_EQ(s.K().Rejestrator.PamiecPojemnosc, "2");
    // An interval that is not a number counts as zero, which gives zero seconds and a range of
    // zero.
    EXPECT_EQ(s.Okno.Etykiety[Etykieta::CzasIntrLbl], "0 sekund");
    EXPECT_EQ(s.Okno.Etykiety[Etykieta::SrZasLbl], "0 km");
}

TEST_F(Lacze, NieskonczonaLiniaNieZatrzymujeProgramu) {
    s.Logika.PolaczMnClick();
    Pytanie();
    const std::string duzo(100000, 'x');
    // A million bytes without a line end. The buffer must neither grow with them nor miss the CR
    // LF that comes at last: it still counts as the first answer and empties the buffer.
    for (int i = 0; i < 10; ++i)
        Odbierz(duzo);
    // Only the start of a line is kept: no reply of a recorder is longer.
    EXPECT_EQ(s.K().Rejestrator.BuforOdpowiedzi.size(), NajdluzszaLinia);
    EXPECT_LE(s.K().Rejestrator.BuforOdpowiedzi.capacity(), 2 * NajdluzszaLinia);
    Odbierz("\r\n");
    EXPECT_EQ(Stan(), StanLacza::ZapytaniePamieci);
    EXPECT_EQ(s.K().Rejestrator.BuforOdpowiedzi, "");
}

} // namespace
} // namespace trasograf::testy
