#pragma once
// Route files: open, save, save as, and showing a route through the filter pass.

#include "app/WidokTrasy.h"
#include <string>

namespace trasograf {

class PlikiTras {
public:
    PlikiTras(Kontekst& k, WidokTrasy& widok) : k_(k), widok_(widok) {}

    void WczytajTraseMnClick();
    void ZapiszTraseMnClick();
    void ZapiszTraseJakoMnClick();
    void PokazTrase(const std::string& plik);

private:
    Kontekst& k_;
    WidokTrasy& widok_;
};

} // namespace trasograf
