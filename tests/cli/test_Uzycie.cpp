// Wrong command lines, run through the real program: the exit status, the one line it prints,
// and nothing written. Then the help, the version and the manual page.

#include "TestCli.h"

#include "analysis/formaty/Formaty.h"
#include "cli/Opcje.h"

#include <cstdio>

namespace trasograf::testy {
namespace {

// One row of the table below: the arguments go through the program in the parameterised test, and
// Komunikat is compared with the whole error output, so a message reworded in the program must be
// reworded here too.
struct BlednyWiersz {
    // Becomes the last part of the test's name, so it must be unique in the table and hold nothing
    // but letters, digits and underscores, as GoogleTest demands.
    const char* Nazwa;
    // The two placeholders are needed because the paths come from the fixture, while a row is a
    // fixed value that has no fixture to ask.
    std::vector<std::string> Argumenty; // TRASA: a good route file; WYNIK: the file asked for
    std::string Komunikat;              // after "trasograf-cli: "
};
// Its name, so that the case is named the same in every run.
void PrintTo(const BlednyWiersz& p, std::ostream* o) {
    *o << p.Nazwa;
}

// Joins the command line fixture with a table row; the settings and help tests further down need
// no row and use TestCli directly.
class Uzycie : public TestCli, public testing::WithParamInterface<BlednyWiersz> {};

TEST_P(Uzycie, KodDwaJednaLiniaIZadnegoPliku) {
    // Copied for rows that never name it as well, so that the folder listing expected at the end
    // is the same for the whole table.
    std::filesystem::copy_file(DaneTestow() / "odczyt_100.trs", Plik("trasa.trs"));
    std::vector<std::string> argumenty;
    // A placeholder counts only as a whole argument: in {"pobierz", "-o", "WYNIK", "--offset",
    // "+8"} the third becomes a path in the test's folder and the others pass unchanged.
    for (const std::string& a : GetParam().Argumenty)
        argumenty.push_back(a == "TRASA" ? Plik("trasa.trs") : a == "WYNIK" ? Plik("wynik") : a);
    const WynikCli w = Cli(argumenty);
    EXPECT_EQ(w.Kod, 2);
    // An exact comparison, so a second line, a missing newline or a warning printed beside the
    // message fails the case.
    EXPECT_EQ(w.Bledy, "trasograf-cli: " + GetParam().Komunikat + "\n");
    EXPECT_EQ(w.Wyjscie, "");
    // The route file must be the sole entry: this catches a command that creates its output before
    // it has finished checking the arguments.
    EXPECT_EQ(Zawartosc(), (std::vector<std::string>{"trasa.trs"}));
}

// The closing hint of an error found once the command is known: Pomoc("stan") gives "; zobacz:
// trasograf-cli stan --help". Rows where no command was recognised spell out the general hint
// instead, and those for the search dialog's checks expect neither the hint nor the command's name
// in front.
const std::string Pomoc(const char* k) {
    return std::string("; zobacz: trasograf-cli ") + k + " --help";
}

// Several rows sit just past a limit, so that a bound moved by one shows: COM5 after COM4, offset
// +8 after +7, a stop of 0 minutes where 1 is the least, speed 201 over 200, and the hour 24:00.
// Period 11 falls in the gap between 10 and 15. A new check in the program needs its own row here.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Uzycie,
    testing::Values(
        BlednyWiersz{"brak_polecenia", {}, "brak polecenia; zobacz: trasograf-cli --help"},
        BlednyWiersz{"nieznane_polecenie",
                     {"pobieraj"},
                     "nieznane polecenie „pobieraj”; zobacz: trasograf-cli --help"},
        BlednyWiersz{"opcja_przed_poleceniem",
                     {"--port", "COM1", "stan"},
                     "nieznana opcja „--port”; zobacz: trasograf-cli --help"},
        BlednyWiersz{
            "nieznana_opcja", {"stan", "--jsn"}, "stan: nieznana opcja „--jsn”" + Pomoc("stan")},
        BlednyWiersz{
            "nieznana_krotka", {"stan", "-x"}, "stan: nieznana opcja „-x”" + Pomoc("stan")},
        BlednyWiersz{"opcja_innego_polecenia",
                     {"stan", "--tak"},
                     "stan: nieznana opcja „--tak”" + Pomoc("stan")},
        BlednyWiersz{"brak_wartosci",
                     {"stan", "--port"},
                     "stan: opcja „--port” wymaga wartości PORT" + Pomoc("stan")},
        BlednyWiersz{"wartosc_flagi",
                     {"kasuj", "--tak=1"},
                     "kasuj: opcja „--tak” nie przyjmuje wartości" + Pomoc("kasuj")},
        BlednyWiersz{"brak_pliku_trasy",
                     {"statystyka"},
                     "statystyka: brak argumentu PLIK.trs" + Pomoc("statystyka")},
        BlednyWiersz{"zbedny_argument", {"stan", "x"}, "stan: zbędny argument „x”" + Pomoc("stan")},
        BlednyWiersz{"brak_wyniku",
                     {"pobierz"},
                     "pobierz: brak opcji -o z nazwą pliku wynikowego" + Pomoc("pobierz")},
        BlednyWiersz{"kasuj_bez_tak",
                     {"kasuj"},
                     "kasuj: skasowanie pamięci rejestratora wymaga potwierdzenia opcją --tak" +
                         Pomoc("kasuj")},
        BlednyWiersz{"zly_port",
                     {"stan", "--port", "COM5"},
                     "stan: nieznany port „COM5” (COM1-COM4 albo ścieżka urządzenia)" +
                         Pomoc("stan")},
        BlednyWiersz{
            "zly_offset",
            {"pobierz", "-o", "WYNIK", "--offset", "+8"},
            "pobierz: błędny offset UTC „+8” (liczba godzin od -6 do +7 albo \"systemu\")" +
                Pomoc("pobierz")},
        BlednyWiersz{"zly_okres",
                     {"okres", "11"},
                     "okres: „11” nie jest okresem rejestracji (1-10, 15, 20, 30 minut albo "
                     "10s-50s)" +
                         Pomoc("okres")},
        BlednyWiersz{"zla_norma",
                     {"statystyka", "TRASA", "--norma", "0.9"},
                     "statystyka: --norma „0.9”: Błędna wartość normy zużycia paliwa!" +
                         Pomoc("statystyka")},
        BlednyWiersz{"zla_cena",
                     {"statystyka", "TRASA", "--cena", "1,5"},
                     "statystyka: --cena „1,5”: Błędna wartość ceny paliwa!" + Pomoc("statystyka")},
        BlednyWiersz{"zly_postoj",
                     {"przejazdy", "TRASA", "--postoj", "0"},
                     "przejazdy: błędny postój „0” (liczba minut od 1 do 1440)" +
                         Pomoc("przejazdy")},
        BlednyWiersz{"nieznany_format",
                     {"eksport", "TRASA", "-o", "trasa.csv"},
                     "eksport: nieznany format pliku „trasa.csv” (rozszerzenie: .txt, .gpx, .kml)" +
                         Pomoc("eksport")},
        BlednyWiersz{"momenty_z_godzinami",
                     {"szukaj", "TRASA", "-o", "WYNIK", "--momenty", "--godziny", "8:00-9:00"},
                     "szukaj: --momenty wyklucza --godziny i --predkosc" + Pomoc("szukaj")},
        BlednyWiersz{"momenty_z_godzina_dnia",
                     {"szukaj", "TRASA", "-o", "WYNIK", "--momenty", "--od", "01/05/2002 08:00"},
                     "szukaj: --od „01/05/2002 08:00”: przy --momenty podaje się samą datę" +
                         Pomoc("szukaj")},
        BlednyWiersz{"godziny_bez_konca",
                     {"szukaj", "TRASA", "-o", "WYNIK", "--godziny", "08:00"},
                     "szukaj: --godziny „08:00”: oczekiwano OD-DO, np. 08:00-15:00" +
                         Pomoc("szukaj")},
        // The search dialog's own checks and messages, about the option that filled the field.
        BlednyWiersz{"data_ktorej_nie_ma",
                     {"szukaj", "TRASA", "-o", "WYNIK", "--od", "31/04/2024"},
                     "--od „31/04/2024”: Wpisana data jest błędna!"},
        BlednyWiersz{"godzina_dnia_poza_zakresem",
                     {"szukaj", "TRASA", "-o", "WYNIK", "--do", "01/05/2002 24:00"},
                     "--do „01/05/2002 24:00”: Wpisana godzina jest błędna!"},
        BlednyWiersz{"godziny_poza_zakresem",
                     {"szukaj", "TRASA", "-o", "WYNIK", "--godziny", "22:00-06:60"},
                     "--godziny „22:00-06:60”: Wpisana godzina jest błędna!"},
        BlednyWiersz{"predkosc_ponad_200",
                     {"szukaj", "TRASA", "-o", "WYNIK", "--predkosc", "0-201"},
                     "--predkosc „0-201”: Wpisana wartość prędkości jest błędna!"},
        BlednyWiersz{"predkosc_ujemna",
                     {"szukaj", "TRASA", "-o", "WYNIK", "--predkosc", "-1-20"},
                     "--predkosc „-1-20”: Wpisana wartość prędkości jest błędna!"},
        BlednyWiersz{"dzien_momentow",
                     {"szukaj", "TRASA", "-o", "WYNIK", "--momenty", "--do", "31/02/2002"},
                     "--do „31/02/2002”: Wpisana data jest błędna!"}),
    [](const auto& i) { return std::string(i.param.Nazwa); });

// The port comes from the settings because no --port is given. Lower case com2 is refused, so the
// names are matched with their case, and the message must point to the file, section and value, as
// the user typed none of them.
TEST_F(TestCli, PortZUstawienSpozaListy) {
    Ustawienia("[Polaczenie]\nPort=com2\n");
    const WynikCli w = Cli({"stan"});
    EXPECT_EQ(w.Kod, 2);
    EXPECT_EQ(w.Bledy, "trasograf-cli: stan: " + Dane() +
                           "/Trasograf/Rejestrator.ini: [Polaczenie] Port=com2 nie jest żadnym z "
                           "COM1-COM4; podaj --port; zobacz: trasograf-cli stan --help\n");
}

TEST_F(TestCli, PomocKazdegoPoleceniaIWersja) {
    WynikCli w = Cli({"--help"});
    EXPECT_EQ(w.Kod, 0);
    EXPECT_EQ(w.Wyjscie, cli::PomocOgolna());
    EXPECT_EQ(w.Bledy, "");
    // The commands are taken from the program's own table, so a newly added one is tested here
    // without a change to this loop.
    for (const cli::OpisKomendy& k : cli::WszystkieKomendy()) {
        w = Cli({k.Nazwa, "--help"});
        EXPECT_EQ(w.Kod, 0) << k.Nazwa;
        EXPECT_EQ(w.Wyjscie, cli::PomocKomendy(k.K));
        // The two spaces before and the one after make the name match as a whole entry: "  stan "
        // is not found inside a longer word.
        EXPECT_NE(cli::PomocOgolna().find(std::string("  ") + k.Nazwa + " "), std::string::npos);
    }
    w = Cli({"--version"});
    EXPECT_EQ(w.Kod, 0);
    // rfind with position 0 can match at the very start only, which makes this a prefix test; the
    // version that follows is left unchecked, so a release does not break it.
    EXPECT_EQ(w.Wyjscie.rfind("trasograf-cli ", 0), 0u);
}

// Climbs from this source file through tests/cli and tests to the project's root, so moving the
// file to another depth means changing the number of parent_path() calls.
std::filesystem::path StronaPodrecznika() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "resources" /
           "trasograf-cli.1";
}

