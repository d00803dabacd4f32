// The drawings that follow from the map's view and the chart's axis: scale bar, tiles,
// graticule, pointer position, time labels, speed colours and tile addresses.

#include "app/interfejsy/Kafelki.h"
#include "app/obliczenia/OsCzasu.h"
#include "app/obliczenia/SkalaPredkosci.h"
#include "app/obliczenia/WidokMapy.h"
#include "route/DataCzas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace trasograf {
namespace {

// Builds map views from degrees and checks what is computed from them and from the chart's time
// axis, with no window or network involved. Widok projects a latitude and longitude to world
// coordinates, in which the whole map spans 0 to 1, and joins them with a zoom and a size in
// pixels. The functions under test then turn such a view into a scale bar, tiles or grid lines.
// For the axis, Chwila makes moments in seconds and Etykiety reduces the tick marks to their
// texts.
WidokMapy Widok(double szerokosc, double dlugosc, double zoom, int w = 800, int h = 600) {
    const PunktSwiata p = Rzutuj(szerokosc, dlugosc);
    return {p.X, p.Y, zoom, w, h};
}

TEST(WidokMapy, PodzialkaMaOkraglaDlugosc) {
    // legend: latitude, zoom, expected text and length in pixels
    const struct {
        double Szerokosc, Zoom;
        const char* Tekst;
        double Piksele;
    } tabela[] = {
        {0, 0, "10000 km", 63.88},   // 156,543 m a pixel
        {52.2, 10, "10 km", 106.73}, // 93.70 m
        {52.2, 16, "100 m", 68.30},  // 1.464 m
        {0, 19, "20 m", 66.98},      // 0.299 m
        {60, 12, "2 km", 104.66},    // 19.11 m
    };
    for (const auto& c : tabela) {
        // The bar is the round length divided by the metres in a pixel: at the equator and zoom 0
        // that is 10,000,000 / 156,543 = 63.88 pixels. Longitude has no part in it, so 21 serves
        // all the rows.
        const Podzialka p = PodzialkaMapy(Widok(c.Szerokosc, 21, c.Zoom));
        EXPECT_EQ(p.Tekst, c.Tekst) << c.Szerokosc << " " << c.Zoom;
        EXPECT_NEAR(p.Piksele, c.Piksele, 0.01) << c.Tekst;
    }
}

TEST(WidokMapy, KafelkiPokrywajaOknoOdSrodka) {
    // At zoom 2 the world is 4 tiles of 256 pixels wide, 1024 in all, so this window shows it
    // exactly: 16 tiles, and the left edge of tile X lies at X * 256.
    WidokMapy w{0.5, 0.5, 2, 1024, 1024};
    auto k = KafelkiWidoku(w);
    ASSERT_EQ(k.size(), 16u);
    EXPECT_EQ(k[0].K.Z, 2);
    // The centre is the corner shared by four tiles, so any of them may come first.
    EXPECT_TRUE((k[0].K.X == 1 || k[0].K.X == 2) && (k[0].K.Y == 1 || k[0].K.Y == 2));
    for (const KafelekWidoku& t : k) {
        EXPECT_DOUBLE_EQ(t.Lewo, t.K.X * 256.0);
        EXPECT_DOUBLE_EQ(t.Gora, t.K.Y * 256.0);
        EXPECT_DOUBLE_EQ(t.Bok, 256);
    }
    // Between zooms the nearer one's tiles are stretched; none beyond the world's edge.
    w.Zoom = 2.4;
    k = KafelkiWidoku(w);
    EXPECT_EQ(k[0].K.Z, 2);
    // Zoom 2.4 rounds to 2, and its tiles grow by 2 to the power 0.4, to about 337.8 pixels a
    // side.
    EXPECT_NEAR(k[0].Bok, 256 * std::exp2(0.4), 1e-9);
    w.Zoom = 2.6;
    EXPECT_EQ(KafelkiWidoku(w)[0].K.Z, 3);
    const WidokMapy warszawa = Widok(52.2297, 21.0122, 11, 256, 256);
    k = KafelkiWidoku(warszawa);
    EXPECT_EQ(k[0].K.X, 1143);
    EXPECT_EQ(k[0].K.Y, 674);
    // A window as large as one tile can touch at most two columns and two rows at a whole zoom.
    EXPECT_LE(k.size(), 4u);
    // X = 1.5 lies beyond the world's right edge; the map does not repeat, so there are no tiles.
    EXPECT_TRUE(KafelkiWidoku(WidokMapy{1.5, 0.5, 3, 100, 100}).empty());
}

TEST(WidokMapy, SiatkaWOkraglychStopniach) {
    const WidokMapy w = Widok(52.2, 21.1, 10);
    const auto linie = SiatkaMapy(w);
    ASSERT_FALSE(linie.empty());
    int poludnikow = 0;
    for (const LiniaSiatki& l : linie) {
        EXPECT_GE(l.Pozycja, 0);
        // Pozycja is measured across the window for a meridian and down it for a parallel, hence
        // the two limits.
        EXPECT_LE(l.Pozycja, l.Poludnik ? 800 : 600);
        poludnikow += l.Poludnik;
    }
    EXPECT_EQ(poludnikow, 6); // every 0.2 degrees, 146 pixels apart, from 20.6 to 21.6
    const auto it = std::find_if(linie.begin(), linie.end(),
                                 [](const LiniaSiatki& l) { return l.Etykieta == "21.2°E"; });
    ASSERT_NE(it, linie.end());
    EXPECT_NEAR(it->Pozycja, w.EkranX(XSwiata(21.2)), 1e-9);
    EXPECT_TRUE(std::any_of(linie.begin(), linie.end(),
                            [](const LiniaSiatki& l) { return l.Etykieta == "52.2°N"; }));
    const auto swiat = SiatkaMapy(WidokMapy{0.5, 0.5, 0, 256, 256});
    EXPECT_TRUE(std::any_of(swiat.begin(), swiat.end(),
                            [](const LiniaSiatki& l) { return l.Etykieta == "45°W"; }));
}

// The hemisphere letter replaces the sign, and a latitude of zero counts as north. For 52.2243 the
// fraction gives 13.458 minutes, and .458 of a minute gives 27 seconds.
TEST(WidokMapy, TekstPolozeniaJakWTabeli) {
    EXPECT_EQ(TekstPolozenia({52.2243, 21.0206}), "52°13'27\"N 21°01'14\"E");
    EXPECT_EQ(TekstPolozenia({-33.86, -70.5}), "33°51'36\"S 70°30'00\"W");
    EXPECT_EQ(TekstPolozenia({0, 151.2}), "00°00'00\"N 151°12'00\"E");
}

TEST(WidokMapy, AdresKafelkaZSzablonu) {
    EXPECT_EQ(AdresKafelka("https://t/{z}/{x}/{y}.png?k={z}", {3, 4, 5}),
              "https://t/3/4/5.png?k=3");
    // A placeholder without its closing brace is not one, so it stays in the address as it is.
    EXPECT_EQ(AdresKafelka("http://a/{x}-{y}{z", {1, 2, 3}), "http://a/2-3{z");
}

// A class is ten units of speed wide: 9 falls in class 0, 10 in class 1 and 149 in class 14.
// Speeds below zero go to the first class and very high ones to the last.
TEST(WidokMapy, KoloryPredkosci) {
    EXPECT_EQ(KlasaPredkosci(-5), 0);
    EXPECT_EQ(KlasaPredkosci(9), 0);
    EXPECT_EQ(KlasaPredkosci(10), 1);
    EXPECT_EQ(KlasaPredkosci(149), 14);
    EXPECT_EQ(KlasaPredkosci(472), KlasPredkosci - 1);
    EXPECT_EQ(KolorPredkosci(0), (Kolor{40, 70, 220}));
    EXPECT_EQ(KolorPredkosci(50), (Kolor{0, 170, 60}));
    EXPECT_EQ(KolorPredkosci(400), KolorPredkosci(160));
    // A class takes the colour of its middle, so class 5, from 50 to 59, is drawn as 55.
    EXPECT_EQ(KolorKlasy(5), KolorPredkosci(55));
    EXPECT_EQ(KolorKlasy(KlasPredkosci - 1), KolorPredkosci(160));
    const Kolor p = KolorPredkosci(115); // half way from orange to red
    EXPECT_EQ(p, (Kolor{235, 70, 0}));
}

// The date must exist, as the result of KodujDate is dereferenced unchecked. The day number is
// widened before the multiplication, since days times 86400 would overflow 32 bits.
std::int64_t Chwila(int rok, int miesiac, int dzien, int godzina = 0, int minuta = 0) {
    return static_cast<std::int64_t>(*KodujDate(rok, miesiac, dzien)) * 86400 + godzina * 3600 +
           minuta * 60;
}

std::vector<std::string> Etykiety(std::int64_t od, std::int64_t doCzasu, int szerokosc) {
    std::vector<std::string> e;
    for (const ZnacznikCzasu& z : PodzialkaCzasu(od, doCzasu, szerokosc))
        e.push_back(z.Etykieta);
    return e;
}

TEST(OsCzasu, EtykietyPoPolsku) {
    using V = std::vector<std::string>;
    // Ticks fall on round times, not at the start of the span: from 08:05 the first quarter of an
    // hour is 08:15.
    EXPECT_EQ(Etykiety(Chwila(2024, 5, 1, 8, 5), Chwila(2024, 5, 1, 9, 5), 400),
              (V{"08:15", "08:30", "08:45", "09:00"}));
    // The tick at midnight shows the new day instead of 00:00.
    EXPECT_EQ(Etykiety(Chwila(2024, 5, 1, 22), Chwila(2024, 5, 2, 2), 400),
              (V{"22:00", "23:00", "czw 2 maj", "01:00"}));
    // Over a month the ticks fall on Mondays; 1 May 2024 is a Wednesday, so the first is 6 May.
    EXPECT_EQ(Etykiety(Chwila(2024, 5, 1), Chwila(2024, 6, 1), 400),
              (V{"pon 6 maj", "pon 13 maj", "pon 20 maj", "pon 27 maj"}));
    EXPECT_EQ(Etykiety(Chwila(2024, 5, 1), Chwila(2025, 9, 1), 400),
              (V{"lip 2024", "sty 2025", "lip 2025"}));
    // The start is a round time and gets a label, but the end, 08:01:00, gets none.
    EXPECT_EQ(Etykiety(Chwila(2024, 5, 1, 8), Chwila(2024, 5, 1, 8, 1), 400),
              (V{"08:00:00", "08:00:15", "08:00:30", "08:00:45"}));
    EXPECT_EQ(TekstChwili(Chwila(2024, 5, 1, 8, 5) + 7), "01/05/2024 08:05:07");
    // The chart's top is at least 60 even for a vehicle that stood still, and 120 leaves room
    // above the curve.
    EXPECT_EQ(SzczytPredkosci(0), 60);
    EXPECT_EQ(SzczytPredkosci(120), 140);
}

TEST(OsCzasu, PowiekszenieWokolChwiliIGranice) {
    OsCzasu os;
    os.Pelna(1000, 11000);
    // One step halves the span. The moment 3000 lies at 2000 / 10000 = 0.2 of it, so the new start
    // is 3000 - 0.2 * 5000 = 2000.
    os.Powieksz(1, 3000); // 3000 stays a fifth of the way in
    EXPECT_EQ(os.Do - os.Od, 5000);
    EXPECT_EQ(os.Od, 2000);
    os.Powieksz(-5, 3000); // never past the whole span
    EXPECT_EQ(os.Od, 1000);
    EXPECT_EQ(os.Do, 11000);
    for (int i = 0; i < 20; ++i)
        os.Powieksz(1, 10999);
    // Twenty halvings of 10000 would end below one second; the span stops at 60, and its end still
    // meets the end of the whole.
    EXPECT_EQ(os.Do - os.Od, 60);
    EXPECT_EQ(os.Do, 11000);
    os.Przesun(-100000);
    EXPECT_EQ(os.Od, 1000);
    os.Pokaz(5000);
    EXPECT_TRUE(os.Od <= 5000 && 5000 < os.Do);
    os.Pelna(7000, 7001); // one moment: a minute round it
    EXPECT_EQ(os.Do - os.Od, 60);
    EXPECT_TRUE(os.Od <= 7000 && 7000 < os.Do);
}

// A span shown whole: a minute round a moment, kept inside the whole span.
TEST(OsCzasu, PokazPrzedzialu) {
    struct Przypadek {
        std::int64_t Od, Do, OczekiwaneOd, OczekiwaneDo;
    };
    // The second span is cut to the whole. A span of one second grows to a minute round it, 4970
    // to 5030, and at an edge that minute is moved, not shortened: at 1000 it would begin at 970,
    // so it becomes 1000 to 1060.
    for (const Przypadek& p :
         {Przypadek{3000, 5000, 3000, 5000}, Przypadek{500, 20000, 1000, 11000},
          Przypadek{5000, 5001, 4970, 5030}, Przypadek{1000, 1001, 1000, 1060},
          Przypadek{10999, 11000, 10940, 11000}}) {
        OsCzasu os;
        os.Pelna(1000, 11000);
        os.Pokaz(p.Od, p.Do);
        EXPECT_EQ(os.Od, p.OczekiwaneOd) << p.Od;
        EXPECT_EQ(os.Do, p.OczekiwaneDo) << p.Od;
    }
}

} // namespace
} // namespace trasograf
