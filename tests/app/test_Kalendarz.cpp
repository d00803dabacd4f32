// The calendar's behaviour: month steps, the month grid from Monday, the title, today.

#include "FakeOknoFiltru.h"
#include "app/Kalendarz.h"
#include "route/DataCzas.h"

#include <gtest/gtest.h>

namespace trasograf::testy {
namespace {

// The result is unwrapped without a check, so the arguments must form a date that exists.
double Data(int r, int m, int d) {
    return *KodujDate(r, m, d);
}

// The day is kept if the target month has it, else the month's last day is taken: 31/03/2024 one
// month back gives 29/02/2024. The table also covers the change of year both ways and the century
// rule, by which 2000 is a leap year and 2100 is not.
TEST(Kalendarz, KrokOMiesiacZachowujeDzienLubBierzeOstatni) {
    struct Krok {
        int R, M, D, Przesuniecie, NowyR, NowyM, NowyD;
    };
    const Krok kroki[] = {
        {2024, 3, 31, -1, 2024, 2, 29},  {2023, 3, 31, -1, 2023, 2, 28},
        {2023, 1, 31, 1, 2023, 2, 28},   {2024, 1, 31, 1, 2024, 2, 29},
        {2024, 5, 31, 1, 2024, 6, 30},   {2024, 5, 15, 1, 2024, 6, 15},
        {2023, 12, 1, 1, 2024, 1, 1},    {2023, 12, 31, 1, 2024, 1, 31},
        {2024, 1, 10, -1, 2023, 12, 10}, {2100, 3, 29, -1, 2100, 2, 28},
        {2000, 3, 29, -1, 2000, 2, 29},
    };
    for (const Krok& k : kroki) {
        // A fraction of 0.75 is exact in binary, so the results can be compared for equality.
        const double z = Data(k.R, k.M, k.D) + 0.75; // the time of day goes along
        const double na = PrzesunOMiesiace(z, k.Przesuniecie);
        EXPECT_EQ(na, Data(k.NowyR, k.NowyM, k.NowyD) + 0.75)
            << k.D << "/" << k.M << "/" << k.R << " " << k.Przesuniecie;
    }
}

TEST(Kalendarz, SiatkaMiesiacaOdPoniedzialku) {
    // Rows and columns count from 0, with Monday as column 0, and 0 marks a cell outside the
    // month. May 2002 has two empty cells first, so day 31 is cell 31 + 2 - 1 = 32, in row 4,
    // column 4.
    struct Miesiac {
        int R, M;
        std::array<int, 7> PierwszyTydzien;
        int WierszOstatniego, KolumnaOstatniego, Ostatni;
    };
    const Miesiac miesiace[] = {
        {2002, 5, {0, 0, 1, 2, 3, 4, 5}, 4, 4, 31}, // from a Wednesday
        {2021, 2, {1, 2, 3, 4, 5, 6, 7}, 3, 6, 28}, // four full weeks
        {2024, 9, {0, 0, 0, 0, 0, 0, 1}, 5, 0, 30}, // from a Sunday: six rows
        {2024, 2, {0, 0, 0, 1, 2, 3, 4}, 4, 3, 29},
    };
    for (const Miesiac& m : miesiace) {
        // Neither the day nor the time of day may influence the grid, so a date inside the month
        // is passed at noon.
        const SiatkaMiesiaca s = SiatkaDlaDaty(Data(m.R, m.M, 10) + 0.5);
        EXPECT_EQ(s[0], m.PierwszyTydzien) << m.M << "/" << m.R;
        EXPECT_EQ(s[static_cast<std::size_t>(m.WierszOstatniego)]
                   [static_cast<std::size_t>(m.KolumnaOstatniego)],
                  m.Ostatni);
        // Starting from 0 forces the first filled cell to be 1. Each next one must be larger by
        // one, which rules out gaps and repeats, and the count then confirms the month's length.
        int dni = 0, poprzedni = 0;
        for (const auto& tydzien : s)
            for (int d : tydzien)
                if (d) {
                    EXPECT_EQ(d, poprzedni + 1);
                    poprzedni = d;
                    ++dni;
                }
        EXPECT_EQ(dni, m.Ostatni);
    }
}

TEST(Kalendarz, TytulZWielkiejLitery) {
    EXPECT_EQ(TytulKalendarza(Data(2002, 5, 15)), "Maj 2002");
    EXPECT_EQ(TytulKalendarza(Data(2024, 10, 1)), "Październik 2024");
    // Late on the last day of the month the title must not round up to February.
    EXPECT_EQ(TytulKalendarza(Data(1999, 1, 31) + 0.9), "Styczeń 1999");
    EXPECT_EQ(TytulKalendarza(Data(2023, 12, 1)), "Grudzień 2023");
    EXPECT_EQ(PierwszaWielka("ąb"), "ąb"); // only a to z
    EXPECT_EQ(PierwszaWielka("1 maj"), "1 maj");
    EXPECT_EQ(PierwszaWielka("Luty"), "Luty");
    EXPECT_EQ(PierwszaWielka(""), "");
}

TEST(Kalendarz, ZmianaDatyPokazujeMiesiacTytulIDzien) {
    SrodowiskoFiltru f;
    // Handing the window over starts it on today.
    EXPECT_EQ(f.Kal.Tytul, "Marzec 2023");
    EXPECT_EQ(f.Kal.Dzien, 15);

    f.Kalend().UstawDateKalendarza(Data(2002, 5, 15));
    EXPECT_EQ(f.Kal.Tytul, "Maj 2002");
    EXPECT_EQ(f.Kal.Dzien, 15);
    EXPECT_EQ(f.Kal.Dni, SiatkaDlaDaty(Data(2002, 5, 15)));

    // The argument is the day number shown in the clicked cell, not the cell's position.
    f.Kalend().Calendar1Click(31);
    EXPECT_EQ(f.Kalend().DataKalendarza(), Data(2002, 5, 31));
    f.Kalend().Calendar1Click(0); // a cell outside the month
    EXPECT_EQ(f.Kalend().DataKalendarza(), Data(2002, 5, 31));
    f.Kalend().NastMiesBtnClick();
    EXPECT_EQ(f.Kalend().DataKalendarza(), Data(2002, 6, 30));
    EXPECT_EQ(f.Kal.Tytul, "Czerwiec 2002");
    EXPECT_EQ(f.Kal.Dzien, 30);
    f.Kalend().PorzedMiesBtnClick();
    f.Kalend().PorzedMiesBtnClick();
    // The steps start from the current date, already cut to 30 June, so the earlier 31 is not
    // restored on the way through May.
    EXPECT_EQ(f.Kalend().DataKalendarza(), Data(2002, 4, 30));

    f.Kalend().DzisBtnClick();
    // Today is taken with its time of day, unlike the whole dates set above.
    EXPECT_EQ(f.Kalend().DataKalendarza(), f.S.Zegar.Chwila);
    EXPECT_EQ(f.Kal.Tytul, "Marzec 2023");
}

TEST(Kalendarz, DzisiajIOKOddajaDzisiejszaDateDoPola) {
    SrodowiskoFiltru f;
    f.S.Zegar.Chwila = Data(2026, 12, 22) + 0.1;
    f.Filtr.UstawTekst(KontrolkaFiltru::OdDniaEdt, "01/01/2020");
    // Plays the user while the calendar is open: picks today, then returns true to accept. It must
    // be set before OdDniaBtnClick, which shows the calendar and fills the field before it
    // returns.
    f.Kal.Uzytkownik = [&] {
        f.Kalend().DzisBtnClick();
        return true;
    };
    f.D().OdDniaBtnClick();
    EXPECT_EQ(f.Filtr.Tekst(KontrolkaFiltru::OdDniaEdt), "22/12/2026");
}

TEST(Kalendarz, BezOknaNicNiePokazuje) {
    KatalogTestowy katalog;
    Srodowisko s(katalog.Sciezka());
    // Without a window, showing the calendar reports false, the same as a choice not accepted, so
    // a caller has no date to take over.
    EXPECT_FALSE(s.Logika.KalendarzFiltru().Pokaz());
    s.Logika.KalendarzFiltru().NastMiesBtnClick(); // no window: nothing to draw on
}

} // namespace
} // namespace trasograf::testy
