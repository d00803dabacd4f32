// The download report: its counts against a recorder played by the test (damaged blocks,
// silences, speeds out of range, unreadable records), how each download ended, the window
// command and the log in the working folder.

#include "OdczytTestowy.h"
#include "app/RaportOdczytu.h"
#include "app/interfejsy/IOknoRaportuOdczytu.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace trasograf::testy {
namespace {

// Stands in for the report window and keeps every report handed to it. The number of stored
// entries tells a command that showed nothing from one that showed a report, and the last entry is
// what the tests compare.
class FakeOknoRaportuOdczytu : public IOknoRaportuOdczytu {
public:
    std::vector<RaportOdczytu> Pokazane;
    void Pokaz(const RaportOdczytu& r) override { Pokazane.push_back(r); }
};

// The test clock counts in days, so one second is 1/86400 of its unit; steps given as 4.5 *
// Sekunda come out as seconds in the report.
constexpr double Sekunda = 1.0 / 86400.0;

// Adds the report window to the download fixture. A test drives a download with Start, Podaj and
// the timeout timer, then reads the outcome through the menu command with Raport() or from the log
// with Dziennik().
class RaportTestowy : public OdczytTestowy {
protected:
    // okno is declared below but is already constructed when this body runs, so its address can be
    // handed over here. Capacity and period code feed the forecast: after 100 positions, (16000 -
    // 100) * 10 s = 159000 s, about 44 hours.
    RaportTestowy() {
        s.K().Okna.RaportOdczytu = &okno;
        auto& r = s.K().Rejestrator;
        r.PamiecPojemnosc = "16000";
        r.KodOkresu = "1";
    }
    // The report as the menu command shows it.
    RaportOdczytu Raport() {
        // Clearing first makes the size check below count this one click only, also when a test
        // asks for the report several times.
        okno.Pokazane.clear();
        s.Logika.RaportOdczytuMnClick();
        EXPECT_EQ(okno.Pokazane.size(), 1u);
        // EXPECT does not stop the test, and ASSERT cannot be used in a function that returns a
        // value, so an empty list must be caught here before back() is called.
        return okno.Pokazane.empty() ? RaportOdczytu{} : okno.Pokazane.back();
    }
    // The whole log as one string; a log that does not exist yet reads as empty.
    std::string Dziennik() {
        std::ifstream f(katalog.Plik("odczyty.log"));
        return {std::istreambuf_iterator<char>(f), {}};
    }
    bool MenuRaportu() { return s.Okno.Wlaczona(Kontrolka::RaportOdczytuMn); }

