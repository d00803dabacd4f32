// The statistics command: settings reloaded, window filled, failures ended in order.

#include "FakeOkno.h"
#include "KatalogTestowy.h"
#include "analysis/Rekordy.h"

#include <gtest/gtest.h>

namespace trasograf::testy {
namespace {

// Runs the statistics command on a view file written by the test and checks the texts handed to
// the window. The fake window stores the texts and then calls an optional hook, so a test can look
// at the program's state while the window is up. Each test writes the records first, then fires
// RaportMnClick and reads the stored texts or the messages. After success and failure alike,
// paging must be on again and the progress bar and busy state gone.
class FakeOknoRaportu : public IOknoRaportu {
public:
    std::vector<TekstyRaportu> Pokazane;
    std::string Separator = ",";
    std::function<void()> PrzyPokazaniu;
    std::string SeparatorTysiecy() const override { return Separator; }
    void Pokaz(const TekstyRaportu& t) override {
        // Stored before the hook runs. The hook is optional, and calling an empty std::function
        // would throw.
        Pokazane.push_back(t);
        if (PrzyPokazaniu)
            PrzyPokazaniu();
    }
};

class RaportTest : public ::testing::Test {
protected:
    // The order of declaration matters: the environment and the view path are both built from this
    // folder.
    KatalogTestowy katalog;
    Srodowisko s{katalog.Sciezka()};
    FakeOknoRaportu raport;
    std::string widok = katalog.Plik("dane.tmp");

    void SetUp() override { s.K().Okna.Raport = &raport; }
    void UstawPaliwo(const std::string& norma, const std::string& cena) {
        // Written to the ini file as well as to the copy in memory, because the command reloads
        // the settings and would otherwise replace the values under test.
        s.Ini.Wartosci[{"Raport", "NormaZuzPaliwa"}] = norma;
        s.Ini.Wartosci[{"Raport", "CenaPaliwa"}] = cena;
        s.K().Ustaw.NormaZuzPaliwa = norma;
        s.K().Ustaw.CenaPaliwa = cena;
    }
};

TEST_F(RaportTest, StatystykaWidokuWOknieIPostep) {
    // One minute of latitude is about 1.85 km. At 10 litres per 100 km that is 0.185 litres, and
    // at 3.8 it costs 0.70; starting from the rounded 0.2 litres would give 0.8. The same distance
    // in one minute makes 111 km/h, while the top speed is taken from the records.
    ZapiszRekordy(widok, {Poz("01/05/02", "08:00:00", "0", true, "5200.0000N", "1900.0000E"),
                          Poz("01/05/02", "08:01:00", "50", false, "5201.0000N", "1900.0000E")});
    // Starts as true, so the check for false passes only if the hook ran and saw paging switched
    // off.
    bool paging = true;
    std::string panel;
    raport.PrzyPokazaniu = [&] {
        paging = s.K().Trasa.Doczytywanie;
        panel = s.Okno.Panele[PanelKomunikatu];
    };
    s.K().Trasa.Doczytywanie = true;
    s.Logika.RaportMnClick();
    ASSERT_EQ(raport.Pokazane.size(), 1u);
    const TekstyRaportu& t = raport.Pokazane[0];
    EXPECT_EQ(t.StartRprtLbl, "01/05/2002 08:00:00");
    EXPECT_EQ(t.StopRprtLbl, "01/05/2002 08:01:00");
    EXPECT_EQ(t.DlugTrasyLbl, "1.9 km");
    EXPECT_EQ(t.ZuzPaliwaLbl, "0.2 litrów");
    EXPECT_EQ(t.KosztPrzejLbl, "0.7 zł");
    EXPECT_EQ(t.SrPredkZPostojLbl, "111 km/h");
    EXPECT_EQ(t.MaxPredkLbl, "50 km/h");
    EXPECT_FALSE(paging); // no paging while the window is up
    EXPECT_EQ(panel, "");
    EXPECT_TRUE(s.K().Trasa.Doczytywanie);
    EXPECT_FALSE(s.Okno.PostepWidoczny);
    EXPECT_FALSE(s.Okno.Zajety);
    EXPECT_TRUE(s.Okno.Komunikaty.empty());
}

TEST_F(RaportTest, PaliwoZUstawienKtoreNieJestLiczbaDajeKreski) {
    ZapiszRekordy(widok, {Poz("01/05/02", "08:00:00", "10", false, "5200.0000N"),
                          Poz("01/05/02", "09:00:00", "10", false, "5300.0000N")});
    // The cost depends on the fuel used, so a bad norm dashes out both lines although the price is
    // good. The distance, one degree of latitude, is still worked out.
    UstawPaliwo("abc", "3.8");
    s.Logika.RaportMnClick();
    ASSERT_EQ(raport.Pokazane.size(), 1u);
    EXPECT_EQ(raport.Pokazane[0].ZuzPaliwaLbl, "--- litrów");
    EXPECT_EQ(raport.Pokazane[0].KosztPrzejLbl, "--- zł");
    EXPECT_EQ(raport.Pokazane[0].DlugTrasyLbl, "111.2 km");
}

TEST_F(RaportTest, NiepowodzeniaKonczaSieWPorzadkuBezOkna) {
    // A null text stands for the message that contains the path of the view file, which is known
    // only at run time.
    const struct {
        const char* Opis;
        bool Plik;
        const char* Tekst;
    } tablica[] = {
        {"brak pliku widoku", false, "Błąd dostępu do pliku!\n\n"},
        {"pozycja nie konwertuje sie", true, nullptr},
    };
    for (const auto& c : tablica) {
        // Removing a file that is not there is no error, so the first row needs no special case.
        std::filesystem::remove(widok);
        if (c.Plik)
            ZapiszRekordy(widok,
                          {Poz("01/05/02", "08:00:00"),
                           Poz("01/05/02", "08:00:10", "50", false, "5200.0000N", "??02.0000E")});
        // The messages are cleared for each row, but the shown reports are not: no row may open
        // the window.
        s.Okno.Komunikaty.clear();
        s.Logika.RaportMnClick();
        EXPECT_TRUE(raport.Pokazane.empty()) << c.Opis;
        ASSERT_EQ(s.Okno.Komunikaty.size(), 1u) << c.Opis;
        EXPECT_EQ(s.Okno.Komunikaty[0].Tekst,
                  c.Tekst ? std::string(c.Tekst) : "Błędny format pliku " + widok + "!")
            << c.Opis;
        EXPECT_TRUE(s.K().Trasa.Doczytywanie) << c.Opis;
        EXPECT_FALSE(s.Okno.PostepWidoczny) << c.Opis;
        EXPECT_FALSE(s.Okno.Zajety) << c.Opis;
        EXPECT_EQ(s.Okno.Panele[PanelKomunikatu], "") << c.Opis;
    }
}

} // namespace
} // namespace trasograf::testy
