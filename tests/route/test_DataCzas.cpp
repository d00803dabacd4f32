// Date-time values: days since 30 December 1899, the fraction the time of day.

#include "route/DataCzas.h"

#include <gtest/gtest.h>

namespace trasograf {
namespace {

// These fixed values pin down where the count starts and which weekday a number means; the
// day-by-day walk in the next test checks only steps of one day.
TEST(DataCzas, ZnaneDaty) {
    struct Przypadek {
        int Rok, Miesiac, Dzien;
        double Wartosc;
        int DzienTygodnia; // 1 = Monday
    } przypadki[] = {
        {1899, 12, 30, 0, 6},     {1900, 1, 1, 2, 1},      {1900, 3, 1, 61, 4},
        {2000, 1, 1, 36526, 6},   {2000, 2, 29, 36585, 2}, {2023, 3, 13, 44998, 1},
        {2089, 12, 31, 69398, 6}, {1990, 1, 1, 32874, 1},
    };
    for (const auto& c : przypadki) {
        EXPECT_EQ(KodujDate(c.Rok, c.Miesiac, c.Dzien), c.Wartosc) << c.Rok << "-" << c.Miesiac;
        // Three quarters of a day is 18:00, so rounding to the nearest day would turn 36526.75
        // into 2 January 2000. The date and the weekday must come from the whole part alone.
        const RozbitaData d = DekodujDate(c.Wartosc + 0.75);
        EXPECT_EQ(d.Rok, c.Rok);
        EXPECT_EQ(d.Miesiac, c.Miesiac);
        EXPECT_EQ(d.Dzien, c.Dzien);
        EXPECT_EQ(DzienTygodnia(c.Wartosc + 0.75), c.DzienTygodnia) << c.Rok << "-" << c.Miesiac;
    }
}

TEST(DataCzas, KazdyDzienWracaPoZakodowaniuIOdkodowaniu) {
    // The day before the loop starts the chain. Each later date must be exactly one more than the
    // last, so a month that DniMiesiaca made a day short would show as a jump of 2 on the first of
    // the next month.
    double poprzedni = *KodujDate(1899, 12, 31);
    for (int rok = 1900; rok <= 2100; ++rok)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= DniMiesiaca(rok, m); ++d) {
                const auto w = KodujDate(rok, m, d);
                ASSERT_TRUE(w.has_value());
                ASSERT_EQ(*w, poprzedni + 1) << rok << "-" << m << "-" << d;
                poprzedni = *w;
                const RozbitaData r = DekodujDate(*w);
                ASSERT_EQ(r.Rok * 10000 + r.Miesiac * 100 + r.Dzien, rok * 10000 + m * 100 + d);
            }
}

TEST(DataCzas, NiemozliweDatyICzasyNieSaKodowane) {
    EXPECT_FALSE(KodujDate(2001, 2, 29));
    EXPECT_FALSE(KodujDate(1900, 2, 29));
    EXPECT_TRUE(KodujDate(2000, 2, 29));
    EXPECT_FALSE(KodujDate(2023, 13, 1));
    EXPECT_FALSE(KodujDate(2023, 4, 31));
    EXPECT_FALSE(KodujDate(2023, 1, 0));
    EXPECT_FALSE(KodujCzas(24, 0, 0));
    EXPECT_FALSE(KodujCzas(0, 60, 0));
    EXPECT_FALSE(KodujCzas(0, 0, 60));
    EXPECT_FALSE(KodujCzas(-1, 0, 0));
}

TEST(DataCzas, KazdaSekundaDobyWracaPoZakodowaniuIOdkodowaniu) {
    for (int s = 0; s < 86400; ++s) {
        // Near 45000 neighbouring doubles lie about 0.6 microseconds apart, so the sum rarely
        // holds a second exactly. Decoding has to absorb that error: plain truncation could give
        // the previous second with 999 ms.
        const double w = 45000 + *KodujCzas(s / 3600, s / 60 % 60, s % 60);
        const RozbityCzas c = DekodujCzas(w);
        ASSERT_EQ(c.Godzina * 3600 + c.Minuta * 60 + c.Sekunda, s) << w;
        ASSERT_EQ(c.Milisekunda, 0);
        ASSERT_EQ(DekodujDate(w).Dzien, 15) << s;
    }
    EXPECT_EQ(DekodujCzas(*KodujCzas(23, 59, 59, 999)).Milisekunda, 999);
}

TEST(DataCzas, Teksty) {
    EXPECT_EQ(DataTekst(45000.5), "15/03/2023");
    EXPECT_EQ(CzasTekst(45000.5), "12:00:00");
    EXPECT_EQ(DataTekst(*KodujDate(2002, 5, 13) + *KodujCzas(7, 5, 9)), "13/05/2002");
    EXPECT_EQ(CzasTekst(*KodujDate(2002, 5, 13) + *KodujCzas(7, 5, 9)), "07:05:09");
    // This fraction is 86399.999136 s, less than a millisecond short of midnight.
    EXPECT_EQ(CzasTekst(0.99999999), "23:59:59"); // never rounds up to 24:00:00
}

} // namespace
} // namespace trasograf
