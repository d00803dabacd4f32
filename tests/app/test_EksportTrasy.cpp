// The export command: the proposed name, the dialog, the file written and its failures.

#include "FakeOkno.h"
#include "KatalogTestowy.h"
#include "analysis/Rekordy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace trasograf::testy {
namespace {

// Drives the export command against a fake window and a temporary directory. A test queues the
// file dialog's answer in s.Okno.Pliki, calls EksportujDaneMnClick, then reads back what the
// window recorded and the bytes of the target file. After each finished run the window must be
// idle again: not busy, progress hidden, message panel empty. Two tests need no window and check
// the pure functions that pick the format and the document name.
class EksportTest : public ::testing::Test {
protected:
    // Declaration order matters: s is built from this directory's path and eksport from s, so
    // moving either one up would use an object that is not constructed yet.
    KatalogTestowy katalog;
    Srodowisko s{katalog.Sciezka()};
    std::string widok = katalog.Plik("dane.tmp");
    EksportTrasy eksport{s.K()};

    void SetUp() override {
        // South and west are chosen so that both signs must turn negative. 5213.4567S is 52
        // degrees and 13.4567 minutes, so 13.4567 / 60 = 0.224278 gives -52.224278; 1902.0000W
        // gives -19.0333.
        ZapiszRekordy(widok, {Poz("13/05/02", "08:15:30", "57", true, "5213.4567S", "1902.0000W")});
    }
};

TEST_F(EksportTest, ProponowanaNazwaZNazwyTrasyBezWzgleduNaWielkoscLiter) {
    // Rows depend on their order: the last one has no route name and expects the proposal left by
    // the row before it, so reordering the table breaks it.
    const struct {
        const char* NazwaTrasy;
        const char* Propozycja;
    } tablica[] = {
        {"/x/route.TRS", "/x/route"},
        {"/trasy/wtorek.trs", "/trasy/wtorek"},
        {"", "/trasy/wtorek"}, // after a download: the name the dialog had last
    };
    for (const auto& c : tablica) {
        s.K().Trasa.NazwaTrasy = c.NazwaTrasy;
        // An empty answer is a cancelled dialog, so no file is written here. The proposed name is
        // still remembered after the cancel, which is what the last row relies on.
        s.Okno.Pliki.push_back(std::nullopt);
        eksport.EksportujDaneMnClick();
        const auto& d = s.Okno.DialogiPlikow.back();
        EXPECT_EQ(d.Nazwa, c.Propozycja) << c.NazwaTrasy;
        EXPECT_EQ(d.Tytul, "Eksport danych (czasy: UTC +1 godzina)"); // the default offset
        EXPECT_EQ(d.Filtr, "AutoRoute Express (plik tekstowy)|*.txt");
        EXPECT_EQ(d.Rozszerzenie, "txt");
        EXPECT_TRUE(d.BezTylkoDoOdczytu);
    }
}

TEST_F(EksportTest, EksportZapisujePlikIKonczySieWPorzadku) {
    const std::string cel = katalog.Plik("wtorek.txt");
    s.Okno.Pliki.push_back(cel);
    eksport.EksportujDaneMnClick();
    EXPECT_TRUE(s.Okno.Komunikaty.empty());
    // The record's 13/05/02 is day/month/year and comes out as year/month/day, while the time is
    // copied unshifted. Coordinates are cut to four decimals, not rounded: 52.224278 gives
    // 52.2242. Lines end in CR LF, also on Linux.
    EXPECT_EQ(CzytajBajty(cel), "Name,Name 2,Latitude,Longitude,Information\r\n"
                                "02/05/13,08:15:30,-52.2242,-19.0333,57\r\n");
    EXPECT_EQ(eksport.NazwaEksportu(), cel);
    EXPECT_FALSE(s.Okno.Zajety);
    EXPECT_FALSE(s.Okno.PostepWidoczny);
    EXPECT_EQ(s.Okno.Panele[PanelKomunikatu], "");
}

TEST_F(EksportTest, PlikNieDoZapisaniaToBladDostepuIPorzadek) {
    // The first target lies in a directory that does not exist. The second is a device present
    // only on some systems, hence the check before it is added.
    std::vector<std::string> cele = {katalog.Plik("brak/x.txt")};
    if (std::filesystem::exists("/dev/full"))
        cele.push_back("/dev/full");
    for (const auto& cel : cele) {
        // Cleared for each target, so that the count of one below belongs to this run alone.
        s.Okno.Komunikaty.clear();
        s.Okno.Pliki.push_back(cel);
        eksport.EksportujDaneMnClick();
        ASSERT_EQ(s.Okno.Komunikaty.size(), 1u) << cel;
        // rfind with position 0 is a "starts with" test. Only the fixed opening is compared,
        // because the reason that follows it is not the same for each target.
        EXPECT_EQ(s.Okno.Komunikaty[0].Tekst.rfind("Błąd dostępu do pliku!\n\n", 0), 0u);
        EXPECT_EQ(s.Okno.Komunikaty[0].Tytul, "Trasograf");
        EXPECT_FALSE(s.Okno.Zajety);
        EXPECT_FALSE(s.Okno.PostepWidoczny);
        EXPECT_EQ(s.Okno.Panele[PanelKomunikatu], "");
    }
    // A failed export must leave the source records as they were.
    EXPECT_EQ(CzytajRekordy(widok).size(), 1u);
}

TEST(FormatEksportu, RozszerzenieNazwyAlboWybranyFiltr) {
    // A known extension wins over the chosen filter, in either letter case: "wtorek.GPX" with
    // filter 0 is GPX. Without one, or with an unknown one such as ".dat", the filter index
    // decides: 0 text, 1 GPX, 2 KML. A dot in a directory name, as in "/x.gpx/wtorek", is not an
    // extension.
    const struct {
        const char* Plik;
        int Filtr;
        FormatEksportu Format;
    } tablica[] = {
        {"/x/wtorek", 0, FormatEksportu::Tekst},   {"/x/wtorek", 1, FormatEksportu::Gpx},
        {"/x/wtorek", 2, FormatEksportu::Kml},     {"/x/wtorek.GPX", 0, FormatEksportu::Gpx},
        {"/x/wtorek.kml", 1, FormatEksportu::Kml}, {"/x/wtorek.txt", 2, FormatEksportu::Tekst},
        {"/x/wtorek.dat", 2, FormatEksportu::Kml}, {"/x.gpx/wtorek", 0, FormatEksportu::Tekst},
    };
    for (const auto& c : tablica)
        EXPECT_EQ(FormatEksportuPliku(c.Plik, c.Filtr), c.Format) << c.Plik << " " << c.Filtr;
}

// Only the route extension is stripped, in either letter case, and the name's own case is kept.
// Another extension stays, so "wtorek.bak" is unchanged, and an empty path falls back to "Trasa".
TEST(NazwaDokumentu, NazwaPlikuTrasyAlboTrasa) {
    EXPECT_EQ(NazwaDokumentu("/trasy/wtorek.trs"), "wtorek");
    EXPECT_EQ(NazwaDokumentu("/trasy/WTOREK.TRS"), "WTOREK");
    EXPECT_EQ(NazwaDokumentu("/trasy/wtorek.bak"), "wtorek.bak");
    EXPECT_EQ(NazwaDokumentu(""), "Trasa");
}

TEST_F(EksportTest, DialogOferujeGpxIKml) {
    s.Okno.Pliki.push_back(std::nullopt);
    eksport.EksportujDaneMnClick();
    // The order is part of the contract: the text filter is index 0, so these two must be 1 and 2
    // to match what FormatEksportuPliku expects.
    EXPECT_EQ(s.Okno.DialogiPlikow.back().InneFiltry,
              (std::vector<std::string>{"GPX 1.1 (*.gpx)|*.gpx", "KML (*.kml)|*.kml"}));
}

TEST_F(EksportTest, GpxIKmlWedlugFiltraZeStrefaUstawienINazwaTrasy) {
    s.Ini.Wartosci[{"Rejestrator", "OffsetUTC"}] = "8"; // "+2 godziny"
    // The first row gets GPX from filter 1, since its file has no extension; the second gets KML
    // from the extension although filter 0 means text. The document's name comes from the route,
    // not from the export file, hence "Trasa" in the second row.
    const struct {
        const char* NazwaTrasy;
        const char* Plik;
        int Filtr;
        const char* Poczatek;
        const char* Nazwa;
    } tablica[] = {
        {"/trasy/wtorek.trs", "wtorek", 1, "<gpx version=\"1.1\"", "<name>wtorek</name>"},
        {"", "trasa.KML", 0, "<kml xmlns=", "<name>Trasa</name>"},
    };
    for (const auto& c : tablica) {
        s.K().Trasa.NazwaTrasy = c.NazwaTrasy;
        s.Okno.Filtr = c.Filtr;
        const std::string cel = katalog.Plik(c.Plik);
        s.Okno.Pliki.push_back(cel);
        eksport.EksportujDaneMnClick();
        EXPECT_TRUE(s.Okno.Komunikaty.empty()) << s.Okno.OstatniKomunikat();
        const std::string t = CzytajBajty(cel);
        EXPECT_NE(t.find(c.Poczatek), std::string::npos) << c.Plik;
        EXPECT_NE(t.find(c.Nazwa), std::string::npos) << c.Plik;
        // The recorded 08:15:30 is already local time, so the offset is appended and the hour is
        // not moved.
        EXPECT_NE(t.find("2002-05-13T08:15:30+02:00"), std::string::npos) << c.Plik;
        // GPX and KML carry six decimals, where the text format has four.
        EXPECT_NE(t.find("-52.224278"), std::string::npos) << c.Plik;
        EXPECT_FALSE(s.Okno.Zajety);
        EXPECT_FALSE(s.Okno.PostepWidoczny);
        EXPECT_EQ(s.Okno.Panele[PanelKomunikatu], "");
    }
    // The export's time in the metadata: the real moment, whatever offset the settings have.
    EXPECT_NE(CzytajBajty(katalog.Plik("wtorek")).find("<time>2023-03-15T11:00:00Z</time>"),
              std::string::npos);
}

// Each record carries the offset of its own date; the repeated autumn hour is told.
TEST_F(EksportTest, StrefaSystemuDlaKazdegoRekorduIPowtorzonaGodzina) {
    s.Ini.Wartosci[{"Rejestrator", "OffsetUTC"}] = "14"; // "strefa czasowa systemu"
    // July falls in summer time (+02:00) and December in winter time (+01:00). On 31 October 2021
    // the clock went back from 03:00 to 02:00, so 02:30 happened twice; the earlier reading,
    // +02:00, is expected.
    ZapiszRekordy(widok, {Poz("15/07/21", "12:00:00", "57", true), Poz("15/12/21", "12:00:00"),
                          Poz("31/10/21", "02:30:00")});
    const std::string cel = katalog.Plik("rok.gpx");
    s.Okno.Filtr = 1;
    s.Okno.Pliki.push_back(cel);
    eksport.EksportujDaneMnClick();
    EXPECT_EQ(s.Okno.DialogiPlikow.back().Tytul, "Eksport danych (czasy: strefa czasowa systemu)");
    const std::string t = CzytajBajty(cel);
    for (const char* czas :
         {"2021-07-15T12:00:00+02:00", "2021-12-15T12:00:00+01:00", "2021-10-31T02:30:00+02:00"})
        EXPECT_NE(t.find(czas), std::string::npos) << czas;
    // The file is written in full and the message only informs: one of the three records is
    // ambiguous, so the count is 1.
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    EXPECT_EQ(s.Okno.Komunikaty[0].Tekst,
              "Pozycje z godziny powtórzonej przy zmianie czasu: 1\n\n"
              "Ich czas odczytano jako wcześniejszy z dwóch (jeszcze czas letni).");
}

TEST_F(EksportTest, WidokWyszukaniaIPominieteRekordy) {
    // Three records, one usable: 31 February does not exist, and "19.5E" is not in the
    // degrees-and-minutes form. That gives the count of 2 in the message.
    ZapiszRekordy(katalog.Plik("danefiltr.tmp"),
                  {Poz("13/05/02", "08:15:30", "57", true), Poz("31/02/03", "08:15:40"),
                   Poz("13/05/02", "08:15:50", "57", false, "5213.4567N", "19.5E")});
    // Switches the source from dane.tmp to danefiltr.tmp. The skipped count proves the switch,
    // since the single record in dane.tmp is valid.
    s.K().Trasa.DaneFiltrowane = true;
    const std::string cel = katalog.Plik("wynik.gpx");
    s.Okno.Pliki.push_back(cel);
    eksport.EksportujDaneMnClick();
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    EXPECT_EQ(s.Okno.Komunikaty[0].Tytul, "Trasograf");
    EXPECT_EQ(s.Okno.Komunikaty[0].Ikona_, Ikona::Informacja);
    EXPECT_EQ(s.Okno.Komunikaty[0].Tekst,
              "Pozycje pominięte w eksporcie: 2\n\nData tych pozycji nie istnieje w kalendarzu "
              "albo ich godzina lub położenie są błędne.");
    const std::string t = CzytajBajty(cel);
    EXPECT_EQ(t.find("<trkpt"), t.rfind("<trkpt")); // one point, from danefiltr.tmp
}

// A FIFO or a device as the export file: refused at once, nothing is written or waited for.
TEST_F(EksportTest, PlikSpecjalnyJestOdrzucanyBezCzekania) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has neither FIFOs nor /dev/null";
#else
    alarm(60); // a regression would block here for good: end the test instead
    const std::string fifo = katalog.Plik("fifo.txt");
    // Opening a FIFO for writing normally blocks until someone opens it for reading, and nobody
    // does here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::vector<std::string> cele = {fifo};
    if (std::filesystem::exists("/dev/null"))
        cele.push_back("/dev/null");
    for (const auto& cel : cele) {
        s.Okno.Komunikaty.clear();
        s.Okno.Pliki.push_back(cel);
        eksport.EksportujDaneMnClick();
        ASSERT_EQ(s.Okno.Komunikaty.size(), 1u) << cel;
        // The whole text is compared this time, because the reason is the program's own wording
        // and not the system's.
        EXPECT_EQ(s.Okno.Komunikaty[0].Tekst, "Błąd dostępu do pliku!\n\nTo nie jest zwykły plik.");
        EXPECT_EQ(s.Okno.Komunikaty[0].Tytul, "Trasograf");
        EXPECT_FALSE(s.Okno.Zajety);
        EXPECT_FALSE(s.Okno.PostepWidoczny);
    }
    // Cancels the pending alarm, which would otherwise kill the process during a later test.
    alarm(0);
#endif
}

} // namespace
} // namespace trasograf::testy
