// The field conversions, from tables of worked examples and their edge cases.

#include "route/Konwersje.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace trasograf {
namespace {

// Codes 100 to 106 give their own text and the other codes in the table an empty one. Rows 99 and
// 107 sit right outside the range, so a bound off by one fails here.
TEST(Konwersje, OpisBleduIOZnaTylkoKodyOd100Do106) {
    struct Przypadek {
        int Kod;
        const char* Tekst;
    } przypadki[] = {
        {100, "Błąd odczytu dysku."},
        {101, "Błąd zapisu dysku."},
        {102, "Błąd przypisania pliku."},
        {103, "Plik nie jest otwarty."},
        {104, "Plik nie jest otwarty do odczytu."},
        {105, "Plik nie jest otwarty do zapisu."},
        {106, "Niewłaściwy format danych numerycznych."},
        {2, ""},  // file not found: the system's code has no text of ours
        {13, ""}, // access denied
        {0, ""},
        {99, ""},
        {107, ""},
    };
    for (const auto& c : przypadki)
        EXPECT_EQ(OpisBleduIO(c.Kod), c.Tekst) << c.Kod;
}

// Zeros go in front until the text reaches the width. A text already longer is kept whole, not
// cut: "123456" at width 5 stays as it is.
TEST(Konwersje, DopelnijZeramiDopelniaTylkoKrotszeTeksty) {
    struct Przypadek {
        int Szerokosc;
        const char* Przed;
        const char* Po;
    } przypadki[] = {
        {5, "96", "00096"}, {5, "12345", "12345"}, {5, "", "00000"}, {5, "123456", "123456"},
        {2, "7", "07"},     {0, "", ""},           {0, "1", "1"},
    };
    for (const auto& c : przypadki) {
        std::string t = c.Przed;
        // The text is padded in place, so each row's literal is first copied into a string that
        // can grow.
        DopelnijZerami(c.Szerokosc, t);
        EXPECT_EQ(t, c.Po) << c.Szerokosc << " '" << c.Przed << "'";
    }
}

// The minutes are read without their point, as ten-thousandths: 13.4567 becomes 134567. Dividing
// by 6 gives hundred-thousandths of a degree, since 1 / 60 / 10000 * 100000 is 1 / 6. That is
// rounded, ties to even, to five digits: 22427.83 gives 22428. A result of 100000 has six digits,
// so it must become a whole degree more and a fraction of 00000.
TEST(Konwersje, StopnieDziesietneTekst) {
    struct Przypadek {
        const char* Wspolrzedna;
        const char* Wynik;
        const char* Legenda;
    } przypadki[] = {
        {"5213.4567N", "52.22428", "134567 / 6 = 22427.83"},
        {"5213.0000N", "52.21667", "130000 / 6 = 21666.67"},
        {"0000.0000N", "00.00000", "zero"},
        {"5213.0003N", "52.21667", "130003 / 6 = 21667.17"},
        {"0000.0003N", "00.00000", "polowa do parzystej w dol"},
        {"0000.0009N", "00.00002", "1.5 do parzystej w gore"},
        {"0000.0015N", "00.00002", "2.5 do parzystej w dol"},
        {"01913.4567E", "19.22428", "11 znakow: cyfra setek stopni odpada"},
        {"5213.4567S", "52.22428", "litera polkuli nie daje znaku"},
        {"5259.9996N", "52.99999", "99999.33 miesci sie w pieciu cyfrach"},
        {"5259.9997N", "53.00000", "99999.5 do parzystej daje 100000: przeniesienie"},
        {"5259.9999N", "53.00000", "99999.83: przeniesienie do stopni"},
        {"0959.9999E", "10.00000", "przeniesienie przez dziesiatke"},
        {"9959.9999E", "100.00000", "przeniesienie do trzech cyfr stopni"},
    };
    for (const auto& c : przypadki)
        EXPECT_EQ(StopnieDziesietneTekst(c.Wspolrzedna), c.Wynik)
            << c.Wspolrzedna << ": " << c.Legenda;
}

// For malformed text the loop holds only the length to a limit, not the characters that come out.
// "AB59.9999N" is the hard row: 599999 / 6 rounds to 100000, a carry into degrees that are not
// digits.
TEST(Konwersje, StopnieDziesietneTekstZlegoTekstuNieMaPonad10Znakow) {
    for (const char* w : {"", "5", "52", "AB59.9999N", "5213", "52xx.yyyyN", "999999999999999"})
        EXPECT_LE(StopnieDziesietneTekst(w).size(), 10u) << w;
    EXPECT_EQ(StopnieDziesietneTekst("AB13.4567N"),
              "AB.22428"); // degree characters copied as they are
}

// Degrees plus the minutes' digits over 600000: 52 + 134567 / 600000 = 52.224278. S and W leave
// the value positive, so a caller who needs the sign must take it from the letter. One leading
// space in the degrees is accepted, as in " 513.4567N", which reads as 5 degrees.
TEST(Konwersje, StopnieLiczba) {
    struct Przypadek {
        const char* Wspolrzedna;
        float Wynik;
    } przypadki[] = {
        {"5213.4567N", 52.224278f},  {"5213.4567S", 52.224278f}, {"01913.4567E", 19.224278f},
        {"1913.4567W", 19.224278f},  {"0000.0000N", 0.0f},       {" 513.4567N", 5.224278f},
        {"5213.x567N", 52.0000217f}, // lenient: "13x567" reads as 13
    };
    for (const auto& c : przypadki) {
        const auto w = StopnieLiczba(c.Wspolrzedna);
        // This has to stop the test on an empty result, because the next line dereferences it.
        ASSERT_TRUE(w.has_value()) << c.Wspolrzedna;
        // The comparison allows 4 float steps, about 0.000015 degrees near 52. The lenient row's
        // 13 / 600000 = 0.0000217 is larger than that, so dropping the 13 would still be noticed.
        EXPECT_FLOAT_EQ(*w, c.Wynik) << c.Wspolrzedna;
    }
}

// The two degree characters are read strictly, unlike the minutes: "5A" fails instead of reading
// as 5, and two spaces fail because no digit is left.
TEST(Konwersje, StopnieLiczbaZawodziGdyStopnieNieSaLiczba) {
    for (const char* w : {"", "A213.4567N", "5A13.4567N", "  13.4567N", ".213.4567N"})
        EXPECT_FALSE(StopnieLiczba(w).has_value()) << "'" << w << "'";
}

// Four decimals of a minute times 6 are thousandths of a second: 0.4567 min is 27.402 s, or 27402.
// Padded to five digits, the first two are the whole seconds. The largest product is 59994, so the
// seconds stay below 60 and nothing carries into the minutes.
TEST(Konwersje, StopnieMinutySekundyUcinaSekundy) {
    struct Przypadek {
        const char* Wspolrzedna;
        const char* Wynik;
    } przypadki[] = {
        {"5213.4567N", "52°13'27\"N"},  // 4567 * 6 = 27402
        {"5213.0016N", "52°13'00\"N"},  // 96 padded 00096
        {"01913.4567E", "19°13'27\"E"}, // 11 characters
        {"5213.9999S", "52°13'59\"S"},  // 59994: truncated, not rounded
        {"0000.0000W", "00°00'00\"W"},
    };
    for (const auto& c : przypadki)
        EXPECT_EQ(StopnieMinutySekundy(c.Wspolrzedna), c.Wynik) << c.Wspolrzedna;
}

// A place's degrees show as the table shows a record's text of the same position.
TEST(Konwersje, StopnieZLiczbyJakTabela) {
    // 12.5000 minutes is exactly 30 seconds, but 12.5 / 60 has no exact binary form. Cutting the
    // number off without allowing for that could show 29 where the text shows 30.
    for (const char* w : {"5213.4567N", "5213.9999N", "5212.5000N", "5959.9999N", "0000.0016N",
                          "5400.1667N", "4959.8334N"}) {
        // The first two characters are the degrees and the next seven the minutes: "5213.4567N"
        // gives 52 + 13.4567 / 60.
        const double stopnie = std::stoi(std::string(w, 2)) + std::stod(std::string(w + 2, 7)) / 60;
        EXPECT_EQ(StopnieMinutySekundyZLiczby(stopnie, true), StopnieMinutySekundy(w)) << w;
    }
    // The sign chooses the letter and the flag chooses the pair, N/S or E/W, with zero counted as
    // positive. Seconds are cut here too: 0.8688 degrees is 52.128 minutes, and 0.128 minutes is
    // 7.68 seconds, shown as 07.
    const struct {
        const char* Opis;
        double Stopnie;
        bool Szerokosc;
        const char* Tekst;
    } tablica[] = {{"poludnie", -33.8688, true, "33°52'07\"S"},
                   {"zachod ze stu stopniami", -121.5, false, "121°30'00\"W"},
                   {"wschod", 21.002, false, "21°00'07\"E"},
                   {"rownik", 0, true, "00°00'00\"N"}};
    for (const auto& c : tablica)
        EXPECT_EQ(StopnieMinutySekundyZLiczby(c.Stopnie, c.Szerokosc), c.Tekst) << c.Opis;
}

// For equal points the cosine of the angle can round to just above 1, where an arc cosine gives
// NaN. The points are floats of different sizes, to meet different roundings.
TEST(Konwersje, OdlegloscRownychPozycjiToZero) {
    const float punkty[][2] = {
        {52.224278f, 21.020575f}, {0, 0}, {89.9f, 179.9f}, {1e-3f, 45}, {54.35f, 18.65f}};
    for (const auto& p : punkty) {
        const double d = Odleglosc(p[0], p[1], p[0], p[1]);
        EXPECT_FALSE(std::isnan(d)) << p[0] << " " << p[1];
        EXPECT_LT(d, 0.0001) << p[0] << " " << p[1];
        EXPECT_GE(d, 0.0);
    }
}

// One degree of arc is 6371.3 * pi / 180 = 111.2 km. The antipodes hold the radius much tighter,
// as half the circumference must agree to 0.01 km. The last check swaps the two points, which must
// not change the distance.
TEST(Konwersje, OdlegloscNaKuliOPromieniu6371i3Km) {
    EXPECT_NEAR(Odleglosc(52, 21, 53, 21), 111.2, 0.05); // one degree along a meridian
    EXPECT_NEAR(Odleglosc(0, 10, 0, 11), 111.2, 0.05);   // one degree along the equator
    // antipodes: the argument is -1
    EXPECT_NEAR(Odleglosc(0, 0, 0, 180), 6371.3 * std::numbers::pi, 0.01);
    EXPECT_DOUBLE_EQ(Odleglosc(52, 21, 53, 22), Odleglosc(53, 22, 52, 21));
}

// From one minute up to below 367 days the text gives days, hours and minutes: 366.9 leaves 0.9 of
// a day, 21.6 hours, so 21 h 36 min. A negative span gets a leading "- ", but the two short
// answers, under a minute and over a year, carry no sign. The long form ends with a space, which
// the comparison includes.
TEST(Konwersje, CzasTrwaniaTekst) {
    struct Przypadek {
        double Dni;
        const char* Wynik;
    } przypadki[] = {
        {1.5, "1 dni 12 godz. 0 min. "},
        {20.0 / 86400, "< 1 min."},
        {-20.0 / 86400, "< 1 min."},
        {0, "< 1 min."},
        {1, "1 dni 0 godz. 0 min. "},
        {2.0 / 1440, "0 dni 0 godz. 2 min. "},
        {-0.5, "- 0 dni 12 godz. 0 min. "},
        {366, "366 dni 0 godz. 0 min. "},
        {366.9, "366 dni 21 godz. 36 min. "},
        // Differences of two moments are not exact in binary: 3 minutes must not become 2.
        {(10 * 60 + 3) / 1440.0 - 10 * 60 / 1440.0, "0 dni 0 godz. 3 min. "},
        {45001.0 + 7.0 / 1440 - 45000.0, "1 dni 0 godz. 7 min. "},
        {367, "> 1 rok"},
        {400, "> 1 rok"},
        {-400, "> 1 rok"},
        {65537, "> 1 rok"}, // whole days are not cut to 16 bits
    };
    for (const auto& c : przypadki)
        EXPECT_EQ(CzasTrwaniaTekst(c.Dni), c.Wynik) << c.Dni;
}

// Both readers skip leading spaces. The lenient one then takes digits up to the first other
// character and gives 0 when there are none, so "-5" is 0. The strict one accepts a sign but wants
// digits to the very end, and its empty result keeps a failure apart from a real 0.
TEST(Konwersje, LiczbaLagodnieIScisle) {
    struct Przypadek {
        const char* Tekst;
        std::int64_t Lagodnie;
        std::optional<std::int64_t> Scisle;
    } przypadki[] = {
        {"", 0, std::nullopt},
        {"  72", 72, 72},
        {"72x", 72, std::nullopt},
        {"x72", 0, std::nullopt},
        {"-5", 0, -5},
        {"+", 0, std::nullopt},
        {"007", 7, 7},
        {"1 2", 1, std::nullopt},
        {" ", 0, std::nullopt},
    };
    for (const auto& c : przypadki) {
        EXPECT_EQ(LiczbaLagodnie(c.Tekst), c.Lagodnie) << "'" << c.Tekst << "'";
        EXPECT_EQ(LiczbaScisle(c.Tekst), c.Scisle) << "'" << c.Tekst << "'";
    }
}

// Halves go to the even neighbour: 77.5 to 78 but 92.5 to 92. The halves in the table are exact in
// binary, so they are true ties, while 2.4999 and 128.75 simply go to the nearest.
TEST(Konwersje, ZaokraglijDoParzystej) {
    const double x[][2] = {{0.5, 0},   {1.5, 2},   {2.5, 2},      {-0.5, 0},  {-1.5, -2},
                           {77.5, 78}, {92.5, 92}, {128.75, 129}, {2.4999, 2}};
    for (const auto& c : x)
        EXPECT_EQ(ZaokraglijDoParzystej(c[0]), static_cast<std::int64_t>(c[1])) << c[0];
}

} // namespace
} // namespace trasograf
