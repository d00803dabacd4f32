// Start-up, closing and the command state of the main window.

#include "FakeOkno.h"
#include "KatalogTestowy.h"
#include "app/stan/Polecenia.h"
#include "route/PlikRekordow.h"

#include <gtest/gtest.h>

#include <fstream>

namespace trasograf::testy {
namespace {

// The start-up set of the commands' table, and the commands that follow one of it, and nothing
// else: open (with the import), connect, settings, exit and about.
TEST(OknoGlowne, PoStarcieDostepneSaTylkoPoleceniaStartuZTabeli) {
    // The folder is declared before the window, so it is destroyed after it. Swapping the two
    // would take the path away from a window still in use.
    KatalogTestowy katalog;
    Srodowisko s(katalog.Sciezka());
    // Walking the whole table means a row added later is checked here as well, and the row's title
    // in the failure message tells which command is wrong.
    for (const WierszPolecenia& w : TabelaPolecen)
        EXPECT_TRUE(s.Okno.Polecenie(w.Id, PoczatkowoDostepne(w.Id))) << w.Tytul;
    // The loop measures the window against PoczatkowoDostepne itself, so it would still pass if
    // that function changed its answer. These two fixed cases pin one command on each side of the
    // rule.
    EXPECT_TRUE(PoczatkowoDostepne(Polecenie::Importuj));
    EXPECT_FALSE(PoczatkowoDostepne(Polecenie::Przejazdy));
    EXPECT_EQ(s.Okno.Panele[0], "Brak połączenia!");
    EXPECT_EQ(s.Okno.Panele[1], "");
    EXPECT_EQ(s.Okno.Panele[2], "");
    EXPECT_EQ(s.Okno.Panele[3], "");
    EXPECT_EQ(s.Okno.Tytul, "Trasograf");
    // The route fields already hold the working files' names at start-up, so a name being set does
    // not mean a route is loaded. BrakTrasy is what says that.
    EXPECT_EQ(s.K().Trasa.PlikDanych, katalog.Plik("dane.tmp"));
    EXPECT_EQ(s.K().Trasa.NazwaTrasy, katalog.Plik("dane.tmp"));
    EXPECT_EQ(s.K().Trasa.PlikFiltr, katalog.Plik("danefiltr.tmp"));
    EXPECT_TRUE(s.K().Trasa.BrakTrasy);
    EXPECT_FALSE(s.K().Trasa.Doczytywanie);
    EXPECT_EQ(s.K().Rejestrator.Stan, StanLacza::Bezczynny);
    EXPECT_EQ(s.Okno.Komorka(0, 0), "L.p.");
    EXPECT_EQ(s.Okno.Komorka(0, 5), "Prędkość (km/h)");
    // Two rows is the empty table: the header and one blank row.
    EXPECT_EQ(s.Okno.LiczbaWierszy(), 2);
}

TEST(OknoGlowne, ZamkniecieUsuwaPlikiRoboczeINicNiePyta) {
    KatalogTestowy katalog;
    Srodowisko s(katalog.Sciezka());
    // Each temporary stream is closed at the end of its own statement, so the files are complete
    // and no handle is open when FormClose has to delete them.
    std::ofstream(katalog.Plik("dane.tmp")) << "x";
    std::ofstream(katalog.Plik("danefiltr.tmp")) << "x";
    s.Logika.FormClose();
    EXPECT_FALSE(std::filesystem::exists(katalog.Plik("dane.tmp")));
    EXPECT_FALSE(std::filesystem::exists(katalog.Plik("danefiltr.tmp")));
    EXPECT_TRUE(s.Okno.Komunikaty.empty());
}

TEST(OknoGlowne, WylaczIWlaczPoleceniaZaleznieOdZajetosciPamieci) {
    KatalogTestowy katalog;
    Srodowisko s(katalog.Sciezka());
    WylaczPolecenia(s.K());
    // Everything that touches the route, the settings or the recorder's memory goes off together,
    // while connecting and leaving the program stay possible.
    for (auto p : {Polecenie::OtworzTrase, Polecenie::ZapiszTrase, Polecenie::ZapiszTraseJako,
                   Polecenie::Eksport, Polecenie::Ustawienia, Polecenie::WczytajDane,
                   Polecenie::KasujPamiec, Polecenie::Szukaj, Polecenie::Raport})
        EXPECT_TRUE(s.Okno.Polecenie(p, false));
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Polacz, true));
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Koniec, true));

    // The used memory is kept as text with leading zeros. Any value other than the five zeros
    // tried at the end stands here for a recorder with something to read or erase.
    s.K().Rejestrator.PamiecZajeta = "00123";
    WlaczPolecenia(s.K());
    for (auto p : {Polecenie::OtworzTrase, Polecenie::Ustawienia, Polecenie::WczytajDane,
                   Polecenie::KasujPamiec})
        EXPECT_TRUE(s.Okno.Polecenie(p, true));
    // WlaczPolecenia is not a plain reversal of WylaczPolecenia: saving was switched off above and
    // stays off here, because the new state is worked out from the route and the recorder.
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::ZapiszTrase, false));
    // Search and statistics only for a route shown, statistics for a view of two records.
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Szukaj, false));
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Raport, false));
    s.K().Trasa.BrakTrasy = false;
    s.K().Trasa.RaportWidoku = true;
    // With one record Szukaj is on and Raport off; with two both are on. RaportWidoku is true in
    // both rounds, so the count alone decides.
    for (std::int32_t ilosc : {1, 2}) {
        s.K().Trasa.IloscPozycji = ilosc;
        WlaczPolecenia(s.K());
        EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Szukaj, true));
        EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Raport, ilosc == 2)) << ilosc;
    }

    // An empty memory takes reading and erasing away again, although a route is still on show and
    // the call is the one that enables commands.
    s.K().Rejestrator.PamiecZajeta = "00000";
    WlaczPolecenia(s.K());
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::WczytajDane, false));
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::KasujPamiec, false));
}

