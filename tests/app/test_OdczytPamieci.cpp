// The memory download over the fakes: start, blocks, answers, silences, replies, the end step.

#include "OdczytTestowy.h"

#include <csignal>
#include <filesystem>
#include <random>
#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace trasograf::testy {
namespace {

// Akceptowane shifts the recorder's UTC times by this to get the records a route file should hold,
// so it must equal the offset the download runs with. The literal texts below, such as "UTC: +2
// godziny" and "14:00:00", are written for two hours and do not follow a change here.
const int OFFSET = 2; // hours

TEST_F(OdczytTestowy, StartPrzygotowujeOknoIWysylaPolecenie) {
    Start(100);
    EXPECT_EQ(s.Port.Wyslane, "#M");
    EXPECT_EQ(s.K().Rejestrator.Stan, StanLacza::Odczyt);
    EXPECT_EQ(s.Okno.Panele[1], "Wczytuję dane z rejestratora ...");
    EXPECT_EQ(s.Okno.Panele[2], "UTC: +2 godziny");
    EXPECT_EQ(s.Okno.Panele[3], "");
    EXPECT_TRUE(s.Okno.PostepWidoczny);
    EXPECT_EQ(s.Okno.PostepWartosc, 0);
    EXPECT_EQ(s.Okno.TytulTrasy, "Trasa pojazdu:");
    EXPECT_TRUE(s.Okno.Zajety);
    for (int i = 0; i < LiczbaPolecen; ++i) {
        const auto p = static_cast<Polecenie>(i);
        // While data is coming in, only leaving the program, the info command and stopping the
        // download are on. The loop goes through the whole enum, so a newly added command has to
        // be off here too or be named in this list.
        const bool ma =
            p == Polecenie::Koniec || p == Polecenie::Info || p == Polecenie::PrzerwijOdczyt;
        EXPECT_TRUE(s.Okno.Polecenie(p, ma)) << i;
    }
    EXPECT_TRUE(s.DataTimeOutTmr().Dziala);
    // The route counts as unsaved from the start, before a record has come. An ending that keeps
    // nothing has to clear the mark again.
    EXPECT_TRUE(s.K().Trasa.TrasaNiezapisana);
    // Paging is off while the file is still being written. Each way out of the download has to
    // turn it on again, or the table would stay at its first page.
    EXPECT_FALSE(s.K().Trasa.Doczytywanie);
    EXPECT_TRUE(std::filesystem::exists(katalog.Plik("dane.tmp")));
}

TEST_F(OdczytTestowy, NieUtworzonyPlikNieZaczynaOdczytu) {
    // The working directory does not exist, so dane.tmp cannot be created in it.
    s.K().Trasa.KatalogRoboczy = katalog.Sciezka() + "brak/";
    Start(100);
    // The file is created before the command goes out. In the other order the recorder would
    // already be sending with nowhere to store its data.
    EXPECT_EQ(s.Port.Wyslane, "");
    EXPECT_EQ(s.K().Rejestrator.Stan, StanLacza::Bezczynny);
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    EXPECT_EQ(s.Okno.Komunikaty[0].Tekst, "Błąd dostępu do pliku!\n\n");
    EXPECT_FALSE(s.Okno.Zajety);
}

// The route shown before stays the view: its file, its search result and the table's paging.
TEST_F(OdczytTestowy, NieUtworzonyPlikZostawiaPoprzedniWidok) {
    const std::string trasa = katalog.Plik("wtorek.trs");
    auto& t = s.K().Trasa;
    // The earlier view is set up by hand. The download must not touch these fields until its own
    // file is open, since a failed start has nothing to restore them from.
    t.PlikDanych = trasa;
    t.DaneFiltrowane = true;
    t.Doczytywanie = true;
    s.Okno.UstawPanel(PanelFiltra, "FILTR");
    std::filesystem::create_directory(katalog.Plik("dane.tmp")); // cannot be created as a file
    Start(100);
    EXPECT_EQ(s.Port.Wyslane, "");
    EXPECT_EQ(t.PlikDanych, trasa);
    EXPECT_TRUE(t.DaneFiltrowane);
    EXPECT_TRUE(t.Doczytywanie);
    EXPECT_EQ(s.Okno.Panele[PanelFiltra], "FILTR");
    // The offset text belongs to a running download, so a start that failed leaves the panel
    // empty.
    EXPECT_EQ(s.Okno.Panele[PanelUTC], "");
}

// The download's file gone before the end step: reported, and the window left as after a
// download that stored nothing, with paging and the cursor back.
TEST_F(OdczytTestowy, NieOtwartyPlikPoOdczycieToTrasaBezPozycji) {
    Start(5);
    // On POSIX systems removing an open file takes away only its name. Writing goes on without an
    // error, and the loss shows when the end step opens the file by name.
    std::filesystem::remove(katalog.Plik("dane.tmp"));
    // Five records fit one short block, so this single call completes the download and runs the
    // end step.
    Podaj(BlokiJazdy(5)[0]);
    EXPECT_FALSE(Trwa());
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    // rfind with position 0 tests for a prefix. The rest of the message gives the cause and is
    // left open here.
    EXPECT_EQ(s.Okno.Komunikaty[0].Tekst.rfind("Błąd dostępu do pliku!", 0), 0u);
    const auto& t = s.K().Trasa;
    EXPECT_EQ(t.IloscPozycji, 0);
    EXPECT_TRUE(t.BrakTrasy);
    EXPECT_FALSE(t.TrasaNiezapisana);
    EXPECT_TRUE(t.Doczytywanie);
    EXPECT_FALSE(s.Okno.Zajety);
    for (Polecenie p : {Polecenie::ZapiszTrase, Polecenie::ZapiszTraseJako, Polecenie::Eksport,
                        Polecenie::Szukaj, Polecenie::Raport})
        EXPECT_TRUE(s.Okno.Polecenie(p, false)) << static_cast<int>(p);
    for (Polecenie p : {Polecenie::OtworzTrase, Polecenie::Ustawienia, Polecenie::Polacz})
        EXPECT_TRUE(s.Okno.Polecenie(p, true)) << static_cast<int>(p);
}

// Every record refused (here for want of an offset): the download says so instead of ending
// silently with no route.
TEST_F(OdczytTestowy, OdczytBezPrzyjetychPozycjiMowiOTym) {
    Polaczony(5);
    // A default OffsetUTC holds no offset, so no record's time can be converted and none is
    // accepted, although the block itself arrives whole.
    s.K().Ustaw.Offset = OffsetUTC();
    s.Logika.WczytajDaneMnClick();
    Podaj(BlokiJazdy(5)[0]);
    EXPECT_FALSE(Trwa());
    EXPECT_EQ(s.K().Trasa.IloscPozycji, 0);
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    // The 5 in brackets counts the records received, not those kept, which are none.
    EXPECT_EQ(s.Okno.Komunikaty[0].Tekst,
              "Żadna z odebranych pozycji (5) nie została przyjęta:\nbłędna data, godzina lub "
              "prędkość.\n\nSprawdź offset czasu UTC w ustawieniach i ponów odczyt.");
}

// A download that stores nothing says "Brak połączenia!": the port is closed before its
// message, so that a recorder still sending meets no open port behind the message box.
TEST_F(OdczytTestowy, OdczytBezPozycjiZamykaPortPrzedKomunikatem) {
    // legend: the offset setting (none, so every record is refused), how the download
    // ends with nothing stored, the start of the message shown
    const struct {
        const char* Opis;
        OffsetUTC Offset;
        std::function<void()> Przebieg;
        const char* Komunikat;
    } tabela[] = {
        {"kazda pozycja odrzucona", OffsetUTC(), [&] { Podaj(BlokiJazdy(5)[0]); },
         "Żadna z odebranych pozycji (5)"},
        {"OK przed pierwszym blokiem", OffsetUTC::ZGodzin(2),
         [&] {
             // These bytes could also be the start of a record, so they count as a reply only once
             // the timer reports silence after them.
             Podaj("\nOK\r");
             s.Logika.DataTimeOutTmrTimer();
         },
         "Rejestrator zakończył przesyłanie danych przed czasem."},
    };
    for (const auto& c : tabela) {
        s.Okno.Komunikaty.clear();
        Polaczony(5);
        s.K().Ustaw.Offset = c.Offset;
        s.Logika.WczytajDaneMnClick();
        // Both flags start as true, the value the checks below reject. If no message were shown
        // and the callback never ran, the test would fail rather than pass unnoticed.
        bool otwartyPrzyKomunikacie = true, polaczonyPrzyKomunikacie = true;
        std::string panelPrzyKomunikacie;
        // The state is captured while the message is up. Looking at it after the call would show
        // the port closed in either order and prove nothing about which came first.
        s.Okno.PodczasKomunikatu = [&] {
            otwartyPrzyKomunikacie = s.Port.Otwarty();
            polaczonyPrzyKomunikacie = s.K().Rejestrator.Polaczony;
            panelPrzyKomunikacie = s.Okno.Panele[PanelLacza];
        };
        c.Przebieg();
        // The callback holds references to this pass's local variables, so it must be gone before
        // they are.
        s.Okno.PodczasKomunikatu = nullptr;
        EXPECT_FALSE(Trwa()) << c.Opis;
        EXPECT_EQ(s.K().Trasa.IloscPozycji, 0) << c.Opis;
        ASSERT_EQ(s.Okno.Komunikaty.size(), 1u) << c.Opis;
        EXPECT_EQ(s.Okno.Komunikaty[0].Tekst.rfind(c.Komunikat, 0), 0u) << c.Opis;
        EXPECT_EQ(panelPrzyKomunikacie, "Brak połączenia!") << c.Opis;
        EXPECT_FALSE(otwartyPrzyKomunikacie) << c.Opis;
        EXPECT_FALSE(polaczonyPrzyKomunikacie) << c.Opis;
        EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Polacz, true)) << c.Opis;
    }
}

