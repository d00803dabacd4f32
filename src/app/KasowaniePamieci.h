#pragma once
// The recorder memory erase.

#include "app/stan/Kontekst.h"

namespace trasograf {

class KasowaniePamieci {
public:
    KasowaniePamieci(Kontekst& k) : k_(k) {}

    void SkasujPamMnClick();
    void PamiecSkasowana();

private:
    Kontekst& k_;
};

} // namespace trasograf
