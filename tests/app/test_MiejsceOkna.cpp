// A window of its own opens beside the main window where the screen allows it.

#include "app/MiejsceOkna.h"

#include <gtest/gtest.h>

#include <ostream>

namespace trasograf {
namespace {} // namespace
void PrintTo(const GeometriaOkna& g, std::ostream* o) {
    *o << g.Szerokosc << "x" << g.Wysokosc << "+" << g.Lewo << "+" << g.Gora;
}
namespace {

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

} // namespace
} // namespace trasograf