// "strefa czasowa systemu": the May records (12:00 UTC) take summer time from the zone's rules
// (the fakes' Warsaw), two hours, where the default "+1 godzina" gives 13:00.
TEST_F(OdczytTestowy, StrefaSystemuDajeCzasLetniZDatyRekordu) {
    Polaczony(5);
    s.K().Ustaw.Offset = OffsetUTC::StrefySystemu();
    s.Logika.WczytajDaneMnClick();
    EXPECT_EQ(s.Okno.Panele[PanelUTC], "Strefa systemu");
    Podaj(BlokiJazdy(5)[0]);
    EXPECT_FALSE(Trwa());
    const auto plik = Plik();
    ASSERT_EQ(plik.size(), 5u);
    EXPECT_EQ(plik[0].Data.Tekst(), "01/05/03");
    EXPECT_EQ(plik[0].Godzina.Tekst(), "14:00:00");
}

TEST_F(OdczytTestowy, PelnyOdczytStuPozycji) {
    Start(100);
    const int odswiezenia = s.Okno.OdswiezeniaPaska;
    const auto bloki = BlokiJazdy(100);
    Nadawaj(bloki);
    // 100 records make six blocks of 16 and a last one of 4, hence seven ACKs. In these strings A
    // stands for an ACK and N for a NAK.
    EXPECT_EQ(Odpowiedzi(), "AAAAAAA");
    EXPECT_FALSE(Trwa());
    const auto plik = Plik();
    EXPECT_TRUE(TeSameRekordy(plik, Akceptowane(RekordyZBlokow(bloki), OFFSET)));
    // The count is asserted because the lines below index up to plik[99].
    ASSERT_EQ(plik.size(), 100u);
    EXPECT_EQ(plik[0].Data.Tekst(), "01/05/03");
    EXPECT_EQ(plik[0].Godzina.Tekst(), "14:00:00");
    EXPECT_EQ(plik[0].Wlaczenie, 1);
    // Records are 10 seconds apart, so the last is 99 * 10 = 990 seconds, or 16 min 30 s, after
    // the first.
    EXPECT_EQ(plik[99].Godzina.Tekst(), "14:16:30");
    EXPECT_EQ(plik[99].Wlaczenie, 0);
    EXPECT_EQ(s.Okno.TytulTrasy, "Trasa pojazdu - ilość pozycji: 100:");
    EXPECT_EQ(s.Okno.Panele[1], "Odczyt danych zakończony");
    EXPECT_EQ(s.Okno.Tytul, "Trasograf");
    for (auto p :
         {Polecenie::ZapiszTrase, Polecenie::ZapiszTraseJako, Polecenie::Szukaj, Polecenie::Eksport,
          Polecenie::Raport, Polecenie::WczytajDane, Polecenie::KasujPamiec, Polecenie::Polacz,
          Polecenie::OtworzTrase, Polecenie::Ustawienia})
        EXPECT_TRUE(s.Okno.Polecenie(p, true)) << static_cast<int>(p);
    EXPECT_EQ(s.K().Trasa.IloscPozycji, 100);
    EXPECT_FALSE(s.K().Trasa.BrakTrasy);
    EXPECT_TRUE(s.K().Trasa.TrasaNiezapisana);
    EXPECT_TRUE(s.K().Trasa.Doczytywanie);
    EXPECT_TRUE(s.K().Trasa.NazwaTrasy.empty());
    // The route has no name yet. The name proposed for saving is kept in a field of its own, so an
    // unsaved download is not taken for an opened file.
    EXPECT_EQ(s.K().Trasa.NazwaZapisu, "trasa1.trs");
    // The heading takes row 0, so 100 records need 101 rows. The table has its full height at
    // once, but only the first 50 rows are filled; row 51 stays blank until paging reads it in.
    EXPECT_EQ(s.Okno.LiczbaWierszy(), 101);
    EXPECT_EQ(s.Okno.Komorka(1, 0), "1 | Wł.");
    EXPECT_EQ(s.Okno.Komorka(50, 0), "50");
    EXPECT_EQ(s.Okno.Komorka(51, 0), "");
    EXPECT_FALSE(s.Okno.PostepWidoczny);
    EXPECT_FALSE(s.Okno.Zajety);
    EXPECT_FALSE(s.DataTimeOutTmr().Dziala);
    EXPECT_TRUE(s.PasStanuTimer().Dziala);
    EXPECT_EQ(s.Okno.Sygnaly, 1);
    EXPECT_TRUE(s.Okno.Komunikaty.empty());
    // The status bar showed something new once, at the first record; the bar 100 values.
    EXPECT_EQ(s.Okno.OdswiezeniaPaska - odswiezenia, 1);
    EXPECT_EQ(s.Okno.ZmianyPostepu, 100);
}

