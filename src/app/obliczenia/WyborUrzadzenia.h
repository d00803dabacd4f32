#pragma once
// The entries of the settings dialog's "Urządzenie:" list: the plain mapping of COMn, the
// devices present, and the devices COMn is mapped to that are not present now.

#include "app/interfejsy/IListaUrzadzen.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace trasograf {

inline constexpr const char* DomyslneUrzadzenie = "(domyślne)";

struct PozycjaUrzadzenia {
    std::string Tekst;
    std::string Sciezka; // empty for "(domyślne)"
    bool Obecne = true;  // the device is there now
};

// The item's text: the system's name, then description, maker and serial number.
std::string TekstUrzadzenia(const UrzadzenieSzeregowe& u);

// "(domyślne)" first, the present devices in the system's order, then every mapped path the
// system does not list: as it stands when it exists (a pseudo-terminal, say), otherwise
// marked "(niepodłączone)".
std::vector<PozycjaUrzadzenia>
PozycjeUrzadzen(const std::vector<UrzadzenieSzeregowe>& obecne,
                const std::array<std::string, 4>& mapowania,
                const std::function<bool(const std::string&)>& istnieje);

// Where the entry for `sciezka` stands in the list; 0 ("(domyślne)") when it is not there.
int PozycjaSciezki(const std::vector<PozycjaUrzadzenia>& pozycje, const std::string& sciezka);

} // namespace trasograf