// The manual page tells every command, option and export format, and groff reads it without a
// warning.
TEST(Podrecznik, KazdePolecenieIOpcjaIBezOstrzezen) {
    const std::string strona = Czytaj(StronaPodrecznika().string());
    // Stops here when the page could not be read, instead of reporting each missing name in the
    // loops below.
    ASSERT_FALSE(strona.empty());
    for (const OpisEksportu& f : FormatyEksportu)
        EXPECT_NE(strona.find(std::string(".I ") + f.Rozszerzenie + "\n"), std::string::npos)
            << f.Rozszerzenie;
    for (const cli::OpisKomendy& k : cli::WszystkieKomendy())
        EXPECT_NE(strona.find(std::string(".B trasograf-cli ") + k.Nazwa), std::string::npos)
            << k.Nazwa;
    // The page's source writes a hyphen of an option as \-, so --port is looked for as \-\-port.
    for (const cli::OpisOpcji& o : cli::WszystkieOpcje())
        EXPECT_NE(strona.find(std::string("\\-\\-") + o.Dluga), std::string::npos) << o.Dluga;
    // Comes after the content checks, which therefore still run and can fail on a machine without
    // groff; the skip leaves the test at once.
    if (std::system("command -v groff > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "groff is not installed: the page's markup is not checked";
    // -ww turns on all warnings and -z drops the formatted page, so that just the complaints
    // remain. They go to standard error, which 2>&1 moves into the pipe that popen reads. The
    // quotes keep a path with spaces in one piece.
    const std::string polecenie =
        "groff -k -man -Tutf8 -ww -z '" + StronaPodrecznika().string() + "' 2>&1";
    FILE* p = popen(polecenie.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string ostrzezenia;
    char bufor[512];
    // Reads until groff closes its end; a longer line arrives in pieces of up to 511 characters
    // and is joined again.
    while (std::fgets(bufor, sizeof bufor, p))
        ostrzezenia += bufor;
    // Both checks are needed: groff can warn and still exit with 0, and a shell or groff that
    // fails may do so without a word.
    EXPECT_EQ(pclose(p), 0);
    EXPECT_EQ(ostrzezenia, "");
}

} // namespace
} // namespace trasograf::testy
