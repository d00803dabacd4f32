#pragma once
// The settings: reading and writing Rejestrator.ini and the settings command.

#include "app/Kontekst.h"

namespace trasograf {

class UstawieniaProgramu {
public:
    UstawieniaProgramu(Kontekst& k) : k_(k) {}

    void CzytajUstawienia();
    void ZapiszUstawienia();
    void UstawieniaMnClick();

private:
    Kontekst& k_;
};

} // namespace trasograf
