// The reply triggers: matching without regard to case, across reads, in the delivery order
// the reply handlers rely on.

#include "link/KontraktRejestratora.h"
#include "link/LiniePamieci.h"
#include "link/Wyzwalacze.h"
#include "route/Liczby.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace trasograf {
namespace {

// Events written compactly: data as its bytes, a trigger as <L> (line), <K> (OK), <E> (ERROR).
struct Przypadek {
    const char* Opis;
    std::vector<std::string> Odczyty; // the bytes of successive port reads
    std::string Oczekiwane;           // every event, in order, data bytes merged per read pass
};

void PrintTo(const Przypadek& p, std::ostream* os) {
    *os << p.Opis;
}

class TrzyWyzwalacze : public ::testing::TestWithParam<Przypadek> {
protected:
    std::string Przebieg(const std::vector<std::string>& odczyty) {
        std::string zapis;
        for (const std::string& o : odczyty) {
            std::vector<ZdarzenieOdbioru> z;
            w.Podaj(o, z);
            for (const auto& e : z) {
                if (e.Typ == ZdarzenieOdbioru::Rodzaj::Dane)
                    zapis += e.Bajty;
                else
                    zapis += e.Uchwyt == linia ? "<L>" : e.Uchwyt == ok ? "<K>" : "<E>";
            }
        }
        return zapis;
    }
    Wyzwalacze w;
    std::uint16_t linia = w.Dodaj(kontrakt::KoniecLinii);
    std::uint16_t ok = w.Dodaj(kontrakt::OK);
    std::uint16_t error = w.Dodaj(kontrakt::Error);
};

TEST_P(TrzyWyzwalacze, ZdarzeniaWKolejnosci) {
    const Przypadek& p = GetParam();
    EXPECT_EQ(Przebieg(p.Odczyty), p.Oczekiwane) << p.Opis;
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, TrzyWyzwalacze,
    ::testing::Values(
        Przypadek{"a line: its text before the event, CR and LF after it",
                  {"00123, 16000\r\n"},
                  "00123, 16000<L>\r"},
        Przypadek{"the held LF goes on with the next byte", {"6\r\n", "x"}, "6<L>\r\nx"},
        Przypadek{"only CR LF", {"\r\n"}, "<L>\r"},
        Przypadek{"a line split between CR and LF", {"12\r", "\n"}, "12<L>\r"},
        Przypadek{"a line byte by byte", {"1", "\r", "\n", "2"}, "1<L>\r\n2"},
        Przypadek{
            "OK after a line: the LF of CR LF belongs to OK too", {"\r\nOK\r"}, "<L>\r<K>\nOK"},
        Przypadek{"OK alone, split", {"\nO", "K", "\r", "1"}, "<K>\nOK\r1"},
        Przypadek{"ok in lower case", {"\nok\r"}, "<K>\nok"},
        Przypadek{
            "ERROR, error and Error", {"ERROR", "error", "ErRoR"}, "<E>ERROR<E>error<E>ErRoR"},
        Przypadek{"ERROR split across reads after text", {"abcER", "RO", "R"}, "abc<E>ERROR"},
        Przypadek{"ERROR starting inside ERR", {"ERRERROR"}, "ERR<E>ERROR"},
        Przypadek{"a broken OK is data", {"\nOX\r"}, "\nOX"},
        Przypadek{"a possible start is held until decided", {"12E"}, "12"},
        Przypadek{"a possible start that fails goes on", {"12E", "x"}, "12Ex"},
        Przypadek{"ERROR then a line", {"ERROR\r\n"}, "<E>ERROR<L>\r"},
        Przypadek{"binary bytes pass unchanged",
                  {std::string("\x00\x06\xff", 3)},
                  std::string("\x00\x06\xff", 3)}),
    [](const auto& info) { return "P" + std::to_string(info.index); });

TEST(Wyzwalacze, UchwytyUsuwanieIPonowneDodanie) {
    Wyzwalacze w;
    w.Usun(0);
    w.Usun(1234); // never registered: nothing happens
    const auto a = w.Dodaj("\r\n");
    const auto b = w.Dodaj("ERROR");
    EXPECT_NE(a, 0);
    EXPECT_NE(a, b);
    w.Usun(a);
    w.Usun(a);
    EXPECT_EQ(w.Liczba(), 1u);
    std::vector<ZdarzenieOdbioru> z;
    w.Podaj("x\r\n", z);
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0].Bajty, "x\r\n"); // a released trigger is no longer reported
    const auto c = w.Dodaj("\r\n");
    EXPECT_NE(c, b);
    z.clear();
    w.Podaj("\r\n", z);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].Uchwyt, c);
}

