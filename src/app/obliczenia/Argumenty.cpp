/*
 * Turns the command line into one action, with the file or the message it needs, and holds the
 * help, version and error texts. Parsing prints nothing and touches no file, so acting on the
 * result is left to the caller.
 */
#include "app/obliczenia/Argumenty.h"

#ifndef TRASOGRAF_WERSJA
#define TRASOGRAF_WERSJA "?"
#endif

namespace trasograf {

ArgumentyStartu CzytajArgumenty(const std::vector<std::string>& argumenty) {
    ArgumentyStartu wynik;
    std::vector<std::string> pliki;
    // The first error is remembered instead of returned, because a later --help still wins: "--foo
    // --help" gives Pomoc, "--foo" alone gives Blad.
    std::string blad;
    bool opcje = true;
    for (const std::string& a : argumenty) {
        if (opcje && a == "--") {
            opcje = false;
        } else if (opcje && (a == "--help" || a == "-h")) {
            return {DzialanieStartu::Pomoc, {}, {}};
        } else if (opcje && a == "--version") {
            return {DzialanieStartu::Wersja, {}, {}};
        } else if (opcje && a.size() > 1 && a[0] == '-') {
            // A lone "-" does not get here: it counts as a file name.
            if (blad.empty())
                blad = "nieznana opcja „" + a + "”";
        } else if (a.empty()) {
            if (blad.empty())
                blad = "pusta nazwa pliku";
        } else {
            pliki.push_back(a);
        }
    }
    if (!blad.empty())
        return {DzialanieStartu::Blad, {}, blad};
    // Checked after the loop's error, so an unknown option is reported before a surplus file.
    if (pliki.size() > 1)
        return {DzialanieStartu::Blad, {}, "można podać tylko jeden plik trasy"};
    if (pliki.size() == 1)
        return {DzialanieStartu::Otworz, pliki.front(), {}};
    return wynik;
}

std::string TekstPomocy() {
    return "Użycie: trasograf [PLIK.trs]\n"
           "Program obsługi satelitarnego rejestratora trasy pojazdu.\n"
           "\n"
           "  PLIK.trs       otwiera podany plik trasy pojazdu, jak polecenie Plik > Otwórz\n"
           "  -h, --help     wyświetla tę pomoc i kończy działanie\n"
           "  --version      wyświetla wersję programu i kończy działanie\n"
           "  --             kończy opcje: dalej tylko nazwa pliku (także zaczynająca się od -)\n";
}

std::string Wersja() {
    return TRASOGRAF_WERSJA;
}

std::string TekstWersji() {
    return "Trasograf " + Wersja() + "\n";
}

std::string TekstBledu(const std::string& blad) {
    return "trasograf: " + blad + "\nWięcej informacji: trasograf --help\n";
}

} // namespace trasograf