TEST_F(OdczytTestowy, KrotkieBlokiIKoniecPoOstatnimACK) {
    // The announced count ends a download, not a short block: 32 records are exactly two full
    // blocks, and no empty third one is waited for. 35 gives 16 + 16 + 3 and so three answers.
    const struct {
        std::uint32_t Pozycje;
        const char* Odpowiedzi;
    } tabela[] = {{35, "AAA"}, {32, "AA"}, {5, "A"}};
    for (const auto& c : tabela) {
        Start(c.Pozycje);
        std::string wszystko;
        for (const auto& b : BlokiJazdy(c.Pozycje))
            wszystko += b;
        // The recorder's closing reply in the same event goes past the download.
        s.Logika.ComPortDane(wszystko + "\nOK\r");
        // All blocks came in one event, yet each gets its own answer. The framing has to cut the
        // stream itself, and the closing reply must not end up in the file.
        EXPECT_EQ(Odpowiedzi(), c.Odpowiedzi) << c.Pozycje;
        EXPECT_FALSE(Trwa()) << c.Pozycje;
        EXPECT_EQ(Plik().size(), c.Pozycje);
        EXPECT_EQ(s.Okno.TytulTrasy,
                  "Trasa pojazdu - ilość pozycji: " + std::to_string(c.Pozycje) + ":");
        s.Port.Wyslane.clear();
    }
}

TEST_F(OdczytTestowy, UszkodzoneBlokiDostajaNAKIWracaja) {
    // Uszkodzone lists the blocks damaged on their first sending. In the last case 200 records
    // make 13 blocks: block 0 gives N, blocks 0 to 9 ten As, block 10 another N, then blocks 10 to
    // 12 three As.
    const struct {
        const char* Opis;
        std::uint32_t Pozycje;
        std::set<std::size_t> Uszkodzone;
        const char* Odpowiedzi;
    } tabela[] = {{"pierwszy", 35, {0}, "NAAA"},
                  {"krotki ostatni", 35, {2}, "AANA"},
                  {"co dziesiaty", 200, {0, 10}, "NAAAAAAAAAANAAA"}};
    for (const auto& c : tabela) {
        s.Port.Wyslane.clear();
        Start(c.Pozycje);
        const auto bloki = BlokiJazdy(c.Pozycje);
        Nadawaj(bloki, [&](std::size_t i, const std::string& b) {
            if (!c.Uszkodzone.count(i))
                return b;
            std::string z = b;
            // Only the first of the two check bytes at the end changes. The records still look
            // valid, so nothing but the check can refuse the block.
            z[z.size() - 2] = static_cast<char>(z[z.size() - 2] + 1); // check bytes off by one
            return z;
        });
        EXPECT_EQ(Odpowiedzi(), c.Odpowiedzi) << c.Opis;
        // A refused block must leave nothing in the file, or its records would appear twice once
        // the block is repeated.
        EXPECT_TRUE(TeSameRekordy(Plik(), Akceptowane(RekordyZBlokow(bloki), OFFSET))) << c.Opis;
        EXPECT_EQ(s.Okno.Panele[1], "Odczyt danych zakończony") << c.Opis;
    }
}