    FakeOknoRaportuOdczytu okno;
};

// 100 positions in 7 blocks. Two records at 150 knots, one whose date is no date past
// midnight, the third block damaged once, a silence inside the fifth.
TEST_F(RaportTestowy, LicznikiOdczytuZUsterkami) {
    // With no download behind it the command is disabled, and calling its handler directly must
    // still show nothing.
    EXPECT_FALSE(MenuRaportu()) << "no download yet";
    s.Logika.RaportOdczytuMnClick();
    EXPECT_TRUE(okno.Pokazane.empty());
    // Day 45000 is 15/03/2023 and the half is noon. The clock moves on before the last block, yet
    // the report gives 12:00:00, so its date is the start of the download.
    s.Zegar.Chwila = 45000.5;
    Start(100);
    EXPECT_FALSE(MenuRaportu()) << "not while a download runs";
    auto rekordy = std::vector<RekordSurowy>();
    for (std::uint32_t i = 0; i < 100; ++i)
        rekordy.push_back(RekordJazdy(i));
    // Records 20 and 21 travel in the second block and record 40 in the third, as a block holds
    // 16. The third is also the block sent damaged first, so record 40 arrives twice but may be
    // counted as unreadable only once.
    rekordy[20][12] = rekordy[21][12] = 150;
    rekordy[40][0] = 23, rekordy[40][13] = 31, rekordy[40][14] = 2;
    const auto bloki = Bloki(100, [&](std::uint32_t i) { return rekordy[i]; });
    std::uint64_t bajty = 0;
    // Counts each byte put on the line, including the damaged copy and the cut-off piece, since
    // the report's received bytes cover these as well.
    const auto podaj = [&](const std::string& b) {
        bajty += b.size();
        Podaj(b);
    };
    for (std::size_t i = 0; i < bloki.size(); ++i) {
        if (i == 2) {
            std::string zly = bloki[i];
            // Changing the last byte alone is enough for the block to be refused; the intact copy
            // follows below as the repeat.
            zly.back() = static_cast<char>(zly.back() + 1);
            podaj(zly);
        }
        if (i == 4) {
            // Only the first 100 bytes come before the timeout. The full block is then sent from
            // its beginning, so the piece must be dropped and not joined to it.
            podaj(bloki[i].substr(0, 100));
            s.Logika.DataTimeOutTmrTimer();
        }
        // The only time that passes in this download, hence the 4.5 s in the report.
        if (i == bloki.size() - 1)
            s.Zegar.Chwila += 4.5 * Sekunda;
        podaj(bloki[i]);
    }
    ASSERT_FALSE(Trwa());
    // One letter per answer: blocks one and two accepted, the third refused then accepted, the
    // fourth accepted, the fifth asked for again after the silence then accepted, and the last two
    // accepted.
    EXPECT_EQ(Odpowiedzi(), "AANAANAAA");
    EXPECT_TRUE(MenuRaportu());
    const RaportOdczytu r = Raport();
    EXPECT_EQ(r.Zakonczenie, KoniecOdczytu::Kompletny);
    EXPECT_EQ(r.Zapowiedziane, 100u);
    EXPECT_EQ(r.Odebrane, 100u);
    // 100 received less 2 for speed and 1 unreadable leaves 97; the next check holds the same
    // figure against the route file itself.
    EXPECT_EQ(r.Zapisane, 97u);
    EXPECT_EQ(r.Zapisane, Plik().size());
    EXPECT_EQ(r.OdrzuconePredkosc, 2u);
    EXPECT_EQ(r.OdrzuconeNieczytelne, 1u);
    EXPECT_EQ(r.BlokiPrzyjete, 7u);
    EXPECT_EQ(r.BlokiOdrzucone, 1u);
    EXPECT_EQ(r.Cisze, 1);
    EXPECT_EQ(r.PonowneOtwarcia, 1);
    EXPECT_EQ(r.BajtyOdebrane, bajty);
    EXPECT_EQ(r.BajtyWyslane,
              s.Port.Wyslane.size()); // "#M", 8 block answers and the NAK after the silence
    EXPECT_EQ(r.Port, 2);
    // 99% full of 16000 at 10 s: the memory's forecast.
    EXPECT_EQ(r.Prognoza, "Pamięć zapełni się po ok. 44 godz. jazdy");

    const std::vector<WierszRaportu> wiersze = WierszeRaportu(r);
    std::vector<std::string> teksty;
    for (const auto& w : wiersze)
        teksty.push_back(w.Opis + " " + w.Wartosc);
    // The line time covers both directions: the bytes received plus the 11 sent, which are the 2
    // of "#M" and 9 answers.
    const std::string czasLacza = [&] {
        char b[16];
        std::snprintf(b, sizeof b, "%.1f", CzasLacza(bajty + 11));
        return std::string(b);
    }();
    // The order of the rows is checked too. One refused block and one silence together cost a
    // single retry here, so 14 of 15 remain.
    EXPECT_EQ(teksty, (std::vector<std::string>{
                          "Data odczytu: 15/03/2023 12:00:00",
                          "Port: COM2",
                          "Zakończenie: kompletny",
                          "Pozycje zapowiedziane: 100",
                          "Pozycje odebrane: 100",
                          "Pozycje zapisane: 97",
                          "Odrzucone, prędkość poza zakresem: 2",
                          "Odrzucone, rekord nieczytelny: 1",
                          "Bloki przyjęte: 7",
                          "Bloki odrzucone (błędna suma): 1",
                          "Cisze na łączu: 1",
                          "Ponowne otwarcia portu: 1",
                          "Pozostałe ponowienia: 14 z 15",
                          "Bajty odebrane / wysłane: " + std::to_string(bajty) + " / 11",
                          "Czas odczytu: 4.5 s (czas łącza " + czasLacza + " s)",
                          "Prognoza pamięci: Pamięć zapełni się po ok. 44 godz. jazdy",
                      }));
    // The log holds the same text as the report and nothing else, as this is the first download in
    // the folder.
    EXPECT_EQ(Dziennik(), TekstRaportu(r));
    EXPECT_EQ(Dziennik().rfind("Odczyt danych 15/03/2023 12:00:00\n  Port: COM2\n", 0), 0u);
}

// How each download ended, as the report names it.
TEST_F(RaportTestowy, ZakonczenieKazdegoRodzaju) {
    const auto bloki = BlokiJazdy(100);
    // Przebieg plays the recorder or the user from just after Start until the download is over;
    // the other fields are what the report must then say.
    struct Przypadek {
        const char* Opis;
        std::function<void()> Przebieg;
        KoniecOdczytu Koniec;
        std::uint32_t Odebrane;
        int Cisze;
    };
    const Przypadek tabela[] = {
        {"rejestrator milknie",
         [&] {
             Podaj(bloki[0]);
             // The first 15 silences are answered with a retry and the 16th ends the download, so
             // all 16 are counted.
             for (int i = 0; i < 16; ++i)
                 s.Logika.DataTimeOutTmrTimer();
         },
         KoniecOdczytu::BrakOdpowiedzi, 16, 16},
        {"ERROR między blokami",
         [&] {
             Podaj(bloki[0]);
             Podaj(bloki[1]);
             Podaj("ERROR");
             // The timeout only closes a download already known to have failed; it is not counted
             // as a silence, so Cisze stays 0.
             s.Logika.DataTimeOutTmrTimer();
         },
         KoniecOdczytu::BladRejestratora, 32, 0},
        // Given up after 16 refusals in a row, the last one answered by nothing.
        {"blok odrzucany bez końca",
         [&] {
             Podaj(bloki[0]);
             std::string zly = bloki[1];
             zly.back() = static_cast<char>(zly.back() + 1);
             for (int i = 0; i < 16; ++i)
                 Podaj(zly);
         },
         KoniecOdczytu::DaneUszkodzone, 16, 0},
        {"przerwany przez użytkownika",
         [&] {
             Podaj(bloki[0]);
             s.Logika.PrzerwijOdczytMnClick();
         },
         KoniecOdczytu::Przerwany, 16, 0},
        {"OK przed czasem",
         [&] {
             Podaj(bloki[0]);
             // The closing OK comes after 16 of the 100 announced positions, so the end is
             // reported as early and not as complete.
             Podaj("\nOK\r");
             s.Logika.DataTimeOutTmrTimer();
         },
         KoniecOdczytu::PrzedCzasem, 16, 0},
    };
    for (const Przypadek& p : tabela) {
        s.Okno.Komunikaty.clear();
        // The port keeps what was sent by all the downloads of this test, so each case is measured
        // from its own starting point.
        const std::size_t wyslanePrzed = s.Port.Wyslane.size();
        Start(100);
        p.Przebieg();
        ASSERT_FALSE(Trwa()) << p.Opis;
        const RaportOdczytu r = Raport();
        EXPECT_EQ(r.Zakonczenie, p.Koniec) << p.Opis;
        EXPECT_EQ(r.BajtyWyslane, s.Port.Wyslane.size() - wyslanePrzed) << p.Opis;
        EXPECT_EQ(r.Odebrane, p.Odebrane) << p.Opis;
        // An incomplete download still keeps the records it received, and the report must agree
        // with the file.
        EXPECT_EQ(r.Zapisane, Plik().size()) << p.Opis;
        EXPECT_EQ(r.Cisze, p.Cisze) << p.Opis;
        EXPECT_TRUE(MenuRaportu()) << p.Opis << ": most needed after an incomplete one";
    }
    // Row 2 is the way the download ended, here for the last case of the table.
    EXPECT_EQ(WierszeRaportu(Raport())[2].Wartosc,
              "niekompletny: rejestrator zakończył przesyłanie przed czasem");
    // One block per download in the log, the newest last.
    const std::string d = Dziennik();
    std::size_t bloki_dziennika = 0;
    for (std::size_t p = d.find("Odczyt danych "); p != std::string::npos;
         p = d.find("Odczyt danych ", p + 1))
        ++bloki_dziennika;
    EXPECT_EQ(bloki_dziennika, 5u);
    EXPECT_NE(d.find("Zakończenie: niekompletny: rejestrator przestał odpowiadać"),
              std::string::npos);
    EXPECT_NE(d.find("Zakończenie: niekompletny: rejestrator zgłosił błąd (ERROR)"),
              std::string::npos);
    EXPECT_NE(d.find("Zakończenie: niekompletny: dane wciąż docierały uszkodzone"),
              std::string::npos);
    // Comes from a case that used up its retries before giving up.
    EXPECT_NE(d.find("Pozostałe ponowienia: 0 z 15"), std::string::npos);
}

// A message box shown while the download runs stays open as long as the user leaves it: that
// time is not the download's.
TEST_F(RaportTestowy, CzasOdczytuBezOtwartegoKomunikatu) {
    const auto bloki = BlokiJazdy(100);
    std::string zly = bloki[0];
    zly.back() = static_cast<char>(zly.back() + 1);
    // legend: what the recorder does each second until the download gives up with a message
    const struct {
        const char* Opis;
        std::function<void()> Krok;
    } tabela[] = {
        {"milczy", [&] { s.Logika.DataTimeOutTmrTimer(); }},
        {"wysyla uszkodzony blok", [&] { Podaj(zly); }},
    };
    for (const auto& c : tabela) {
        s.Okno.Komunikaty.clear();
        Start(100);
        // Runs while a message box is open and lets ten minutes pass. If that time were counted,
        // the report would say 616 s and not 16.
        s.Okno.PodczasKomunikatu = [&] { s.Zegar.Chwila += 600 * Sekunda; };
        int kroki = 0;
        // The limit of 20 steps keeps the test from hanging should the download never give up; 16
        // is the expected count.
        while (Trwa() && kroki < 20) {
            s.Zegar.Chwila += Sekunda;
            c.Krok();
            ++kroki;
        }
        s.Okno.PodczasKomunikatu = nullptr;
        ASSERT_FALSE(Trwa()) << c.Opis;
        ASSERT_EQ(s.Okno.Komunikaty.size(), 1u) << c.Opis;
        EXPECT_EQ(kroki, 16) << c.Opis;
        std::string czas;
        for (const WierszRaportu& w : WierszeRaportu(Raport()))
            if (w.Opis == "Czas odczytu:")
                czas = w.Wartosc;
        // Only the start is compared, as the line time in the brackets depends on the bytes of
        // each case.
        EXPECT_EQ(czas.rfind("16.0 s (", 0), 0u) << c.Opis << ": " << czas;
    }
}

// A log that cannot be written leaves the download and its report as they are.
TEST_F(RaportTestowy, NiezapisanyDziennikNieZakloca) {
    // A folder with the log's name makes the file impossible to open for writing.
    std::filesystem::create_directory(katalog.Plik("odczyty.log"));
    Start(5);
    Podaj(BlokiJazdy(5)[0]);
    ASSERT_FALSE(Trwa());
    EXPECT_TRUE(s.Okno.Komunikaty.empty());
    EXPECT_EQ(s.Okno.Panele[PanelKomunikatu], "Odczyt danych zakończony");
    EXPECT_EQ(Raport().Zapisane, 5u);
    // Confirms that the write did fail, so that the checks above really ran against an unwritable
    // log.
    EXPECT_FALSE(DopiszDoDziennika(katalog.Plik("odczyty.log"), "x"));
}

// At ten bits a byte, 5760 bytes are 57600 bits, one second at 57600 bits per second.
TEST(RaportOdczytu, CzasLaczaDziesiecBitowNaBajt) {
    EXPECT_DOUBLE_EQ(CzasLacza(5760), 1.0);
    EXPECT_DOUBLE_EQ(CzasLacza(0), 0.0);
    RaportOdczytu r;
    r.Port = 1;
    r.Urzadzenie = "/dev/ttyUSB0";
    r.LimitCiszy = 15;
    // The device follows the port number in brackets only when it is known; the download above,
    // without one, gives plain "COM2".
    EXPECT_EQ(WierszeRaportu(r)[1].Wartosc, "COM1 (/dev/ttyUSB0)");
    // A report without a forecast keeps the row and says there are no data.
    EXPECT_EQ(WierszeRaportu(r).back().Wartosc, "brak danych");
}

} // namespace
} // namespace trasograf::testy
