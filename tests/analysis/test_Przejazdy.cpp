// Trips: where a route splits, what each trip measures, and that its distance is the
// statistics' distance of the same records.

#include "Rekordy.h"
#include "analysis/Miejsca.h"
#include "analysis/Przejazdy.h"
#include "analysis/Statystyka.h"
#include "app/KatalogTestowy.h"
#include "route/DataCzas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace trasograf::testy {
namespace {

// Latitude n minutes north of 52°00' on the meridian 19°E: one minute is about 1.853 km.
std::string Szer(double minuty) {
    // The width of 7 covers the point and four decimals, so minutes below 10 get a leading zero:
    // 1.01 becomes "5201.0100N". The argument must stay from 0 to below 60, because whole degrees
    // are not carried over.
    char b[16];
    std::snprintf(b, sizeof b, "52%07.4fN", minuty);
    return b;
}

// A record at `minuty` of latitude.
TPozycja R(const char* data, const char* godzina, const char* v, double minuty = 0,
           bool wlaczenie = false) {
    return Poz(data, godzina, v, wlaczenie, Szer(minuty), "1900.0000E");
}

// Runs the splitter directly on records in memory, without a file. The default limit of 5 minutes
// is the one the table of cases below is written for.
std::vector<Przejazd> Podziel(const std::vector<TPozycja>& rekordy, int postoj = 5,
                              std::int64_t* pominiete = nullptr) {
    std::vector<Przejazd> w;
    PodzialNaPrzejazdy podzial(postoj, w);
    // Record numbers count from 1, so rekordy[0] is record 1; the expected trips use the same
    // numbers.
    for (std::size_t i = 0; i < rekordy.size(); ++i)
        podzial.Dalej(static_cast<std::int64_t>(i) + 1, rekordy[i]);
    // The last trip has no later record to close it, so the result is complete only after this
    // call.
    podzial.Zakoncz();
    if (pominiete)
        *pominiete = podzial.Pominiete();
    return w;
}

// One row of the table: a route and the trips it must split into, each given by its first and last
// record, both inclusive. Records of a long stop may belong to no trip.
struct Przypadek {
    const char* Opis;
    std::vector<TPozycja> Rekordy;
    std::vector<std::pair<std::int64_t, std::int64_t>> Przejazdy; // first and last record
};
// Its name, so that the case is named the same in every run.
void PrintTo(const Przypadek& p, std::ostream* o) {
    *o << p.Opis;
}

class PodzialTrasy : public ::testing::TestWithParam<Przypadek> {};

// Compares only the borders of the trips, and checks that they are numbered from 1 without gaps.
TEST_P(PodzialTrasy, PrzejazdyOdRekorduDoRekordu) {
    const Przypadek& c = GetParam();
    std::vector<std::pair<std::int64_t, std::int64_t>> granice;
    int numer = 0;
    for (const Przejazd& p : Podziel(c.Rekordy)) {
        granice.emplace_back(p.Poczatek.Rekord, p.Koniec.Rekord);
        EXPECT_EQ(p.Numer, ++numer);
    }
    EXPECT_EQ(granice, c.Przejazdy) << c.Opis;
}

// The limit is 300 seconds and must be exceeded to split. Standing from 08:01:00 to 08:05:59 is
// 299 s and to 08:06:00 is 300 s, so both stay in the trip; to 08:06:01 is 301 s and splits,
// leaving record 3 in neither trip. Distance matters, not just the speed field: 59 minutes with
// 0.01 minute of latitude, about 19 m, is a stop even at a recorded 50, while 4.3 minutes, about 8
// km, in ten minutes is about 48 km/h and stays driving.
INSTANTIATE_TEST_SUITE_P(
    Tabela, PodzialTrasy,
    ::testing::Values(
        Przypadek{"jeden rekord to jeden przejazd zerowej dlugosci",
                  {R("01/05/24", "08:00:00", "0")},
                  {{1, 1}}},
        Przypadek{"wlaczenie w srodku jazdy zaczyna nowy przejazd",
                  {R("01/05/24", "08:00:00", "50", 0), R("01/05/24", "08:01:00", "50", 1),
                   R("01/05/24", "08:02:00", "50", 2, true), R("01/05/24", "08:03:00", "50", 3)},
                  {{1, 2}, {3, 4}}},
        Przypadek{"postoj o sekunde krotszy od limitu zostaje w przejezdzie",
                  {R("01/05/24", "08:00:00", "50", 0), R("01/05/24", "08:01:00", "0", 1),
                   R("01/05/24", "08:03:00", "0", 1), R("01/05/24", "08:05:59", "0", 1),
                   R("01/05/24", "08:07:00", "50", 2)},
                  {{1, 5}}},
        Przypadek{"postoj dokladnie rowny limitowi zostaje w przejezdzie",
                  {R("01/05/24", "08:00:00", "50", 0), R("01/05/24", "08:01:00", "0", 1),
                   R("01/05/24", "08:06:00", "0", 1), R("01/05/24", "08:07:00", "50", 2)},
                  {{1, 4}}},
        Przypadek{"postoj o sekunde dluzszy dzieli: konczy na pierwszym, zaczyna od ostatniego",
                  {R("01/05/24", "08:00:00", "50", 0), R("01/05/24", "08:01:00", "0", 1),
                   R("01/05/24", "08:03:00", "0", 1), R("01/05/24", "08:06:01", "0", 1),
                   R("01/05/24", "08:07:00", "50", 2)},
                  {{1, 2}, {4, 5}}},
        Przypadek{"jazda przez polnoc i koniec miesiaca to jeden przejazd",
                  {R("31/05/24", "23:58:00", "50", 0), R("31/05/24", "23:59:00", "50", 1),
                   R("01/06/24", "00:00:00", "50", 2), R("01/06/24", "00:01:00", "50", 3)},
                  {{1, 4}}},
        Przypadek{"postoj przez polnoc na koniec roku dzieli",
                  {R("31/12/23", "23:50:00", "50", 0), R("31/12/23", "23:55:00", "0", 1),
                   R("01/01/24", "00:05:00", "0", 1), R("01/01/24", "00:06:00", "50", 2)},
                  {{1, 2}, {3, 4}}},
        Przypadek{"luka w czasie bez przejechanej drogi to postoj",
                  {R("01/05/24", "08:00:00", "50", 0), R("01/05/24", "08:01:00", "50", 1),
                   R("01/05/24", "09:00:00", "50", 1.01), R("01/05/24", "09:01:00", "50", 2)},
                  {{1, 2}, {3, 4}}},
        Przypadek{"luka przejechana w tempie jazdy nie dzieli (tunel, dlugi okres)",
                  {R("01/05/24", "08:00:00", "50", 0), R("01/05/24", "08:10:00", "50", 4.3),
                   R("01/05/24", "08:20:00", "50", 8.6)},
                  {{1, 3}}},
        Przypadek{"postoj zaraz po wlaczeniu nie jest osobnym przejazdem",
                  {R("01/05/24", "07:00:00", "0", 0, true), R("01/05/24", "07:10:00", "0", 0),
                   R("01/05/24", "07:11:00", "50", 1), R("01/05/24", "07:12:00", "50", 2)},
                  {{2, 4}}},
        Przypadek{"postoj na koncu trasy konczy przejazd na pierwszym rekordzie postoju",
                  {R("01/05/24", "08:00:00", "50", 0), R("01/05/24", "08:01:00", "0", 1),
                   R("01/05/24", "08:30:00", "0", 1)},
                  {{1, 2}}},
        Przypadek{"postoj przed wlaczeniem konczy przejazd tak samo",
                  {R("01/05/24", "08:00:00", "50", 0), R("01/05/24", "08:01:00", "0", 1),
                   R("01/05/24", "08:30:00", "0", 1), R("01/05/24", "09:00:00", "40", 5, true),
                   R("01/05/24", "09:01:00", "40", 6)},
                  {{1, 2}, {4, 5}}},
        Przypadek{"same postoje nie daja przejazdu",
                  {R("01/05/24", "08:00:00", "0"), R("01/05/24", "08:30:00", "0")},
                  {}},
        Przypadek{"dwa wlaczenia z rzedu daja przejazd z jednego rekordu",
                  {R("01/05/24", "08:00:00", "0", 0, true), R("01/05/24", "08:00:20", "0", 0, true),
                   R("01/05/24", "08:00:40", "30", 0.1)},
                  {{1, 1}, {2, 3}}}));

TEST(Przejazdy, CzasJazdyPostojIMaksymalnaPredkosc) {
    // Drives 1 min, stands 4 min (a short stop), drives 2 min: 3 min driving, 4 min stopped.
    const auto p = Podziel({R("01/05/24", "08:00:00", "30", 0), R("01/05/24", "08:01:00", "0", 1),
                            R("01/05/24", "08:05:00", "0", 1), R("01/05/24", "08:06:00", "90", 2),
                            R("01/05/24", "08:07:00", "60", 3)});
    ASSERT_EQ(p.size(), 1u);
    // Times are fractions of a day, so 1440 turns them into minutes. The segment from 08:05 to
    // 08:06 counts as driving although it begins at speed 0, because the position changes over it.
    EXPECT_NEAR(p[0].CzasJazdy * 1440, 3.0, 1e-6);
    EXPECT_NEAR(p[0].CzasPostoju * 1440, 4.0, 1e-6);
    EXPECT_NEAR((p[0].Koniec.Chwila - p[0].Poczatek.Chwila) * 1440, 7.0, 1e-6);
    EXPECT_EQ(p[0].MaksPredkosc, 90);
    EXPECT_NEAR(p[0].Droga, 3 * 1.853, 0.01);
    // The average is taken over the driving time, not the whole trip: 5.559 km in 3 minutes is
    // about 111 km/h, whereas over all 7 minutes it would be about 48.
    EXPECT_NEAR(SredniaPredkosc(p[0]), 3 * 1.853 / (3.0 / 60), 0.5);
    // The ends keep the coordinate text of their records, not one rebuilt from the degrees.
    EXPECT_EQ(p[0].Poczatek.SzerokoscTekst.Tekst(), Szer(0));
    EXPECT_EQ(p[0].Koniec.SzerokoscTekst.Tekst(), Szer(3));
}

// Records 2, 3 and 4 each fail in a different field: the latitude, the date (31 February) and the
// speed. Skipped records still use up their numbers, so the trip ends at record 5, and its
// distance is measured straight from record 1 to record 5.
TEST(Przejazdy, RekordyKtoreSieNieKonwertujaSaPomijaneILiczone) {
    std::int64_t pominiete = 0;
    const auto p = Podziel({R("01/05/24", "08:00:00", "50", 0),
                            Poz("01/05/24", "08:00:20", "50", false, "xx00.0000N", "1900.0000E"),
                            Poz("31/02/24", "08:00:40", "50"), Poz("01/05/24", "08:01:00", "5x"),
                            R("01/05/24", "08:01:00", "50", 1)},
                           5, &pominiete);
    EXPECT_EQ(pominiete, 3);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].Poczatek.Rekord, 1);
    EXPECT_EQ(p[0].Koniec.Rekord, 5);
    EXPECT_NEAR(p[0].Droga, 1.853, 0.001);
}

