#pragma once
// The program's command line: `trasograf [PLIK.trs]`, `--help`, `--version`.

#include <string>
#include <vector>

namespace trasograf {

enum class DzialanieStartu {
    Start,  // no argument: the program starts as always
    Otworz, // one route file: the program starts and opens it
    Pomoc,  // print the help and end
    Wersja, // print the version and end
    Blad,   // print what is wrong and end
};

struct ArgumentyStartu {
    DzialanieStartu Dzialanie = DzialanieStartu::Start;
    std::string Plik; // for Otworz
    std::string Blad; // for Blad
};

// The arguments after the program's name. --help and --version win over anything else
// before "--"; after "--" every argument is a file name.
ArgumentyStartu CzytajArgumenty(const std::vector<std::string>& argumenty);

std::string TekstPomocy();
// The program's version ("1.0"), and the line --version prints with it.
std::string Wersja();
std::string TekstWersji();
// What goes to the error output for Blad.
std::string TekstBledu(const std::string& blad);

} // namespace trasograf
