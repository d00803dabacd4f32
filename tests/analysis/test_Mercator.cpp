// Stored coordinates as signed degrees, and the Web Mercator square the tiles are cut from.

#include "analysis/Mercator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace trasograf {
namespace {

TEST(Mercator, TekstyWspolrzednychZeZnakiemPolkuli) {
    // legend: text, latitude (else longitude), expected degrees or none
    const struct {
        const char* Tekst;
        bool Szerokosc;
        std::optional<double> Stopnie;
    } tabela[] = {
        {"5213.4567N", true, 52 + 13.4567 / 60},
        {"5213.4567S", true, -(52 + 13.4567 / 60)},
        {"0000.0000N", true, 0.0},
        {"9000.0000S", true, -90.0},
        {"2101.2345E", false, 21 + 1.2345 / 60},
        {"2101.2345W", false, -(21 + 1.2345 / 60)},
        {"12030.0000W", false, -120.5}, // three digits of degrees, hundreds kept
        {"2059.7000E", false, 20 + 59.7 / 60},
        {"4758.9876S", true, -(47 + 58.9876 / 60)},
        {"18000.0000E", false, 180.0},
        {"", true, std::nullopt},
        {"5213.4567", true, std::nullopt},    // no hemisphere
        {"5213.4567E", true, std::nullopt},   // a longitude's letter
        {"2101.2345N", false, std::nullopt},  // a latitude's letter
        {"5260.0000N", true, std::nullopt},   // 60 minutes
        {"9000.0001N", true, std::nullopt},   // past the pole
        {"18000.0001E", false, std::nullopt}, // past the antimeridian
        {"52A3.4567N", true, std::nullopt},
        {"5213,4567N", true, std::nullopt},
        {" 213.4567N", true, std::nullopt},
        {"5213.4567n", true, std::nullopt},
    };
    for (const auto& c : tabela) {
        const auto v = c.Szerokosc ? SzerokoscMapy(c.Tekst) : DlugoscMapy(c.Tekst);
        ASSERT_EQ(v.has_value(), c.Stopnie.has_value()) << c.Tekst;
        if (v) {
            EXPECT_NEAR(*v, *c.Stopnie, 1e-12) << c.Tekst;
        }
    }
}

TEST(Mercator, RzutNaKwadratIZPowrotem) {
    const PunktSwiata srodek = Rzutuj(0, 0);
    EXPECT_DOUBLE_EQ(srodek.X, 0.5);
    EXPECT_NEAR(srodek.Y, 0.5, 1e-15);
    const PunktSwiata rog = Rzutuj(GranicaMercatora, -180);
    EXPECT_DOUBLE_EQ(rog.X, 0);
    EXPECT_NEAR(rog.Y, 0, 1e-12);
    EXPECT_NEAR(Rzutuj(-GranicaMercatora, 180).Y, 1, 1e-12);
    EXPECT_NEAR(Rzutuj(89.9, 0).Y, 0, 1e-12) << "the poles are cut off";
    // Warsaw on the tile grid of zoom 11, as the slippy-map formula with asinh puts it.
    const PunktSwiata w = Rzutuj(52.2297, 21.0122);
    EXPECT_EQ(static_cast<int>(w.X * 2048), 1143);
    EXPECT_EQ(static_cast<int>(w.Y * 2048), 674);
    for (const auto& [s, d] : {std::pair{52.2297, 21.0122}, {-33.86, 151.21}, {64.1, -21.9}}) {
        const Polozenie p = Odwzoruj(Rzutuj(s, d));
        EXPECT_NEAR(p.Szerokosc, s, 1e-9);
        EXPECT_NEAR(p.Dlugosc, d, 1e-9);
    }
    EXPECT_NEAR(MetrowNaJednostke(0), ObwodRownika, 1e-6);
    EXPECT_NEAR(MetrowNaJednostke(60), ObwodRownika / 2, 1e-6);
    EXPECT_EQ(DoStalej(-0.1), 0u);
    EXPECT_EQ(DoStalej(1.0), 0xFFFFFFFFu);
    EXPECT_NEAR(ZeStalej(DoStalej(0.3)), 0.3, 1e-9);
}

} // namespace
} // namespace trasograf
