// The days of a run of records: each day's distance is the statistics' distance of that day's
// records alone, to the bit, however the records fall around midnight and power-ons.

#include "Rekordy.h"
#include "analysis/DniTrasy.h"
#include "analysis/Statystyka.h"
#include "app/KatalogTestowy.h"
#include "route/ChwilaRekordu.h"

#include <gtest/gtest.h>

namespace trasograf::testy {
namespace {

TEST(DniTrasy, DrogaDniaToStatystykaJegoRekordow) {
    const std::vector<TPozycja> pierwszy = {
        Poz("01/05/24", "23:58:00", "0", true, "5200.0000N", "1900.0000E"),
        Poz("01/05/24", "23:59:00", "60", false, "5201.0000N", "1900.0000E"),
        Poz("01/05/24", "23:59:30", "60", false, "5201.5000N", "1900.2000E")};
    const std::vector<TPozycja> drugi = {
        // The segment across midnight belongs to neither day.
        Poz("02/05/24", "00:00:30", "60", false, "5202.0000N", "1900.0000E"),
        Poz("02/05/24", "00:01:30", "60", true, "5203.0000N", "1900.0000E"),
        Poz("02/05/24", "00:02:30", "40", false, "5203.4000N", "1901.0000E"),
        Poz("02/05/24", "00:03:30", "x", false, "5204.0000N", "1901.0000E"),
        Poz("02/05/24", "00:04:30", "30", false, "5205.0000N", "1901.0000E"),
        Poz("02/05/24", "00:05:30", "30", false, "5205.0000N", "1901.0000E")};
    DniTrasy dni;
    for (const auto* dzien : {&pierwszy, &drugi})
        for (const TPozycja& p : *dzien)
            dni.Dodaj(*ChwilaRekordu(p), p);
    ASSERT_EQ(dni.Dni().size(), 2u);
    EXPECT_EQ(dni.Dni()[0].Dzien, 20240501);
    EXPECT_EQ(dni.Dni()[0].Rekordow, 3);
    EXPECT_EQ(dni.Dni()[1].Dzien, 20240502);
    EXPECT_EQ(dni.Dni()[1].Rekordow, 6);

    KatalogTestowy katalog;
    BezPostepu postep;
    ZapiszRekordy(katalog.Plik("a.trs"), pierwszy);
    const WynikStatystyki a = LiczStatystyke(katalog.Plik("a.trs"), nullptr, postep);
    EXPECT_GT(a.S.Droga, 0.f);
    EXPECT_EQ(dni.Dni()[0].Km, a.S.Droga);
    // A record without a speed, where the statistics stop, counts no segment on either side
    // of it: what the day adds after it starts afresh.
    const std::vector<TPozycja> przed(drugi.begin(), drugi.begin() + 3);
    ZapiszRekordy(katalog.Plik("b.trs"), przed);
    const WynikStatystyki b = LiczStatystyke(katalog.Plik("b.trs"), nullptr, postep);
    EXPECT_GT(b.S.Droga, 0.f);
    EXPECT_EQ(dni.Dni()[1].Km, b.S.Droga);
}

struct Moment {
    const char* Nazwa;
    const char* Data;
    const char* Godzina;
    std::optional<std::int64_t> Chwila;
};

void PrintTo(const Moment& m, std::ostream* os) {
    *os << m.Nazwa;
}

class ChwilaRekordow : public testing::TestWithParam<Moment> {};

// The archive's key of a record: a calendar moment or none, and back to the same fields.
TEST_P(ChwilaRekordow, KluczIPowrot) {
    TPozycja p = Poz(GetParam().Data, GetParam().Godzina);
    EXPECT_EQ(ChwilaRekordu(p), GetParam().Chwila);
    if (!GetParam().Chwila)
        return;
    TPozycja q;
    UstawChwile(q, *GetParam().Chwila);
    EXPECT_EQ(q.Data.Tekst(), GetParam().Data);
    EXPECT_EQ(q.Godzina.Tekst(), GetParam().Godzina);
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, ChwilaRekordow,
    testing::Values(Moment{"Zwykla", "02/05/24", "08:03:09", 20240502080309},
                    Moment{"RokZeStulecia1900", "31/12/95", "23:59:59", 19951231235959},
                    Moment{"Przestepny", "29/02/24", "00:00:00", 20240229000000},
                    Moment{"NiePrzestepny", "29/02/23", "00:00:00", std::nullopt},
                    Moment{"ZlaGodzina", "02/05/24", "24:00:00", std::nullopt},
                    Moment{"ZlyFormat", "2/5/2024", "08:03:09", std::nullopt},
                    Moment{"LiteryWGodzinie", "02/05/24", "08:0x:09", std::nullopt}),
    [](const auto& i) { return std::string(i.param.Nazwa); });

} // namespace
} // namespace trasograf::testy