// The vehicle stands from 08:01 to 08:09, 8 minutes: over a limit of 5, so two trips, but within a
// limit of 10, so one.
TEST(Przejazdy, LimitPostojuZUstawien) {
    const std::vector<TPozycja> trasa = {
        R("01/05/24", "08:00:00", "50", 0), R("01/05/24", "08:01:00", "0", 1),
        R("01/05/24", "08:09:00", "0", 1), R("01/05/24", "08:10:00", "50", 2)};
    EXPECT_EQ(Podziel(trasa, 5).size(), 2u);
    EXPECT_EQ(Podziel(trasa, 10).size(), 1u);
    EXPECT_EQ(Podziel(trasa, 0).size(), 2u); // not a limit: the default of 5 minutes
}

// A day of deliveries: driving at changing speeds, stops short and long, a few switch-ons.
std::vector<TPozycja> TrasaDostaw(int rekordow) {
    std::vector<TPozycja> w;
    // The moment is counted in days, with the time as the fraction, and starts at 06:00. Steps of
    // 20 s alone take 3000 records to 22:40 on the last day of May; a few half-hour gaps more
    // carry the route over midnight into June.
    double chwila = *KodujDate(2024, 5, 31) + 6.0 / 24;
    double minuty = 0;
    // The fixed seed gives the same route in every run. Unsigned arithmetic wraps by definition,
    // so the generator behaves alike wherever unsigned has 32 bits.
    unsigned los = 12345;
    const auto Los = [&los](unsigned n) {
        // The state is shared by all draws, so adding, removing or reordering a call changes the
        // rest of the route. The upper bits are used because the low bits of such a generator
        // repeat after short periods.
        los = los * 1103515245u + 12345u;
        return (los >> 16) % n;
    };
    int stoi = 0;
    for (int i = 0; i < rekordow; ++i) {
        int v = 0;
        // Counts the standing records still to come. The record that draws the stop stands as
        // well, so a draw of 29 gives 30 records, 10 minutes, and a draw of 0 gives a single one.
        if (stoi > 0) {
            --stoi;
        } else if (Los(40) == 0) {
            stoi = static_cast<int>(Los(30)); // up to 10 minutes standing
        } else {
            v = 20 + static_cast<int>(Los(100));
        }
        // The first record is never a switch-on, and for it the number is not even drawn.
        const bool wlaczenie = i > 0 && Los(300) == 0;
        const double krok = wlaczenie ? 1800 : 20; // seconds
        chwila += krok / 86400;
        // Speed times 20 s gives kilometres, and 1.853 km is one minute of latitude: at 90 km/h
        // the step is 0.5 km, about 0.27 minute. Wrapping at 59 keeps the minutes valid in the
        // coordinate text.
        minuty = std::fmod(minuty + v * 20.0 / 3600 / 1.853, 59.0);
        // The date is taken from the running moment for each record, so it changes together with
        // the time at midnight.
        const RozbitaData d = DekodujDate(chwila);
        char data[16];
        std::snprintf(data, sizeof data, "%02d/%02d/%02d", d.Dzien, d.Miesiac, d.Rok % 100);
        w.push_back(
            R(data, CzasTekst(chwila).c_str(), std::to_string(v).c_str(), minuty, wlaczenie));
    }
    return w;
}

