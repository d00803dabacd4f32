// Each way of reading a number, as a table of texts and what they read as.

#include "route/Liczby.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <random>
#include <string>

namespace trasograf {
namespace {

using Wynik = std::optional<double>;

struct Przypadek {
    const char* Tekst;
    Wynik Oczekiwany; // nullopt: not a number in this grammar
};

// Runs one table through a reader passed as a function pointer. The comparison is exact and covers
// both presence and value, so a row expecting nullopt fails on any number. Failures are reported
// from the line below, whichever test called, so the message needs the reader's name.
void Sprawdz(std::optional<double> (*czytaj)(std::string_view), const char* nazwa,
             std::initializer_list<Przypadek> tablica) {
    for (const Przypadek& p : tablica)
        EXPECT_EQ(czytaj(p.Tekst), p.Oczekiwany) << nazwa << " \"" << p.Tekst << "\"";
}

// A minus is not a digit, so "-5" stops at once and gives 0. Twenty nines do not fit in 64 bits
// and come back as eighteen nines instead of a wrapped value.
TEST(Liczby, LagodnieBierzeCyfryDoPierwszegoInnegoZnaku) {
    const struct {
        const char* Tekst;
        std::int64_t Oczekiwana;
    } tablica[] = {
        {"", 0},   {"   ", 0}, {"12ab", 12},       {"  007", 7},
        {"-5", 0}, {"1 2", 1}, {"134567", 134567}, {"99999999999999999999", 999999999999999999}};
    for (const auto& p : tablica)
        EXPECT_EQ(LiczbaLagodnie(p.Tekst), p.Oczekiwana) << p.Tekst;
}

// Spaces are accepted before the number but not after it. Twenty nines give no value here, where
// the lenient reader gives its largest one.
TEST(Liczby, ScisleTylkoZnakICyfry) {
    const struct {
        const char* Tekst;
        std::optional<std::int64_t> Oczekiwana;
    } tablica[] = {{"52", 52},
                   {" 52", 52},
                   {"+7", 7},
                   {"-13", -13},
                   {"", {}},
                   {"-", {}},
                   {"5 ", {}},
                   {"5.0", {}},
                   {"1e3", {}},
                   {"0x1", {}},
                   {"99999999999999999999", {}}};
    for (const auto& p : tablica)
        EXPECT_EQ(LiczbaScisle(p.Tekst), p.Oczekiwana) << p.Tekst;
}

// Both ends of int are read and the next number beyond each is refused, not wrapped. Only one sign
// is taken, so "+-5" fails.
TEST(Liczby, ScisleIntWZakresieInt) {
    const struct {
        const char* Tekst;
        // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int, and
        // negating it would give a wider type.
        std::optional<int> Oczekiwana;
    } tablica[] = {{" 52", 52},
                   {"+7", 7},
                   {"2147483647", 2147483647},
                   {"-2147483648", -2147483647 - 1},
                   {"2147483648", {}},
                   {"-2147483649", {}},
                   {"+-5", {}},
                   {"5 ", {}},
                   {"", {}}};
    for (const auto& p : tablica)
        EXPECT_EQ(LiczbaScisleInt(p.Tekst), p.Oczekiwana) << p.Tekst;
}

// One digit on either side of the point is enough, but an exponent mark needs digits after it.
// "1e999" is refused instead of becoming infinity, and so are the words "inf" and "nan", which
// std::from_chars would accept.
TEST(Liczby, DziesietnaZKropkaGdziekolwiek) {
    Sprawdz(LiczbaDziesietna, "LiczbaDziesietna",
            {{"3.8", 3.8},
             {"  -2", -2.0},
             {"+1.5", 1.5},
             {".8", 0.8},
             {"3.", 3.0},
             {"1e3", 1000.0},
             {"2.5E-1", 0.25},
             {"06", 6.0},
             {"", {}},
             {".", {}},
             {"-", {}},
             {"3,8", {}},
             {"1e", {}},
             {"1e+", {}},
             {"3.8 ", {}},
             {"1e999", {}},
             {"0x10", {}},
             {"inf", {}},
             {"nan", {}}});
}

// A point must have digits on both sides, though a whole number needs no point at all: " 10"
// passes while ".8" and "3." do not.
TEST(Liczby, DziesietnaPelnaChceCyfrPoObuStronachKropki) {
    Sprawdz(LiczbaDziesietnaPelna, "LiczbaDziesietnaPelna",
            {{"3.8", 3.8},
             {" 10", 10.0},
             {"-0.5", -0.5},
             {"1e3", 1000.0},
             {"6.49", 6.49},
             {".8", {}},
             {"3.", {}},
             {"3.8zl", {}},
             {"", {}},
             {"e3", {}}});
    // 3.8 has no exact binary form, so the expected value must be the float literal; the double
    // 3.8 would not compare equal. 1e39 fits a double but exceeds the largest float, about 3.4e38.
    EXPECT_EQ(LiczbaDziesietnaPelnaPojedyncza("3.8"), 3.8f);
    EXPECT_EQ(LiczbaDziesietnaPelnaPojedyncza("1e39"), std::nullopt) << "beyond a float";
}

// Counts a recorder writes: one to five digits and nothing else.
TEST(Liczby, PiecCyfrPozycjiRejestratora) {
    // Leading zeros do not make a number octal: "00123" is 123. The limit is on the number of
    // digits, so 99999 is the largest value and "100000" is refused.
    const struct {
        const char* Tekst;
        std::optional<std::uint32_t> Liczba;
    } tabela[] = {
        {"00123", 123},          {"0", 0},
        {"99999", 99999},        {"16000", 16000},
        {"", std::nullopt},      {"100000", std::nullopt},
        {"1e308", std::nullopt}, {"-0001", std::nullopt},
        {"+1", std::nullopt},    {" 123", std::nullopt},
        {"12 ", std::nullopt},   {"1.5", std::nullopt},
        {"0x1F", std::nullopt},  {"12a", std::nullopt},
    };
    for (const auto& c : tabela)
        EXPECT_EQ(LiczbaPieciuCyfr(c.Tekst), c.Liczba) << c.Tekst;
}

// Blanks, tabs included, may stand on both sides but not inside. An exponent makes the whole text
// invalid: "1e2" is neither 100 nor 1.
TEST(Liczby, BezWykladnikaDlaPolPredkosci) {
    Sprawdz(LiczbaBezWykladnika, "LiczbaBezWykladnika",
            {{"120", 120.0},
             {" 90 ", 90.0},
             {"\t50\t", 50.0},
             {"+5", 5.0},
             {"-1", -1.0},
             {"7.5", 7.5},
             {".5", 0.5},
             {"5.", 5.0},
             {"", {}},
             {".", {}},
             {"1e2", {}},
             {"1.2.3", {}},
             {"5 0", {}},
             {"abc", {}}});
}

// Correctly rounded: the nearest double to the decimal text, for every text of the form
// dd.ddd (the digit-by-digit sum it replaced missed about a third of them).
TEST(Liczby, DziesietnaJestPoprawnieZaokraglona) {
    // Mismatches are counted, so a broken reader gives one failure instead of thousands.
    int rozne = 0;
    // A step of 7 shares no factor with 1000, so the sample still meets every three-digit
    // fraction.
    for (int i = 0; i <= 99999; i += 7) {
        char tekst[16];
        // The fraction needs its leading zeros: 5005 must become "5.005", not "5.5".
        std::snprintf(tekst, sizeof tekst, "%d.%03d", i / 1000, i % 1000);
        const double wzor = std::strtod(tekst, nullptr);
        // An empty result also differs from the expected number, so a text that was not read
        // counts as a mismatch.
        rozne += LiczbaDziesietna(tekst) != wzor || LiczbaDziesietnaPelna(tekst) != wzor;
    }
    EXPECT_EQ(rozne, 0);
}

// Tabs and line ends are accepted around the number, an exponent too. 12345678901234567.5 has more
// digits than a double can hold, so it tests the rounding of long texts.
TEST(Liczby, XmlZBialymiZnakamiDookola) {
    Sprawdz(LiczbaXml, "LiczbaXml",
            {{"52.224278", 52.224278},
             {" -7.5\n", -7.5},
             {"\t+1\r\n", 1.0},
             {"1e2", 100.0},
             {".5", 0.5},
             {"-0.000001", -0.000001},
             {"12345678901234567.5", 12345678901234567.5},
             {"52,22", {}},
             {"inf", {}},
             {"nan", {}},
             {"", {}},
             {"-", {}},
             {"1 2", {}},
             {"0x10", {}}});
}

// The usual form takes a shorter way than from_chars: it must give the same double.
TEST(Liczby, XmlSkrotDajeToSamoCoFromChars) {
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937_64 los(12);
    for (int i = 0; i < 100000; ++i) {
        char t[40];
        const int miejsca = static_cast<int>(los() % 9);
        // The remainder becomes a double before the subtraction; as an unsigned number it would
        // wrap below zero. The values run from -200 to just under 200, with 0 to 8 decimals.
        std::snprintf(t, sizeof t, "%.*f", miejsca,
                      (static_cast<double>(los() % 400000000) - 200000000) / 1e6);
        double oczekiwana = 0;
        std::from_chars(t, t + std::strlen(t), oczekiwana);
        // Stops at the first difference, which would otherwise be repeated for up to 100000 texts.
        ASSERT_EQ(LiczbaXml(t), oczekiwana) << t;
    }
}

// Positions typed into the places dialog: the program's own form or decimal degrees.
TEST(Liczby, StopnieWPostaciProgramuLubDziesietnie) {
    // A negative value comes from a minus or from S or W, never from both together. The limits are
    // 90 for a latitude and 180 for a longitude, and the limit itself is allowed: 90°00'00"S
    // passes, while one second over 180 does not.
    const struct {
        const char* Tekst;
        bool Szerokosc;
        Wynik Oczekiwany;
    } tablica[] = {
        {"52°13'27\"N", true, 52 + 13 / 60.0 + 27 / 3600.0},
        {" 52° 13' 27\" n ", true, 52 + 13 / 60.0 + 27 / 3600.0},
        {"33°52'07\"S", true, -(33 + 52 / 60.0 + 7 / 3600.0)},
        {"121°30'W", false, -121.5},
        {"21°00.5'E", false, 21 + 0.5 / 60.0},
        {"52.5°N", true, 52.5},
        {"52.22428", true, 52.22428},
        {"-21.5", false, -21.5},
        {"21.5 W", false, -21.5},
        {"90°00'00\"S", true, -90},
        {"", true, std::nullopt},
        {"N", true, std::nullopt},
        {"52°13'27\"E", true, std::nullopt}, // a longitude's letter on a latitude
        {"52°13'27\"", true, 52 + 13 / 60.0 + 27 / 3600.0},
        {"52°13'27N", true, std::nullopt},   // seconds without their mark
        {"52°13N", true, std::nullopt},      // minutes without theirs
        {"52°60'N", true, std::nullopt},     // minutes below 60
        {"52°13'60\"N", true, std::nullopt}, // seconds too
        {"52.5°13'N", true, std::nullopt},   // decimals only on the last part
        {"-52°13'N", true, std::nullopt},    // a sign and a letter
        {"-52.5 S", true, std::nullopt},
        {"90.5", true, std::nullopt},
        {"180°00'01\"E", false, std::nullopt},
        {"52,5", true, std::nullopt},
        {"Jan Kowal", true, std::nullopt},
    };
    for (const auto& c : tablica) {
        const Wynik w = LiczbaStopni(c.Tekst, c.Szerokosc);
        // Once this has passed, both sides are present or both are empty, so testing w alone
        // covers both dereferences below.
        ASSERT_EQ(w.has_value(), c.Oczekiwany.has_value()) << "\"" << c.Tekst << "\"";
        if (w) {
            // The parts may be added in another order than in the table, which can change the last
            // bits. The margin is tiny beside one second, about 0.00028 degrees.
            EXPECT_NEAR(*w, *c.Oczekiwany, 1e-12) << "\"" << c.Tekst << "\"";
        }
    }
}

} // namespace
} // namespace trasograf
