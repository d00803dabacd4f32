// Route statistics: distance, fuel, cost, speeds and the number forms of the labels.

#include "Rekordy.h"
#include "analysis/Statystyka.h"
#include "app/KatalogTestowy.h"

#include <gtest/gtest.h>

namespace trasograf::testy {
namespace {

// Checks route statistics in two stages: totals computed from a file of records, then the label
// texts and plain numbers made from those totals. The fixture tests write records to a temporary
// file and run the calculation over it, while the others fill in the totals by hand to reach exact
// limits. A calculation reports separately whether the file opened, whether it was interrupted and
// whether a bad format was the cause, so those flags matter before the totals do. The fuel norm
// and the price may be missing, and the labels then show dashes.
class Statystyki : public ::testing::Test {
protected:
    KatalogTestowy katalog;
    std::string plik = katalog.Plik("widok.trs");
    BezPostepu postep;

    WynikStatystyki Licz(const std::vector<TPozycja>& rekordy) {
        ZapiszRekordy(plik, rekordy);
        return LiczStatystyke(plik, nullptr, postep);
    }
};

// The latitude moves by a minute twice, but the second move is between two records with speed 0
// and is not counted. Counting it would give about 3.7 km.
TEST_F(Statystyki, MinutaSzerokosciToOkolo1853MetrowAPostojNicNieDodaje) {
    const auto w = Licz({Poz("01/05/02", "08:00:00", "0", false, "5200.0000N", "1900.0000E"),
                         Poz("01/05/02", "08:01:00", "50", false, "5201.0000N", "1900.0000E"),
                         Poz("01/05/02", "08:02:00", "0", false, "5201.0000N", "1900.0000E"),
                         Poz("01/05/02", "08:03:00", "0", false, "5202.0000N", "1900.0000E")});
    ASSERT_TRUE(w.Otwarty);
    ASSERT_FALSE(w.Przerwany);
    EXPECT_NEAR(w.S.Droga, 1.853, 0.001);
    const TekstyRaportu t = OpiszStatystyke(w.S, 10, 3.8, ",");
    EXPECT_EQ(t.DlugTrasyLbl, "1.9 km");
    EXPECT_EQ(t.StartRprtLbl, "01/05/2002 08:00:00");
    EXPECT_EQ(t.StopRprtLbl, "01/05/2002 08:03:00");
    // The space at the end is part of the expected text.
    EXPECT_EQ(t.DlugOkresuLbl, "0 dni 0 godz. 3 min. ");
    EXPECT_EQ(t.MaxPredkLbl, "50 km/h");
}

TEST_F(Statystyki, OdcinekDoRekorduWlaczeniaSieNieLiczy) {
    // The records are a degree of latitude apart, about 111 km, but the second is a switch-on, so
    // nothing is added.
    const auto w = Licz({Poz("01/05/02", "08:00:00", "50", false, "5200.0000N", "1900.0000E"),
                         Poz("01/05/02", "09:00:00", "50", true, "5300.0000N", "1900.0000E")});
    EXPECT_EQ(w.S.Droga, 0.0f);
    const TekstyRaportu t = OpiszStatystyke(w.S, 10, 3.8, ",");
    EXPECT_EQ(t.DlugTrasyLbl, "0.0 km");
    // An hour passes here, so the dashes come from the missing distance and not from a zero
    // period.
    EXPECT_EQ(t.SrPredkZPostojLbl, "--- km/h");
}

TEST_F(Statystyki, PredkoscPonad255JestPokazanaJakJestINieDajeBladu) {
    // Both speeds are too large for one byte, where 472 would wrap to 216.
    const auto w = Licz({Poz("01/05/02", "08:00:00", "300"), Poz("01/05/02", "08:00:10", "472")});
    EXPECT_EQ(w.S.MaksPredkosc, 472);
    EXPECT_EQ(OpiszStatystyke(w.S, 10, 3.8, ",").MaxPredkLbl, "472 km/h");
}

TEST_F(Statystyki, PozycjaKtoraSieNieKonwertujeToBlednyFormat) {
    // Unlike the track, which skips such a record and goes on, the statistics stop at it. The file
    // still counts as opened.
    const auto w =
        Licz({Poz("01/05/02", "08:00:00"), Poz("01/05/02", "08:00:10", "50", false, "xx00.0000N")});
    EXPECT_TRUE(w.Otwarty);
    EXPECT_TRUE(w.Przerwany);
    EXPECT_TRUE(w.BlednyFormat);
}

TEST_F(Statystyki, BrakPlikuToBladDostepu) {
    const auto w = LiczStatystyke(katalog.Plik("brak"), nullptr, postep);
    EXPECT_FALSE(w.Otwarty);
    // The cause of a failed open is left in the progress object, not in the result.
    EXPECT_EQ(postep.OstatniBlad, ENOENT);
}

TEST(OpisStatystyki, PaliwoKosztSredniaIKolor) {
    Statystyka s;
    s.ChwilaStartu = 37377 + 8.0 / 24; // 01/05/2002 08:00:00
    s.ChwilaKonca = 37377 + 10.0 / 24;
    // Cost is worked out from unrounded fuel: 91.2 km at 10 per 100 km is 9.12 litres, and 9.12 *
    // 3.8 = 34.656 gives 34.7, where the rounded 9.1 would give 34.6. The speeds 130 and 131 stand
    // on either side of the limit for the colour.
    const struct {
        const char* Opis;
        float Droga;
        std::int64_t Maks;
        std::optional<double> Norma, Cena;
        const char *Paliwo, *Koszt, *Srednia;
        bool Bordowy;
    } tablica[] = {
        {"100 km przy normie 10 i cenie 3.8", 100.0f, 90, 10.0, 3.8, "10.0 litrów", "38.0 zł",
         "50 km/h", false},
        {"91.2 km w 2 godziny", 91.2f, 130, 10.0, 3.8, "9.1 litrów", "34.7 zł", "46 km/h", false},
        {"131 km/h jest bordowe", 91.2f, 131, 10.0, 3.8, "9.1 litrów", "34.7 zł", "46 km/h", true},
        {"norma nie jest liczba", 100.0f, 90, std::nullopt, 3.8, "--- litrów", "--- zł", "50 km/h",
         false},
        {"cena nie jest liczba", 100.0f, 90, 10.0, std::nullopt, "10.0 litrów", "--- zł", "50 km/h",
         false},
        {"ponizej 0.1 km", 0.09f, 10, 10.0, 3.8, "0.0 litrów", "0.0 zł", "--- km/h", false},
    };
    for (const auto& c : tablica) {
        s.Droga = c.Droga;
        s.MaksPredkosc = c.Maks;
        const TekstyRaportu t = OpiszStatystyke(s, c.Norma, c.Cena, ",");
        EXPECT_EQ(t.ZuzPaliwaLbl, c.Paliwo) << c.Opis;
        EXPECT_EQ(t.KosztPrzejLbl, c.Koszt) << c.Opis;
        EXPECT_EQ(t.SrPredkZPostojLbl, c.Srednia) << c.Opis;
        EXPECT_EQ(t.MaxPredkPonadLimit, c.Bordowy) << c.Opis;
    }
}

// The plain numbers for machine-readable output are the labels' values: the same rounding,
// without the unit and the digit groups, and empty where a label shows "---".
TEST(OpisStatystyki, LiczbyToWartosciEtykiet) {
    Statystyka s;
    s.ChwilaStartu = 37377 + 8.0 / 24; // 01/05/2002 08:00:00
    s.ChwilaKonca = 37378 + 8.5 / 24;  // a day and 30 minutes later
    s.Droga = 12345.67f;
    s.MaksPredkosc = 131;
    // 12345.67 * 7.5 / 100 is about 925.93 litres, and times 6.49 about 6009.25, shown as 6009.3.
    TekstyRaportu t = OpiszStatystyke(s, 7.5, 6.49, " ");
    EXPECT_EQ(t.DlugTrasyLbl, "12 345.7 km");
    EXPECT_EQ(t.Liczby.DlugTrasy, "12345.7");
    EXPECT_EQ(t.ZuzPaliwaLbl, "925.9 litrów");
    EXPECT_EQ(t.Liczby.ZuzPaliwa, "925.9");
    EXPECT_EQ(t.KosztPrzejLbl, "6 009.3 zł");
    EXPECT_EQ(t.Liczby.KosztPrzej, "6009.3");
    EXPECT_EQ(t.SrPredkZPostojLbl, "504 km/h"); // 12345.7 km in 24.5 h
    EXPECT_EQ(t.Liczby.SrPredkZPostoj, "504");
    EXPECT_EQ(t.Liczby.MaxPredk, "131");
    EXPECT_EQ(t.Liczby.OkresSekund, 86400 + 1800);

    s.ChwilaKonca = s.ChwilaStartu;
    // Without a norm there is no fuel figure, and so no cost either, though the price is known.
    // The average is empty because the period is zero.
    t = OpiszStatystyke(s, std::nullopt, 6.49, " ");
    EXPECT_EQ(t.ZuzPaliwaLbl, "--- litrów");
    EXPECT_EQ(t.Liczby.ZuzPaliwa, "");
    EXPECT_EQ(t.Liczby.KosztPrzej, "");
    EXPECT_EQ(t.Liczby.SrPredkZPostoj, "");
    EXPECT_EQ(t.Liczby.OkresSekund, 0);
    // A missing price alone is enough to leave the cost empty.
    EXPECT_EQ(OpiszStatystyke(s, 10, std::nullopt, ",").Liczby.KosztPrzej, "");
}

TEST(OpisStatystyki, OkresZerowyDajeBrakSredniej) {
    Statystyka s;
    // There is distance but no time, so the average must become dashes instead of a division by
    // zero.
    s.ChwilaStartu = s.ChwilaKonca = 37377.5;
    s.Droga = 12.0f;
    EXPECT_EQ(OpiszStatystyke(s, 10, 3.8, ",").SrPredkZPostojLbl, "--- km/h");
    EXPECT_EQ(OpiszStatystyke(s, 10, 3.8, ",").DlugOkresuLbl, "< 1 min.");
}

TEST(FormaLiczby, JednoMiejscePoKropceIGrupyTysiecy) {
    // Values are cut to six significant digits before the one decimal is written: 123456.78
    // becomes 123,457.0 and 1234567 becomes 1,234,570.0. Rounding comes before grouping, so
    // 99999.96 gains a digit and still gets its separator in the right place.
    const struct {
        double X;
        const char* Separator;
        const char* Tekst;
    } tablica[] = {
        {0, ",", "0.0"},
        {1.853, ",", "1.9"},
        {999.94, ",", "999.9"},
        {1234.5, ",", "1,234.5"},
        {1234.5, " ", "1 234.5"},
        {99999.96, ",", "100,000.0"},
        {123456.78, ",", "123,457.0"},
        {1234567.0, ",", "1,234,570.0"},
        {-1234.5, ",", "-1,234.5"},
        {1234.5, "", "1234.5"},
    };
    for (const auto& c : tablica)
        EXPECT_EQ(LiczbaJednoMiejsce(c.X, c.Separator), c.Tekst) << c.X;
    // Whole numbers are rounded, not truncated, and grouped in the same way.
    EXPECT_EQ(LiczbaCalkowita(45.6, ","), "46");
    EXPECT_EQ(LiczbaCalkowita(1234.4, ","), "1,234");
}

} // namespace
} // namespace trasograf::testy