TEST_F(OdczytTestowy, PoNAKPostepPokazujeNizszaWartosc) {
    Start(32);
    const auto bloki = BlokiJazdy(32);
    Podaj(bloki[0]);
    std::string zly = bloki[1];
    zly.back() = static_cast<char>(zly.back() + 1);
    Podaj(zly);
    // The bar follows records as they arrive, so it reaches 32 of 32 while the block is still
    // unchecked. The NAK then takes the count back to the 16 confirmed.
    EXPECT_EQ(s.Okno.PostepWartosc, 100); // shown before the check
    Podaj(bloki[1].substr(0, 16));
    // One more record of 16 bytes makes 16 + 1 = 17, and 17 * 100 / 32 is 53 in whole numbers.
    EXPECT_EQ(s.Okno.PostepWartosc, 53); // 17 of 32
}

TEST_F(OdczytTestowy, CiszaPoPoleceniuToPietnascieNAKiRezygnacja) {
    Start(100);
    const int otwarcia = s.Port.Otwarcia;
    for (int i = 1; i <= 15; ++i) {
        s.Logika.DataTimeOutTmrTimer();
        EXPECT_TRUE(Trwa()) << i;
        EXPECT_TRUE(s.DataTimeOutTmr().Dziala) << i;
        EXPECT_TRUE(s.Port.Otwarty());
    }
    EXPECT_EQ(s.Port.Wyslane, "#M" + std::string(15, ZnakNAK));
    // Each silence also reopens the port before the block is asked for again, so 15 NAKs go with
    // 15 openings.
    EXPECT_EQ(s.Port.Otwarcia - otwarcia, 15);
    EXPECT_TRUE(s.Okno.Komunikaty.empty());
    // The 16th silence in a row gives up.
    s.Logika.DataTimeOutTmrTimer();
    EXPECT_FALSE(Trwa());
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    const auto& m = s.Okno.Komunikaty[0];
    EXPECT_EQ(m.Tytul, "Uwaga!");
    EXPECT_EQ(m.Ikona_, Ikona::Blad);
    EXPECT_EQ(m.Tekst, "Rejestrator nie odpowiada!\n\n1) Odłącz zasilanie rejestratora.\n2) "
                       "Sprawdź poprawność połączenia rejestratora z komputerem.\n3) Podłącz "
                       "ponownie zasilanie.\n4) Ponów połączenie i odczyt danych.");
    // Two characters of "#M" and 15 NAKs make 17: the silence that gives up sends no NAK of its
    // own.
    EXPECT_EQ(s.Port.Wyslane.size(), 17u);
    EXPECT_FALSE(s.Port.Otwarty());
    EXPECT_FALSE(s.K().Rejestrator.Polaczony);
    // No record stored: the no-record path.
    EXPECT_EQ(s.Okno.Panele[0], "Brak połączenia!");
    EXPECT_EQ(s.Okno.Panele[1], "");
    EXPECT_EQ(s.Okno.TytulTrasy, "Trasa pojazdu:");
    EXPECT_FALSE(s.K().Trasa.TrasaNiezapisana);
    EXPECT_TRUE(s.K().Trasa.BrakTrasy);
    for (int i = 0; i < LiczbaPolecen; ++i) {
        const auto p = static_cast<Polecenie>(i);
        const bool ma = p == Polecenie::Ustawienia || p == Polecenie::PojazdRejestratora ||
                        p == Polecenie::OtworzTrase || p == Polecenie::Importuj ||
                        p == Polecenie::Archiwum || p == Polecenie::Polacz ||
                        p == Polecenie::Koniec || p == Polecenie::Info ||
                        p == Polecenie::RaportOdczytu;
        EXPECT_TRUE(s.Okno.Polecenie(p, ma)) << i;
    }
    EXPECT_EQ(s.Okno.Etykiety[Etykieta::ZajPamLbl], "");
    EXPECT_EQ(s.Okno.Wskaznik, 0);
    EXPECT_FALSE(s.DataTimeOutTmr().Dziala);
}

