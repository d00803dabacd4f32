#pragma once
// The text export command.

#include "app/Kontekst.h"

namespace trasograf {

class EksportTrasy {
public:
    EksportTrasy(Kontekst& k) : k_(k) {}

    void EksportujDaneMnClick();

private:
    Kontekst& k_;
};

} // namespace trasograf
