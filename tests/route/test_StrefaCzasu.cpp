// Local times of a fixed offset and of a zone's rules, both ways, across both summer-time
// changes: the repeated autumn hour is the earlier reading, the skipped spring hour none.

#include "route/StrefaWarszawy.h"

#include <gtest/gtest.h>

#include <string>

namespace trasograf::testy {
namespace {

// Seconds since 1970 of a date and time, as if UTC.
std::int64_t Sekundy(int rok, int miesiac, int dzien, int godzina, int minuta) {
    return DniOdEpoki(rok, miesiac, dzien) * 86400 + godzina * 3600 + minuta * 60;
}

struct Lokalny {
    const char* Nazwa;
    std::int64_t Czas; // local, as if UTC
    std::int64_t Utc;  // the moment it reads as
    int Przesuniecie;  // seconds
    bool Dwuznaczny;
    bool Istnieje = true; // the clock showed it: the moment reads back as it
};

void PrintTo(const Lokalny& l, std::ostream* o) {
    *o << l.Nazwa;
}

class CzasWarszawy : public ::testing::TestWithParam<Lokalny> {};

TEST_P(CzasWarszawy, LokalnyNaUtcIZPowrotem) {
    const Lokalny& l = GetParam();
    const StrefaWarszawy zasady;
    const StrefaCzasu strefa(zasady);
    for (int raz = 0; raz < 2; ++raz) { // the second time from the day remembered
        const ChwilaUtc c = strefa.NaUtc(l.Czas);
        EXPECT_EQ(c.Utc, l.Utc);
        EXPECT_EQ(c.Przesuniecie, l.Przesuniecie);
        EXPECT_EQ(c.Dwuznaczna, l.Dwuznaczny);
        if (l.Istnieje) {
            EXPECT_EQ(l.Utc + strefa.PrzesuniecieSekund(l.Utc), l.Czas);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    , CzasWarszawy,
    ::testing::Values(
        Lokalny{"Zima", Sekundy(2021, 1, 15, 12, 0), Sekundy(2021, 1, 15, 11, 0), 3600, false},
        Lokalny{"Lato", Sekundy(2021, 7, 15, 12, 0), Sekundy(2021, 7, 15, 10, 0), 7200, false},
        Lokalny{"PrzedZmianaWiosna", Sekundy(2021, 3, 28, 1, 59), Sekundy(2021, 3, 28, 0, 59), 3600,
                false},
        Lokalny{"PoZmianieWiosna", Sekundy(2021, 3, 28, 3, 0), Sekundy(2021, 3, 28, 1, 0), 7200,
                false},
        // 02:30 never happened: read with the offset before, as 03:30 summer time.
        Lokalny{"PominietaGodzinaWiosna", Sekundy(2021, 3, 28, 2, 30), Sekundy(2021, 3, 28, 1, 30),
                3600, false, false},
        Lokalny{"PowtorzonaGodzinaJesien", Sekundy(2021, 10, 31, 2, 30),
                Sekundy(2021, 10, 31, 0, 30), 7200, true},
        Lokalny{"PoPowtorzonejGodzinie", Sekundy(2021, 10, 31, 3, 0), Sekundy(2021, 10, 31, 2, 0),
                3600, false},
        Lokalny{"PrzedPowtorzonaGodzina", Sekundy(2021, 10, 31, 1, 59),
                Sekundy(2021, 10, 31, 23 - 24, 59), 7200, false}),
    [](const auto& i) { return std::string(i.param.Nazwa); });

TEST(StrefaCzasu, StalyOffsetBezZasad) {
    const StrefaCzasu plus2(2), minus6(-6);
    EXPECT_EQ(plus2.StaleGodziny(), 2);
    EXPECT_EQ(plus2.PrzesuniecieSekund(Sekundy(2021, 1, 15, 0, 0)), 7200);
    EXPECT_EQ(minus6.NaUtc(Sekundy(2021, 10, 31, 2, 30)).Utc, Sekundy(2021, 10, 31, 8, 30));
    EXPECT_FALSE(minus6.NaUtc(Sekundy(2021, 10, 31, 2, 30)).Dwuznaczna);
    const StrefaWarszawy zasady;
    EXPECT_FALSE(StrefaCzasu(zasady).StaleGodziny());
}

} // namespace
} // namespace trasograf::testy