TEST_F(OdczytTestowy, CiszaWBlokuWracaOdPierwszegoBajtu) {
    // legend: where the recorder falls silent (block, bytes sent of it), each once
    const struct {
        const char* Opis;
        // The cuts stand at the framing's edges. A full block is 16 * 16 + 2 = 258 bytes, so 256
        // is just before the check bytes and 257 between them. The last block holds 4 records, 4 *
        // 16 + 2 = 66 bytes, so 65 leaves one byte missing.
        std::vector<std::pair<std::size_t, std::size_t>> Cisze;
        const char* Odpowiedzi;
    } tabela[] = {{"przed pierwszym", {{0, 0}}, "NAAAAAAA"},
                  {"w rekordzie", {{2, 7}}, "AANAAAAA"},
                  {"przed suma", {{3, 256}}, "AAANAAAA"},
                  {"miedzy bajtami sumy", {{6, 65}}, "AAAAAANA"},
                  {"piec razy", {{0, 3}, {1, 100}, {2, 257}, {4, 16}, {6, 1}}, "NANANAANAANA"}};
    for (const auto& c : tabela) {
        s.Port.Wyslane.clear();
        Start(100);
        const auto bloki = BlokiJazdy(100);
        std::set<std::size_t> wBloku;
        for (const auto& [b, n] : c.Cisze)
            wBloku.insert(b);
        Nadawaj(bloki, [&](std::size_t i, const std::string& b) {
            if (!wBloku.count(i))
                return b;
            for (const auto& [blok, n] : c.Cisze)
                if (blok == i) {
                    // The recorder sends n bytes and stops, and the timer call stands for the
                    // silence. The bytes already received must be dropped with the NAK, or the
                    // repeated block would be framed n bytes off.
                    Podaj(b.substr(0, n));
                    s.Logika.DataTimeOutTmrTimer();
                }
            return b; // after the NAK the recorder sends the whole block again
        });
        EXPECT_EQ(Odpowiedzi(), c.Odpowiedzi) << c.Opis;
        EXPECT_FALSE(Trwa()) << c.Opis;
        EXPECT_TRUE(TeSameRekordy(Plik(), Akceptowane(RekordyZBlokow(bloki), OFFSET))) << c.Opis;
        EXPECT_EQ(s.Okno.Panele[1], "Odczyt danych zakończony") << c.Opis;
    }
}

TEST_F(OdczytTestowy, RejestratorMilkniePrzedKoncemNaZawsze) {
    Start(100);
    const auto bloki = BlokiJazdy(100);
    Podaj(bloki[0]);
    Podaj(bloki[1]);
    // 40 bytes are two whole records and half of a third. None of them is kept below, since a
    // block counts only after its check.
    Podaj(bloki[2].substr(0, 40));
    // Fifteen silences are answered with a NAK and the sixteenth ends the download.
    for (int i = 0; i < 16; ++i)
        s.Logika.DataTimeOutTmrTimer();
    EXPECT_FALSE(Trwa());
    const auto wzor = Akceptowane(RekordyZBlokow({bloki[0], bloki[1]}), OFFSET);
    EXPECT_TRUE(TeSameRekordy(Plik(), wzor));
    EXPECT_EQ(s.Okno.TytulTrasy, "Trasa pojazdu - ilość pozycji: 32 (dane niekompletne):");
    EXPECT_EQ(s.Okno.Panele[1], "Odczytano niekompletne dane!");
    EXPECT_EQ(s.Okno.Panele[0], "Brak połączenia!");
    EXPECT_FALSE(s.K().Trasa.TrasaNiezapisana);
    EXPECT_FALSE(s.K().Trasa.BrakTrasy);
    for (int i = 0; i < LiczbaPolecen; ++i) {
        const auto p = static_cast<Polecenie>(i);
        // Statistics, trips and the map work on the 32 records kept. Search and saving stay off
        // after this ending, and so do the commands that need a connected recorder.
        const bool ma = p == Polecenie::Ustawienia || p == Polecenie::PojazdRejestratora ||
                        p == Polecenie::OtworzTrase || p == Polecenie::Importuj ||
                        p == Polecenie::Archiwum || p == Polecenie::Polacz ||
                        p == Polecenie::Raport || p == Polecenie::Przejazdy ||
                        p == Polecenie::Mapa || p == Polecenie::Koniec || p == Polecenie::Info ||
                        p == Polecenie::RaportOdczytu;
        EXPECT_TRUE(s.Okno.Polecenie(p, ma)) << i;
    }
}

// "OK" before the announced count keeps the link but is no complete download; "ERROR" drops it.
TEST_F(OdczytTestowy, OdpowiedziNaPoczatkuBlokuPoCiszy) {
    // The reply is recognised in either case of letters. It arrives on a block boundary, where a
    // reply and the first bytes of a record look the same.
    const struct {
        const char* Bajty;
        bool Niekompletne; // the link dropped
    } tabela[] = {{"\nOK\r", false}, {"\nok\r", false}, {"ERROR", true}, {"Error", true}};
    for (const auto& c : tabela) {
        s.Port.Wyslane.clear();
        s.Okno.Komunikaty.clear();
        Start(100);
        const auto bloki = BlokiJazdy(100);
        Podaj(bloki[0]);
        Podaj(bloki[1]);
        Podaj(c.Bajty);
        EXPECT_TRUE(Trwa()) << c.Bajty; // a record could start with these bytes
        // Silence settles it: a record would have gone on, a reply does not.
        s.Logika.DataTimeOutTmrTimer();
        EXPECT_FALSE(Trwa()) << c.Bajty;
        EXPECT_EQ(Odpowiedzi(), "AA") << c.Bajty; // no NAK for the silence after a reply
        EXPECT_EQ(Plik().size(), 32u);
        EXPECT_EQ(s.Okno.TytulTrasy, "Trasa pojazdu - ilość pozycji: 32 (dane niekompletne):")
            << c.Bajty;
        if (!c.Niekompletne) {
            EXPECT_EQ(s.Okno.Panele[PanelKomunikatu], "Odebrano 32 z 100 pozycji");
            ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
            EXPECT_EQ(s.Okno.Komunikaty[0].Tekst,
                      "Rejestrator zakończył przesyłanie danych przed czasem.\n\nOdebrano 32 z "
                      "100 pozycji zapowiedzianych przez rejestrator.");
        }
        // After "OK" the recorder is still there, so the port stays open and another download can
        // start without connecting again.
        EXPECT_EQ(s.K().Rejestrator.Polaczony, !c.Niekompletne) << c.Bajty;
        EXPECT_EQ(s.Port.Otwarty(), !c.Niekompletne) << c.Bajty;
    }
}