TEST(OknoGlowne, PodpowiedzIKomunikatZnikajaPoCzasie) {
    KatalogTestowy katalog;
    Srodowisko s(katalog.Sciezka());
    s.Logika.PokazPodpowiedz("Zmień ustawienia");
    EXPECT_EQ(s.Okno.Panele[1], "Zmień ustawienia");
    // The timer is started and its handler called by hand, so the test does not wait. The handler
    // has to do both jobs: clear the panel and stop the timer, which would otherwise keep firing.
    s.PasStanuTimer().Start();
    s.Logika.PasStanuTimerTimer();
    EXPECT_EQ(s.Okno.Panele[1], "");
    EXPECT_FALSE(s.PasStanuTimer().Aktywny());
}

} // namespace
} // namespace trasograf::testy

namespace trasograf::testy {
namespace {

// Closing after an unsaved download asks once; Yes saves the route, and either way the
// working files are gone afterwards.
TEST(OknoGlowne, ZamkniecieZNiezapisanaTrasaPytaRazIZapisujePoTak) {
    // Each answer gets its own folder and window, because closing deletes the working files and
    // uses up the queued answers.
    for (const Odpowiedz odpowiedz : {Odpowiedz::Tak, Odpowiedz::Nie}) {
        KatalogTestowy katalog;
        Srodowisko s(katalog.Sciezka());
        {
            PlikRekordow plik;
            ASSERT_EQ(plik.Utworz(katalog.Plik("dane.tmp")), IO_OK);
            TPozycja p;
            p.Data.Ustaw("13/05/02");
            p.Godzina.Ustaw("10:00:00");
            p.Szerokosc.Ustaw("5213.4567N");
            p.Dlugosc.Ustaw("2101.2345E");
            p.Predkosc.Ustaw("57");
            // The same record written three times is enough, since only the size of the saved file
            // is examined afterwards.
            for (int i = 0; i < 3; ++i)
                ASSERT_EQ(plik.Zapisz(p), IO_OK);
            ASSERT_EQ(plik.Zamknij(), IO_OK);
        }
        // The flag and the count are set by hand to match the three records just written, which
        // puts the window in the state that makes closing ask.
        s.K().Trasa.TrasaNiezapisana = true;
        s.K().Trasa.IloscPozycji = 3;
        s.Okno.Odpowiedzi.push_back(odpowiedz);
        // The file name is queued for both answers. After No the file must still not exist, which
        // shows that nothing was saved behind the user's back.
        s.Okno.Pliki.push_back(katalog.Plik("trasa1.trs"));
        s.Logika.FormClose();

        ASSERT_GE(s.Okno.Komunikaty.size(), 1u);
        EXPECT_EQ(s.Okno.Komunikaty[0].Tekst,
                  "Trasa wczytana z rejestratora nie została zapisana na dysku.\n\n"
                  "Czy chcesz zapisać trasę?");
        EXPECT_EQ(s.Okno.Komunikaty[0].Przyciski_, Przyciski::TakNie);
        EXPECT_EQ(std::filesystem::exists(katalog.Plik("trasa1.trs")), odpowiedz == Odpowiedz::Tak);
        if (odpowiedz == Odpowiedz::Tak) {
            // A route file is nothing but its records, with no header or trailer: 3 records of 45
            // bytes make 135.
            EXPECT_EQ(std::filesystem::file_size(katalog.Plik("trasa1.trs")), 3u * 45u);
        }
        EXPECT_FALSE(std::filesystem::exists(katalog.Plik("dane.tmp")));
        EXPECT_FALSE(std::filesystem::exists(katalog.Plik("danefiltr.tmp")));
    }
}

} // namespace
} // namespace trasograf::testy
