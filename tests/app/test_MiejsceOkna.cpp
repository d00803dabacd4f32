// A window of its own opens beside the main window where the screen allows it.

#include "FakeOkno.h"
#include "app/obliczenia/MiejsceOkna.h"

#include <gtest/gtest.h>

#include <ostream>

namespace trasograf {
namespace {} // namespace
// This stays outside the unnamed namespace, beside GeometriaOkna, so that googletest finds it by
// argument-dependent lookup. A failed comparison then reads 900x650+679+40: the size, then left
// and top.
void PrintTo(const GeometriaOkna& g, std::ostream* o) {
    *o << g.Szerokosc << "x" << g.Wysokosc << "+" << g.Lewo << "+" << g.Gora;
}
namespace {

// Braced geometries are left, top, width, height. Szerokosc and Wysokosc are the size asked for,
// which Oczekiwane may cut down to the screen.
struct Przypadek {
    const char* Nazwa;
    GeometriaOkna Glowne, Ekran;
    int Szerokosc, Wysokosc;
    GeometriaOkna Oczekiwane;
};
void PrintTo(const Przypadek& p, std::ostream* o) {
    *o << p.Nazwa;
}

class MiejsceOkna : public ::testing::TestWithParam<Przypadek> {};

TEST_P(MiejsceOkna, ObokGlownegoWGranicachEkranu) {
    const Przypadek& p = GetParam();
    EXPECT_EQ(MiejsceObok(p.Glowne, p.Ekran, p.Szerokosc, p.Wysokosc), p.Oczekiwane);
}

constexpr GeometriaOkna Ekran1600{0, 0, 1600, 1000};
// The right side comes first: 10 + 669 = 679, and 679 + 900 = 1579 still fits 1600. Next comes the
// left: 1000 - 900 = 100. With room on neither side the window starts half the main window's width
// in, -1500 + 334 = -1166, but must end within the screen, so 300 + 334 = 634 becomes 1366 - 900 =
// 466. The top is held the same way: 500 becomes 1000 - 650 = 350, and 0 becomes 30.
INSTANTIATE_TEST_SUITE_P(
    Tabela, MiejsceOkna,
    ::testing::Values(
        Przypadek{"z_prawej", {10, 40, 669, 550}, Ekran1600, 900, 650, {679, 40, 900, 650}},
        Przypadek{"z_lewej_gdy_z_prawej_brak_miejsca",
                  {1000, 40, 580, 550},
                  Ekran1600,
                  900,
                  650,
                  {100, 40, 900, 650}},
        Przypadek{"na_prawej_czesci_gdy_nigdzie_obok",
                  {300, 40, 669, 550},
                  {0, 0, 1366, 768},
                  900,
                  650,
                  {466, 40, 900, 650}},
        Przypadek{"przy_prawej_krawedzi_ekranu",
                  {600, 40, 669, 550},
                  {0, 0, 1366, 768},
                  900,
                  650,
                  {466, 40, 900, 650}},
        Przypadek{
            "nizej_niz_mozna", {10, 500, 669, 550}, Ekran1600, 900, 650, {679, 350, 900, 650}},
        Przypadek{
            "wieksze_niz_ekran", {0, 0, 669, 550}, {0, 0, 800, 600}, 900, 650, {0, 0, 800, 600}},
        Przypadek{"drugi_ekran_z_lewej",
                  {-1500, 100, 669, 550},
                  {-1920, 0, 1920, 1080},
                  900,
                  650,
                  {-1166, 100, 900, 650}},
        Przypadek{"pasek_zadan_u_gory",
                  {10, 0, 669, 550},
                  {0, 30, 1600, 970},
                  900,
                  650,
                  {679, 30, 900, 650}}),
    [](const auto& i) { return std::string(i.param.Nazwa); });

// The main window's place is taken back only where a screen shows its title bar.
struct Widocznosc {
    const char* Nazwa;
    GeometriaOkna Okno;
    bool Widoczne;
};
void PrintTo(const Widocznosc& w, std::ostream* o) {
    *o << w.Nazwa;
}
class WidocznoscOkna : public ::testing::TestWithParam<Widocznosc> {};

TEST_P(WidocznoscOkna, NaKtorymsEkranie) {
    // The second screen starts 200 lower, so the area above it, from x 1600 and y 0 to 199,
    // belongs to no screen.
    const std::vector<GeometriaOkna> ekrany = {Ekran1600, {1600, 200, 1280, 1024}};
    EXPECT_EQ(NaEkranie(GetParam().Okno, ekrany), GetParam().Widoczne);
}

// A window across both screens counts as visible. One at -620 does not: -620 + 669 leaves only 49
// pixels of its width in view.
INSTANTIATE_TEST_SUITE_P(
    Tabela, WidocznoscOkna,
    ::testing::Values(Widocznosc{"na_pierwszym", {100, 100, 669, 532}, true},
                      Widocznosc{"na_drugim", {2000, 400, 900, 700}, true},
                      Widocznosc{"na_styku_ekranow", {1300, 300, 669, 532}, true},
                      Widocznosc{"ekranu_juz_nie_ma", {3000, 100, 669, 532}, false},
                      Widocznosc{"nad_drugim_w_pustce", {2000, 50, 669, 532}, false},
                      Widocznosc{"skrawek_z_lewej", {-620, 100, 669, 532}, false},
                      Widocznosc{"pasek_tytulu_nad_ekranem", {100, -30, 669, 532}, false},
                      Widocznosc{"pod_dolem_ekranu", {100, 1030, 669, 532}, false}),
    [](const auto& i) { return std::string(i.param.Nazwa); });

TEST(MiejsceGlownego, ZapisaneWracaAUszkodzoneNie) {
    testy::FakePlikUstawien ini;
    EXPECT_FALSE(CzytajMiejsceGlownego(ini)) << "nothing kept yet";
    ZapiszMiejsceGlownego(ini, {{-1500, 20, 1024, 700}, true});
    const auto m = CzytajMiejsceGlownego(ini);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Geometria, (GeometriaOkna{-1500, 20, 1024, 700}));
    EXPECT_TRUE(m->Zmaksymalizowane);
    EXPECT_EQ((ini.Wartosci[{"OknoGlowne", "Zmaksymalizowane"}]), "1");
    // One unusable width rejects the whole place, though the other values are still good. The
    // negative left edge above passes, since a screen may lie left of the main one.
    for (const char* zly : {"abc", "0", "-5"}) {
        ini.Wartosci[{"OknoGlowne", "Szerokosc"}] = zly;
        EXPECT_FALSE(CzytajMiejsceGlownego(ini)) << zly;
    }
}

} // namespace
} // namespace trasograf
