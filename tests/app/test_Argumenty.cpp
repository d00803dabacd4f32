// The command line: what each set of arguments asks the program to do.

#include "app/obliczenia/Argumenty.h"

#include <gtest/gtest.h>

namespace trasograf {
namespace {

// Table-driven tests of how a list of arguments becomes one action for the start of the program,
// with a file name or an error text beside it. A row's list goes through CzytajArgumenty, and the
// resulting action, file and error are compared with the row. A row that ends early leaves its
// last strings empty, so the row for Start also demands that no file and no error are set. A
// separate test checks the help, version and error texts themselves.
struct Przypadek {
    const char* Opis;
    std::vector<std::string> Argumenty;
    DzialanieStartu Dzialanie;
    std::string Plik = {};
    std::string Blad = {};
};
// Its name, so that the case is named the same in every run.
void PrintTo(const Przypadek& p, std::ostream* o) {
    *o << p.Opis;
}

class ArgumentyStartuTest : public ::testing::TestWithParam<Przypadek> {};

TEST_P(ArgumentyStartuTest, Dzialanie) {
    const Przypadek& p = GetParam();
    const ArgumentyStartu a = CzytajArgumenty(p.Argumenty);
    EXPECT_EQ(a.Dzialanie, p.Dzialanie);
    EXPECT_EQ(a.Plik, p.Plik);
    EXPECT_EQ(a.Blad, p.Blad);
}

// Order matters to the parser: "--version --help" gives Wersja because the first option wins, yet
// "--nieznana a.trs b.trs --help" gives Pomoc, so a help request beats both an unknown option and
// a second file. After "--" an argument is a file name even if it starts with a minus, and a lone
// "-" is a name too.
INSTANTIATE_TEST_SUITE_P(
    Tabela, ArgumentyStartuTest,
    ::testing::Values(
        Przypadek{"bez_argumentow", {}, DzialanieStartu::Start},
        Przypadek{"plik", {"wtorek.trs"}, DzialanieStartu::Otworz, "wtorek.trs"},
        Przypadek{"plik_ze_sciezka_i_spacja",
                  {"/home/jan/Trasy z maja/wtorek.trs"},
                  DzialanieStartu::Otworz,
                  "/home/jan/Trasy z maja/wtorek.trs"},
        Przypadek{"plik_innego_rodzaju", {"notatki.txt"}, DzialanieStartu::Otworz, "notatki.txt"},
        Przypadek{"pomoc", {"--help"}, DzialanieStartu::Pomoc},
        Przypadek{"pomoc_krotko", {"-h"}, DzialanieStartu::Pomoc},
        Przypadek{"wersja", {"--version"}, DzialanieStartu::Wersja},
        Przypadek{"pierwsza_z_opcji", {"--version", "--help"}, DzialanieStartu::Wersja},
        Przypadek{
            "pomoc_mimo_bledu", {"--nieznana", "a.trs", "b.trs", "--help"}, DzialanieStartu::Pomoc},
        Przypadek{"dwa_pliki",
                  {"a.trs", "b.trs"},
                  DzialanieStartu::Blad,
                  "",
                  "można podać tylko jeden plik trasy"},
        Przypadek{"nieznana_opcja",
                  {"--mapa", "a.trs"},
                  DzialanieStartu::Blad,
                  "",
                  "nieznana opcja „--mapa”"},
        Przypadek{"pusta_nazwa", {""}, DzialanieStartu::Blad, "", "pusta nazwa pliku"},
        Przypadek{
            "po_koncu_opcji_tylko_pliki", {"--", "--help"}, DzialanieStartu::Otworz, "--help"},
        Przypadek{"plik_od_minusa", {"--", "-rano.trs"}, DzialanieStartu::Otworz, "-rano.trs"},
        Przypadek{"sam_minus_to_nazwa", {"-"}, DzialanieStartu::Otworz, "-"}),
    [](const auto& i) { return std::string(i.param.Opis); });

// Calling rfind with position 0 can match only at the start of the text, so a result of 0 means
// "begins with".
TEST(ArgumentyStartu, TekstyPomocyWersjiIBledu) {
    EXPECT_EQ(TekstPomocy().rfind("Użycie: trasograf [PLIK.trs]\n", 0), 0u);
    for (const char* opcja : {"--help", "--version", "PLIK.trs"})
        EXPECT_NE(TekstPomocy().find(opcja), std::string::npos) << opcja;
    EXPECT_EQ(TekstWersji().rfind("Trasograf ", 0), 0u);
    EXPECT_EQ(TekstWersji().find('?'), std::string::npos) << "the build gives the version";
    EXPECT_EQ(TekstBledu("pusta nazwa pliku"),
              "trasograf: pusta nazwa pliku\nWięcej informacji: trasograf --help\n");
}

} // namespace
} // namespace trasograf
