#pragma once
// The route statistics command.

#include "app/UstawieniaProgramu.h"
#include "app/WidokTrasy.h"

namespace trasograf {

class RaportTrasy {
public:
    RaportTrasy(Kontekst& k, WidokTrasy& widok, UstawieniaProgramu& ustawienia)
        : k_(k), widok_(widok), ustawienia_(ustawienia) {}

    void RaportMnClick();

private:
    Kontekst& k_;
    WidokTrasy& widok_;
    UstawieniaProgramu& ustawienia_;
};

} // namespace trasograf
