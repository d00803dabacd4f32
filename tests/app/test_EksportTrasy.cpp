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

class EksportTest : public ::testing::Test {
protected:
    KatalogTestowy katalog;
    Srodowisko s{katalog.Sciezka()};
    std::string widok = katalog.Plik("dane.tmp");
    EksportTrasy eksport{s.K()};

    void SetUp() override {
        ZapiszRekordy(widok, {Poz("13/05/02", "08:15:30", "57", true, "5213.4567S", "1902.0000W")});
    }
};

TEST_F(EksportTest, ProponowanaNazwaZNazwyTrasyBezWzgleduNaWielkoscLiter) {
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
        s.Okno.Pliki.push_back(std::nullopt);
        eksport.EksportujDaneMnClick();
        const auto& d = s.Okno.DialogiPlikow.back();
        EXPECT_EQ(d.Nazwa, c.Propozycja) << c.NazwaTrasy;
        EXPECT_EQ(d.Tytul, "Eksport danych");
        EXPECT_EQ(d.Filtr, "AutoRoute Express (plik tekstowy)|*.txt");
        EXPECT_EQ(d.Rozszerzenie, "txt");
    }
}

TEST_F(EksportTest, EksportZapisujePlikIKonczySieWPorzadku) {
    const std::string cel = katalog.Plik("wtorek.txt");
    s.Okno.Pliki.push_back(cel);
    eksport.EksportujDaneMnClick();
    EXPECT_TRUE(s.Okno.Komunikaty.empty());
    EXPECT_EQ(CzytajBajty(cel), "Name,Name 2,Latitude,Longitude,Information\r\n"
                                "02/05/13,08:15:30,-52.2242,-19.0333,57\r\n");
    EXPECT_EQ(eksport.NazwaEksportu(), cel);
    EXPECT_FALSE(s.Okno.Zajety);
    EXPECT_FALSE(s.Okno.PostepWidoczny);
    EXPECT_EQ(s.Okno.Panele[PanelKomunikatu], "");
}

TEST_F(EksportTest, PlikNieDoZapisaniaToBladDostepuIPorzadek) {
    std::vector<std::string> cele = {katalog.Plik("brak/x.txt")};
    if (std::filesystem::exists("/dev/full"))
        cele.push_back("/dev/full");
    for (const auto& cel : cele) {
        s.Okno.Komunikaty.clear();
        s.Okno.Pliki.push_back(cel);
        eksport.EksportujDaneMnClick();
        ASSERT_EQ(s.Okno.Komunikaty.size(), 1u) << cel;
        EXPECT_EQ(s.Okno.Komunikaty[0].Tekst.rfind("Błąd dostępu do pliku!\n\n", 0), 0u);
        EXPECT_EQ(s.Okno.Komunikaty[0].Tytul, "Trasograf");
        EXPECT_FALSE(s.Okno.Zajety);
        EXPECT_FALSE(s.Okno.PostepWidoczny);
        EXPECT_EQ(s.Okno.Panele[PanelKomunikatu], "");
    }
    EXPECT_EQ(CzytajRekordy(widok).size(), 1u);
}

// A FIFO or a device as the export file: refused at once, nothing is written or waited for.
TEST_F(EksportTest, PlikSpecjalnyJestOdrzucanyBezCzekania) {
    alarm(60); // a regression would block here for good: end the test instead
    const std::string fifo = katalog.Plik("fifo.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::vector<std::string> cele = {fifo};
    if (std::filesystem::exists("/dev/null"))
        cele.push_back("/dev/null");
    for (const auto& cel : cele) {
        s.Okno.Komunikaty.clear();
        s.Okno.Pliki.push_back(cel);
        eksport.EksportujDaneMnClick();
        ASSERT_EQ(s.Okno.Komunikaty.size(), 1u) << cel;
        EXPECT_EQ(s.Okno.Komunikaty[0].Tekst, "Błąd dostępu do pliku!\n\nTo nie jest zwykły plik.");
        EXPECT_EQ(s.Okno.Komunikaty[0].Tytul, "Trasograf");
        EXPECT_FALSE(s.Okno.Zajety);
        EXPECT_FALSE(s.Okno.PostepWidoczny);
    }
    alarm(0);
}

} // namespace
} // namespace trasograf::testy
