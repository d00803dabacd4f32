// A day's block of the archive: new records go in by their moment, each moment once, the
// block's own record kept where a new one has its moment.

#include "analysis/BlokDnia.h"

#include "analysis/Rekordy.h"
#include "route/ChwilaRekordu.h"

#include <gtest/gtest.h>

namespace trasograf {
namespace {

using testy::Poz;

// A record of 3 May 2024 at hh:mm:ss, its speed telling the records of one moment apart.
RekordWChwili R(const char* czas, const char* predkosc = "50") {
    // The moment starts at 0 and is then read from the record's own date and time, so key and
    // fields cannot disagree. The dereference needs a real time of day: "24:00:00" has no moment.
    RekordWChwili r{0, Poz("03/05/24", czas, predkosc)};
    r.Chwila = *ChwilaRekordu(r.Rekord);
    return r;
}

// Joins the records' bytes in the order given, neither sorting nor dropping, so a case's list
// states the exact block. Chwila is not part of the bytes.
std::string Blok(const std::vector<RekordWChwili>& rekordy) {
    std::string b;
    for (const RekordWChwili& r : rekordy)
        b += testy::Bajty(r.Rekord);
    return b;
}

// Wynik lists the whole block after the call, by moment; Dodane counts the records that went in,
// not those offered.
struct PrzypadekBloku {
    const char* Nazwa;
    std::vector<RekordWChwili> Byly, Nowe, Wynik;
    std::int64_t Dodane;
};

void PrintTo(const PrzypadekBloku& p, std::ostream* os) {
    *os << p.Nazwa;
}

class BlokDniaTest : public ::testing::TestWithParam<PrzypadekBloku> {};

// Comparing bytes shows which of two records of one moment survived, since their speeds differ;
// the read-back then checks that RekordyBloku finds the same moments in the stored bytes.
TEST_P(BlokDniaTest, NoweRekordyWedlugChwiliKazdaRaz) {
    const PrzypadekBloku& p = GetParam();
    std::string blok = Blok(p.Byly);
    EXPECT_EQ(DolaczDoBloku(blok, p.Nowe), p.Dodane);
    EXPECT_EQ(blok, Blok(p.Wynik));
    const auto wrocone = RekordyBloku(blok);
    // Stops here on a wrong count, as the loop below indexes Wynik by the size read back.
    ASSERT_EQ(wrocone.size(), p.Wynik.size());
    for (std::size_t i = 0; i < wrocone.size(); ++i)
        EXPECT_EQ(wrocone[i].Chwila, p.Wynik[i].Chwila);
}

// In the second case 08:00:02 is already in the block at speed 10, so the new one at 99 is
// dropped; 08:00:01 and 07:59:59 go in, giving 2 of 3.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, BlokDniaTest,
    ::testing::Values(PrzypadekBloku{"PustyBlokNoweNieposortowane",
                                     {},
                                     {R("08:00:02"), R("08:00:00"), R("08:00:01")},
                                     {R("08:00:00"), R("08:00:01"), R("08:00:02")},
                                     3},
                      PrzypadekBloku{
                          "ChwilaJuzWBlokuZostajeStara",
                          {R("08:00:00", "10"), R("08:00:02", "10")},
                          {R("08:00:02", "99"), R("08:00:01", "99"), R("07:59:59", "99")},
                          {R("07:59:59", "99"), R("08:00:00", "10"), R("08:00:01", "99"),
                           R("08:00:02", "10")},
                          2},
                      PrzypadekBloku{"DwaNoweJednejChwiliPierwszyZostaje",
                                     {},
                                     {R("09:00:00", "1"), R("09:00:00", "2"), R("08:00:00")},
                                     {R("08:00:00"), R("09:00:00", "1")},
                                     2},
                      PrzypadekBloku{"TenSamOdczytPonownieNicNieDodaje",
                                     {R("08:00:00"), R("08:00:01")},
                                     {R("08:00:01"), R("08:00:00")},
                                     {R("08:00:00"), R("08:00:01")},
                                     0}),
    [](const auto& info) { return std::string(info.param.Nazwa); });

} // namespace
} // namespace trasograf