// Measures each trip twice: once by the splitter within the whole route, and once by the
// statistics over a file holding only that trip's records.
TEST(Przejazdy, DrogaPrzejazduToDrogaStatystykiTychSamychRekordow) {
    KatalogTestowy katalog;
    BezPostepu postep;
    const auto trasa = TrasaDostaw(3000);
    const std::string plik = katalog.Plik("trasa.trs");
    ZapiszRekordy(plik, trasa);

    const WynikPrzejazdow w = PodzielNaPrzejazdy(plik, 5, nullptr, postep);
    ASSERT_TRUE(w.Otwarty);
    ASSERT_FALSE(w.Przerwany);
    EXPECT_EQ(w.Rekordy, 3000);
    EXPECT_EQ(w.Pominiete, 0);
    ASSERT_GT(w.Przejazdy.size(), 10u);
    const WynikStatystyki calosc = LiczStatystyke(plik, nullptr, postep);
    // Exact equality holds only while both sum the same segments in the same order and precision;
    // a change to one calculation alone shows here.
    EXPECT_EQ(w.Droga, calosc.S.Droga); // to the bit
    double suma = 0;
    for (const Przejazd& p : w.Przejazdy) {
        // Turns the inclusive record numbers, counted from 1, into a half-open range: a trip from
        // 3 to 5 takes the indices 2, 3 and 4.
        const std::vector<TPozycja> rekordy(trasa.begin() + (p.Poczatek.Rekord - 1),
                                            trasa.begin() + p.Koniec.Rekord);
        const std::string czesc = katalog.Plik("przejazd.trs");
        // Every trip is written to the same path, so each write must replace the previous trip's
        // records completely.
        ZapiszRekordy(czesc, rekordy);
        const WynikStatystyki s = LiczStatystyke(czesc, nullptr, postep);
        ASSERT_FALSE(s.Przerwany);
        EXPECT_EQ(p.Droga, s.S.Droga) << "przejazd " << p.Numer;
        EXPECT_EQ(p.MaksPredkosc, s.S.MaksPredkosc) << "przejazd " << p.Numer;
        suma += p.Droga;
    }
    // Stops add nothing, so the trips hold every counted segment: the sums differ only by
    // the rounding of the single-precision running sum.
    EXPECT_NEAR(suma, w.Droga, 0.001);
}