// Records that spell the replies at every offset of a block, the check bytes included: no
// download ends early and every record is written once.
TEST_F(OdczytTestowy, NapisyOdpowiedziWRekordachNaKazdymPrzesunieciu) {
    for (const std::string napis : {"\nOK\r", "ERROR", "eRRor"}) {
        // The last offset lets the string end with the block's final check byte: 254 for the four
        // characters of "\nOK\r", 253 for the five of "ERROR".
        for (std::size_t przes = 0; przes + napis.size() <= 258; ++przes) {
            s.Port.Wyslane.clear();
            s.Okno.Komunikaty.clear();
            // 40 records give blocks of 16, 16 and 8, so the altered one is a full block with a
            // good block on either side.
            Start(40);
            auto bloki = BlokiJazdy(40);
            ASSERT_TRUE(WpiszNapis(bloki[1], przes, napis));
            // Split the events at the string, as a port might deliver them.
            Nadawaj(bloki, [&](std::size_t i, const std::string& b) {
                if (i != 1)
                    return b;
                // The first event ends right after the string. That is the worst moment for the
                // framing, as the data received so far ends just like a reply.
                Podaj(b.substr(0, przes + napis.size()));
                return b.substr(przes + napis.size());
            });
            EXPECT_EQ(Odpowiedzi(), "AAA") << przes;
            EXPECT_FALSE(Trwa());
            // The expected records are read from the altered blocks, so the string has to reach
            // the file as ordinary data.
            EXPECT_TRUE(TeSameRekordy(Plik(), Akceptowane(RekordyZBlokow(bloki), OFFSET)))
                << napis << " " << przes;
            EXPECT_EQ(s.Okno.Panele[1], "Odczyt danych zakończony");
        }
    }
}

TEST_F(OdczytTestowy, SiedemdziesiatTysiecyPozycji) {
    // 70000 is above 65535, so a count or position held in 16 bits would wrap round before the
    // end.
    Start(70000);
    std::vector<RekordSurowy> rekordy;
    std::string b;
    // Blocks are built one at a time, and the loop stops as soon as the download does, so a
    // failure shows at once in the checks below.
    for (std::uint32_t i = 0; i < 70000 && Trwa(); i += RekordowBloku) {
        std::vector<RekordSurowy> r;
        for (std::uint32_t j = i; j < i + RekordowBloku && j < 70000; ++j)
            r.push_back(RekordJazdy(j));
        rekordy.insert(rekordy.end(), r.begin(), r.end());
        Podaj(Blok(r));
    }
    EXPECT_FALSE(Trwa());
    // 70000 / 16 is exactly 4375, so the last block is a full one.
    EXPECT_EQ(Odpowiedzi(), std::string(4375, 'A'));
    EXPECT_EQ(s.K().Trasa.IloscPozycji, 70000);
    EXPECT_EQ(s.Okno.TytulTrasy, "Trasa pojazdu - ilość pozycji: 70000:");
    EXPECT_TRUE(TeSameRekordy(Plik(), Akceptowane(rekordy, OFFSET)));
}

TEST_F(OdczytTestowy, WolnaPrzestrzenBuforaPonizejBloku) {
    Start(5);
    // The limit does not depend on the block due: with 5 records that is only 5 * 16 + 2 = 82
    // bytes, yet 258 free bytes are refused and 259 are enough.
    s.Port.Wolne = 258;
    EXPECT_EQ(s.K().Rejestrator.Stan, StanLacza::Odczyt);
    const auto bloki = BlokiJazdy(5);
    Podaj(bloki[0]);
    EXPECT_EQ(Odpowiedzi(), ""); // not taken as block data
    s.Port.Wolne = 259;
    // The block is given again from its first byte. The bytes passed by before were not kept for
    // it, and one ACK is all it gets.
    Podaj(bloki[0]);
    EXPECT_EQ(Odpowiedzi(), "A");
}

TEST_F(OdczytTestowy, ZamkniecieOknaWCzasieOdczytuZamykaPlik) {
    Start(100);
    const auto bloki = BlokiJazdy(100);
    Podaj(bloki[0]);
    s.Logika.FormClose();
    EXPECT_FALSE(s.DataTimeOutTmr().Dziala);
    // Closing the window in mid-download also deletes the temporary file, confirmed blocks
    // included.
    EXPECT_FALSE(std::filesystem::exists(katalog.Plik("dane.tmp")));
}

// The recorder answered every time, only never with a block that checks.
const char* const DaneUszkodzone =
    "Dane z rejestratora wciąż docierają uszkodzone!\n\n1) Sprawdź przewód łączący rejestrator "
    "z komputerem i jego złącza.\n2) Ponów połączenie i odczyt danych.";

