/*
 * Ties the statistics command to the context and settings it borrows by reference; both must
 * outlive it.
 */
#pragma once
// The route statistics command.

#include "app/UstawieniaProgramu.h"

namespace trasograf {

class RaportTrasy {
public:
    RaportTrasy(Kontekst& k, UstawieniaProgramu& ustawienia) : k_(k), ustawienia_(ustawienia) {}

    void RaportMnClick();

private:
    Kontekst& k_;
    UstawieniaProgramu& ustawienia_;
};

} // namespace trasograf