TEST(Wyzwalacze, UchwytyPoPrzepelnieniuOmijajaZeroIZajete) {
    Wyzwalacze w;
    const auto staly = w.Dodaj("ERROR");
    for (int i = 0; i < 70000; ++i) {
        const auto u = w.Dodaj("\r\n");
        ASSERT_NE(u, 0);
        ASSERT_NE(u, staly);
        w.Usun(u);
    }
    EXPECT_EQ(w.Liczba(), 1u);
}

TEST(Wyzwalacze, WyczyscZapominaWstrzymane) {
    Wyzwalacze w;
    w.Dodaj("\r\n");
    std::vector<ZdarzenieOdbioru> z;
    w.Podaj("ab\r", z);
    EXPECT_EQ(w.Wstrzymane(), "\r");
    w.Wyczysc();
    z.clear();
    w.Podaj("\n", z);
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0].Bajty, "\n"); // no CR LF across a reopened port
}

struct PrzypadekLinii {
    const char* Linia;
    const char* Zajeta;
    const char* Pojemnosc;
};

TEST(LiniePamieci, PolaWedlugPrzecinka) {
    const PrzypadekLinii tabela[] = {
        {"00123, 16000", "00123", "16000"},
        {"00123,16000", "00123", "6000"}, // the character after the comma is skipped
        {"00123, 16000xyz", "00123", "16000"},
        {"12", "12", "2"}, // no comma: the capacity from the second character
        {"", "", ""},
        {"00123,", "00123", ""},
        {"1,2", "1,2", ""},
        {"abcdefgh, 1", "abcde", "1"},
    };
    for (const auto& p : tabela) {
        const StanPamieci s = CzytajLiniePamieci(p.Linia);
        EXPECT_EQ(s.Zajeta, p.Zajeta) << p.Linia;
        EXPECT_EQ(s.Pojemnosc, p.Pojemnosc) << p.Linia;
    }
    EXPECT_EQ(CzytajLinieOkresu("6"), "6");
    EXPECT_EQ(CzytajLinieOkresu(std::string(30, '9')), std::string(20, '9'));
}

// A memory line whose counts a recorder would not write is no recorder's line.
TEST(LiniePamieci, LiczbyPozycjiPiecioCyfrowe) {
    EXPECT_TRUE(LiczbyRejestratora(CzytajLiniePamieci("00123, 16000")));
    EXPECT_FALSE(LiczbyRejestratora(CzytajLiniePamieci("00123, -1600")));
    EXPECT_FALSE(LiczbyRejestratora(CzytajLiniePamieci("1e308, 16000")));
}

// A reply line keeps its first NajdluzszaLinia characters, CR and LF left out, however the
// bytes arrive; a memory line too long for a recorder still reads its fields.
TEST(LiniePamieci, LiniaMaGraniceDlugosci) {
    std::string linia;
    DopiszDoLinii(linia, "00123,\r 16000\n");
    EXPECT_EQ(linia, "00123, 16000");
    for (int i = 0; i < 10000; ++i)
        DopiszDoLinii(linia, std::string(97, 'x'));
    EXPECT_EQ(linia.size(), NajdluzszaLinia);
    EXPECT_EQ(linia.substr(0, 13), "00123, 16000x");
    EXPECT_LE(linia.capacity(), 2 * NajdluzszaLinia);
    const StanPamieci s = CzytajLiniePamieci(linia);
    EXPECT_EQ(s.Zajeta, "00123");
    EXPECT_EQ(s.Pojemnosc, "16000");
}

} // namespace
} // namespace trasograf