// A line that keeps sending bytes never falls silent: refusals of one block in a row end the
// download as the 16th silence does, and a good block starts the count again.
TEST_F(OdczytTestowy, OdmowyJednegoBlokuMajaGranice) {
    // The seed is fixed, so every run sends the same bytes and no run can meet a matching check by
    // chance.
    std::mt19937 los(17);
    std::string losowe(258 * 40, '\0');
    for (char& c : losowe)
        c = static_cast<char>(los());
    // legend: positions, what the recorder sends after each answer (block i of BlokiJazdy,
    // or garbage), the answers, the records kept, whether the download gives up
    const struct {
        const char* Opis;
        std::uint32_t Pozycje;
        // blok is the number of blocks confirmed so far. wyslanie counts the sendings of the
        // current block and starts again at 0 after each ACK.
        std::function<std::string(std::size_t blok, int wyslanie)> Nadaj;
        std::string Odpowiedzi;
        std::size_t Rekordy;
        bool Rezygnacja;
    } tabela[] = {
        {"losowe bajty po #M", 100,
         [&](std::size_t, int n) {
             return losowe.substr(static_cast<std::size_t>(n % 40) * 258, 258);
         },
         std::string(15, 'N'), 0, true},
        {"pelne bloki gdy nalezy sie krotki", 35,
         [](std::size_t i, int) {
             // After two blocks only 35 - 32 = 3 records are due, so a block of 3 * 16 + 2 = 50
             // bytes is expected. A full one puts record data where the check bytes should be and
             // is refused each time.
             std::vector<RekordSurowy> r;
             for (std::uint32_t j = 0; j < RekordowBloku; ++j)
                 r.push_back(RekordJazdy(static_cast<std::uint32_t>(i) * 16 + j));
             return Blok(r);
         },
         "AA" + std::string(15, 'N'), 32, true},
        {"pietnascie odmow i dobry blok, dwa razy", 35,
         [](std::size_t i, int n) {
             const auto b = BlokiJazdy(35);
             // Sendings 0 to 14 of blocks 0 and 1 are damaged and the next is good. That makes 30
             // refusals in all without giving up, because they never reach 16 in a row.
             return i != 2 && n < 15 ? Blok(RekordyZBlokow({b[i]}), 1) : b[i];
         },
         std::string(15, 'N') + "A" + std::string(15, 'N') + "AA", 35, false},
    };
    for (const auto& c : tabela) {
        s.Port.Wyslane.clear();
        s.Okno.Komunikaty.clear();
        Start(c.Pozycje);
        std::size_t blok = 0;
        // The limit of 100 keeps a download that never ends from hanging the test; the check after
        // the loop then reports it.
        for (int wyslanie = 0; Trwa() && wyslanie < 100; ++wyslanie) {
            const std::size_t przed = Odpowiedzi().size();
            Podaj(c.Nadaj(blok, wyslanie));
            const std::string po = Odpowiedzi();
            // The refusal that gives up sends nothing, so the length is compared first. Without
            // that an A left from an earlier block would count as a new answer.
            if (po.size() > przed && po.back() == 'A') {
                ++blok;
                // The loop's increment turns -1 into 0.
                wyslanie = -1; // the next block's first sending
            }
        }
        EXPECT_FALSE(Trwa()) << c.Opis;
        EXPECT_EQ(Odpowiedzi(), c.Odpowiedzi) << c.Opis;
        EXPECT_EQ(Plik().size(), c.Rekordy) << c.Opis;
        if (c.Rezygnacja) {
            ASSERT_EQ(s.Okno.Komunikaty.size(), 1u) << c.Opis;
            EXPECT_EQ(s.Okno.Komunikaty[0].Tekst, DaneUszkodzone) << c.Opis;
            EXPECT_EQ(s.Okno.Panele[0], "Brak połączenia!") << c.Opis;
            EXPECT_FALSE(s.Port.Otwarty()) << c.Opis;
            EXPECT_FALSE(s.K().Rejestrator.Polaczony) << c.Opis;
            EXPECT_FALSE(s.DataTimeOutTmr().Dziala) << c.Opis;
        } else {
            EXPECT_TRUE(s.Okno.Komunikaty.empty()) << c.Opis;
            EXPECT_EQ(s.Okno.Panele[1], "Odczyt danych zakończony") << c.Opis;
        }
        if (c.Rekordy > 0) {
            EXPECT_EQ(s.Okno.TytulTrasy,
                      "Trasa pojazdu - ilość pozycji: " + std::to_string(c.Rekordy) +
                          (c.Rezygnacja ? " (dane niekompletne):" : ":"))
                << c.Opis;
        }
    }
}