TEST(Przejazdy, BrakPlikuToBladDostepu) {
    KatalogTestowy katalog;
    BezPostepu postep;
    const WynikPrzejazdow w = PodzielNaPrzejazdy(katalog.Plik("brak.trs"), 5, nullptr, postep);
    EXPECT_FALSE(w.Otwarty);
    // The sink receives the system's own error number for a file that does not exist.
    EXPECT_EQ(postep.OstatniBlad, ENOENT);
}

TEST(Miejsca, NajblizszeWPromieniuInaczejPolozenie) {
    KoniecPrzejazdu k;
    k.Szerokosc = *StopnieLiczba("5213.4567N");
    k.Dlugosc = *StopnieLiczba("2100.1234E");
    k.SzerokoscTekst.Ustaw("5213.4567N");
    k.DlugoscTekst.Ustaw("2100.1234E");
    const double szer = k.Szerokosc, dlug = k.Dlugosc;
    // One degree of latitude is about 111195 m on a sphere of radius 6371 km. The places differ
    // from the point only in latitude, so no correction for the longitude is needed.
    const double metrSzer = 1.0 / 111195.0; // degrees of latitude per metre
    const std::vector<Miejsce> miejsca = {
        {1, "Baza", szer + 140 * metrSzer, dlug, 150},    // 140 m away, radius 150
        {2, "Sklep", szer + 100 * metrSzer, dlug, 90},    // 100 m away, radius 90: outside
        {3, "Magazyn", szer - 120 * metrSzer, dlug, 150}, // 120 m away: nearer than Baza
    };
    // Both Baza and Magazyn contain the point; the nearer wins, whatever their order in the list.
    EXPECT_EQ(OpisKonca(miejsca, k), "Magazyn");
    EXPECT_EQ(OpisKonca({miejsca[0], miejsca[1]}, k), "Baza");
    // Sklep is the nearest of the three, but its 90 m radius does not reach the point, so the
    // position is written instead: 13.4567 minutes are 13 minutes and 27.4 seconds, shown as 27.
    EXPECT_EQ(OpisKonca({miejsca[1]}, k), "52°13'27\"N 21°00'07\"E");
    EXPECT_EQ(OpisKonca({}, k), PolozenieTekst(k));
}

