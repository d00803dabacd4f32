#pragma once
// The command line of trasograf-cli: the commands, their options, GNU-style parsing (long
// options with "=" or a separate value, unique prefixes, short options, "--", options and
// operands in any order) and the help texts, all from one table.

#include <map>
#include <string>
#include <vector>

namespace trasograf::cli {

enum class Komenda {
    Stan,
    Pobierz,
    Kasuj,
    Okres,
    Szukaj,
    Statystyka,
    Eksport,
    Przejazdy,
    ArchiwumDodaj,
    ArchiwumDni,
    ArchiwumTrasa
};

// The commands of the route archive, which need no recorder.
inline bool KomendaArchiwum(Komenda k) {
    return k == Komenda::ArchiwumDodaj || k == Komenda::ArchiwumDni || k == Komenda::ArchiwumTrasa;
}

struct OpisOpcji {
    const char* Dluga;   // without the leading "--"
    char Krotka;         // 0 when it has none
    const char* Wartosc; // the value's name in the help, or null for a flag
    const char* Opis;
};

struct OpisKomendy {
    Komenda K;
    const char* Nazwa;              // a group's command is two words: "archiwum dodaj"
    const char* Operandy;           // as the usage line names them, e.g. "PLIK.trs"
    int LiczbaOperandow;            // exactly this many
    std::vector<const char*> Opcje; // long names of the options it takes
    const char* Opis;               // one line for the command list
    const char* Szczegoly;          // the paragraph of its own help
};

const std::vector<OpisOpcji>& WszystkieOpcje();
const std::vector<OpisKomendy>& WszystkieKomendy();
const OpisKomendy& Opis(Komenda k);

struct Wywolanie {
    Komenda K = Komenda::Stan;
    std::vector<std::string> Operandy;
    std::map<std::string, std::string> Opcje; // long name -> value ("" for a flag); last wins

    bool Ma(const std::string& opcja) const { return Opcje.count(opcja) != 0; }
    const std::string& Wartosc(const std::string& opcja) const { return Opcje.at(opcja); }
};

struct WynikWywolania {
    enum class Rodzaj { Wykonaj, Pomoc, Wersja, Blad };
    Rodzaj R = Rodzaj::Blad;
    Wywolanie W;
    std::string Tekst; // the help to print, or the usage error (one line, no program name)
};

WynikWywolania CzytajWywolanie(const std::vector<std::string>& argumenty);

std::string PomocOgolna();
std::string PomocKomendy(Komenda k);
std::string Wersja();

// "nazwa: tekst; zobacz: trasograf-cli nazwa --help", the form of every usage error.
std::string BladUzycia(Komenda k, const std::string& tekst);

} // namespace trasograf::cli