// The user stops a download: what was confirmed stays, and it ends as incomplete.
TEST_F(OdczytTestowy, UzytkownikPrzerywaOdczyt) {
    EXPECT_FALSE(s.Okno.Wlaczona(Kontrolka::PrzerwijOdczytMn)); // nothing to stop yet
    s.Logika.PrzerwijOdczytMnClick();                           // and nothing happens
    EXPECT_TRUE(s.Okno.Komunikaty.empty());
    // legend: blocks confirmed, then bytes of the next one before the stop
    const struct { std::size_t Bloki, Bajty; } tabela[] = {{2, 100}, {0, 0}, {6, 0}};
    for (const auto& c : tabela) {
        s.Port.Wyslane.clear();
        Start(100);
        EXPECT_TRUE(s.Okno.Wlaczona(Kontrolka::PrzerwijOdczytMn));
        const auto bloki = BlokiJazdy(100);
        for (std::size_t i = 0; i < c.Bloki; ++i)
            Podaj(bloki[i]);
        // 100 records make seven blocks, so index 6 is the highest the table may use here. With 0
        // bytes the stop falls exactly between two blocks.
        Podaj(bloki[c.Bloki].substr(0, c.Bajty));
        s.Logika.PrzerwijOdczytMnClick();
        EXPECT_FALSE(Trwa()) << c.Bloki;
        EXPECT_FALSE(s.Okno.Wlaczona(Kontrolka::PrzerwijOdczytMn)) << c.Bloki;
        EXPECT_TRUE(s.Okno.Komunikaty.empty()) << c.Bloki;
        // Only the confirmed blocks count. The 100 bytes of the third block, six whole records
        // among them, are dropped.
        const auto wzor = Akceptowane(
            RekordyZBlokow(std::vector<std::string>(bloki.begin(), bloki.begin() + c.Bloki)),
            OFFSET);
        EXPECT_TRUE(TeSameRekordy(Plik(), wzor)) << c.Bloki;
        // Stopping sends the recorder neither an ACK nor a NAK for the block it was in.
        EXPECT_EQ(Odpowiedzi(), std::string(c.Bloki, 'A')) << c.Bloki;
        EXPECT_FALSE(s.Port.Otwarty()) << c.Bloki;
        EXPECT_FALSE(s.K().Rejestrator.Polaczony) << c.Bloki;
        EXPECT_FALSE(s.DataTimeOutTmr().Dziala) << c.Bloki;
        EXPECT_FALSE(s.Okno.Zajety) << c.Bloki;
        EXPECT_EQ(s.Okno.Panele[0], "Brak połączenia!") << c.Bloki;
        if (c.Bloki > 0) {
            EXPECT_EQ(s.Okno.TytulTrasy,
                      "Trasa pojazdu - ilość pozycji: " + std::to_string(16 * c.Bloki) +
                          " (dane niekompletne):");
            EXPECT_EQ(s.Okno.Panele[1], "Odczytano niekompletne dane!");
            EXPECT_TRUE(s.K().Trasa.TrasaNiezapisana); // the kept records are still unsaved
        } else {
            EXPECT_EQ(s.Okno.TytulTrasy, "Trasa pojazdu:");
            EXPECT_FALSE(s.K().Trasa.TrasaNiezapisana);
        }
        for (int i = 0; i < LiczbaPolecen; ++i) {
            const auto p = static_cast<Polecenie>(i);
            // Statistics, trips and the map need at least one record, so they depend on whether a
            // block was confirmed before the stop.
            const bool ma =
                p == Polecenie::Ustawienia || p == Polecenie::PojazdRejestratora ||
                p == Polecenie::OtworzTrase || p == Polecenie::Importuj ||
                p == Polecenie::Archiwum || p == Polecenie::Polacz || p == Polecenie::Koniec ||
                p == Polecenie::Info || p == Polecenie::RaportOdczytu ||
                ((p == Polecenie::Raport || p == Polecenie::Przejazdy || p == Polecenie::Mapa) &&
                 c.Bloki > 0);
            EXPECT_TRUE(s.Okno.Polecenie(p, ma)) << c.Bloki << " " << i;
        }
    }
}

// A full disk: one message, the download stops as incomplete with what reached the file.
class PelnyDysk : public OdczytTestowy {
protected:
    void PoPelnymDysku() {
        // Exactly one message is wanted: a failed write and the failed close after it must not
        // both report.
        ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
        EXPECT_EQ(s.Okno.Komunikaty[0].Tekst, "Błąd dostępu do pliku!\n\nBłąd zapisu dysku.");
        EXPECT_EQ(s.Okno.Komunikaty[0].Tytul, "Trasograf");
        EXPECT_FALSE(Trwa());
        EXPECT_NE(s.Okno.Panele[1], "Odczyt danych zakończony");
        EXPECT_FALSE(s.Port.Otwarty());
        EXPECT_FALSE(s.K().Rejestrator.Polaczony);
    }
};

TEST_F(PelnyDysk, DevFullPrzyZamknieciuIPrzyZapisie) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // legend: positions; a few stay in the file's buffer until the end, many overflow it
    for (std::uint32_t ilosc : {100u, 2000u}) {
        s.Okno.Komunikaty.clear();
        s.Port.Wyslane.clear();
        std::filesystem::remove(katalog.Plik("dane.tmp"));
        // Every write to /dev/full fails for lack of space. The link makes the download open it
        // under its usual name, so the program needs no hook for the test.
        std::filesystem::create_symlink("/dev/full", katalog.Plik("dane.tmp"));
        Start(ilosc);
        Nadawaj(BlokiJazdy(ilosc));
        PoPelnymDysku();
        if (ilosc == 2000u) { // stopped at the block whose records did not fit
            // A stored record takes 45 bytes. 91 blocks are 1456 records or 65520 bytes, and the
            // 92nd takes the total past 65536, when data first goes to the device. The number
            // therefore depends on the size of the file's buffer.
            EXPECT_EQ(Odpowiedzi(), std::string(91, 'A'));
        }
        EXPECT_EQ(s.Okno.Panele[0], "Brak połączenia!");
        std::filesystem::remove(katalog.Plik("dane.tmp"));
    }
}

TEST_F(PelnyDysk, ZachowujeZapisaneRekordy) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows limits no process's file sizes";
#else
    rlimit stary{};
    getrlimit(RLIMIT_FSIZE, &stary);
    // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write fails with an error instead, which is the case wanted here.
    auto* staraObsluga = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = stary;
    // Room for exactly 1500 records of 45 bytes. Only the soft limit is lowered, so it can be
    // raised again without special rights.
    limit.rlim_cur = 1500 * 45;
    setrlimit(RLIMIT_FSIZE, &limit);
    Start(3000);
    const auto bloki = BlokiJazdy(3000);
    Nadawaj(bloki);
    // The limit and the signal setting hold for the whole process. They are put back before the
    // checks, so that a failed one cannot leave them in force for later tests.
    setrlimit(RLIMIT_FSIZE, &stary);
    std::signal(SIGXFSZ, staraObsluga);
    PoPelnymDysku();
    auto wzor = Akceptowane(RekordyZBlokow(bloki), OFFSET);
    // 1500 is no multiple of 16: 93 blocks are 1488 records, and 12 more come from the next one.
    // What reached the file is kept to the last whole record, not cut back to a block.
    wzor.resize(1500);
    EXPECT_TRUE(TeSameRekordy(Plik(), wzor));
    EXPECT_EQ(s.Okno.TytulTrasy, "Trasa pojazdu - ilość pozycji: 1500 (dane niekompletne):");
    EXPECT_EQ(s.Okno.Panele[1], "Odczytano niekompletne dane!");
#endif
}

} // namespace
} // namespace trasograf::testy