TEST(Miejsca, NazwaIPromienSaSprawdzane) {
    EXPECT_EQ(SprawdzMiejsca({{0, "Baza", 52, 21, 150}}), "");
    // A name made only of spaces counts as missing.
    EXPECT_EQ(SprawdzMiejsca({{0, "  ", 52, 21, 150}}), BrakNazwyMiejsca);
    EXPECT_EQ(SprawdzMiejsca({{0, "Baza", 52, 21, 0}}), BlednyPromien);
    EXPECT_EQ(SprawdzMiejsca({{0, "Baza", 52, 21, NajwiekszyPromien + 1}}), BlednyPromien);
    // NaN compares false with any bound, so a check that only looks for values beyond the limits
    // would let it through.
    EXPECT_EQ(SprawdzMiejsca({{0, "Baza", std::nan(""), 21, 150}}), BlednePolozenieMiejsca);
    EXPECT_EQ(SprawdzMiejsca({{0, "Baza", 52, 180.5, 150}}), BlednePolozenieMiejsca);
    // The limits themselves are valid: the pole at -90 and the antimeridian at -180 are accepted,
    // while 180.5 above is not.
    EXPECT_EQ(SprawdzMiejsca({{0, "Baza", -90, -180, 150}}), "");
}

} // namespace
} // namespace trasograf::testy
