#pragma once
// The question which vehicle a route belongs to, TPojazdFrm as the program's behaviour sees it:
// the vehicles of the mileage log by their registration numbers, a new one added there, and
// for a recorder's port whether the answer stays its default.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace trasograf {

struct PytanieOPojazd {
    std::string Tytul, Tekst;
    std::vector<std::string> Pojazdy; // registration numbers, in the order shown
    std::string Wybrany;              // preselected; empty or unknown: the first
    // The port the answer may be remembered for ("COM1 (/dev/ttyUSB0)"); empty: no such box.
    std::string Port;
    bool Zapamietaj = true;
};

struct WyborPojazdu {
    std::string NrRejestracyjny; // one of the list, or one added through the dialog
    bool Zapamietaj = false;     // for the port; false where the question named none
};

class IOknoPojazdu {
public:
    virtual ~IOknoPojazdu() = default;
    // Shows the dialog modally; nothing when cancelled. `dodaj` stores the number typed for a
    // new vehicle and gives the number stored (which the dialog then lists and selects), or
    // nothing when it was refused (the reason shown already).
    virtual std::optional<WyborPojazdu>
    WybierzPojazd(const PytanieOPojazd& pytanie,
                  const std::function<std::optional<std::string>(const std::string&)>& dodaj) = 0;
};

} // namespace trasograf
