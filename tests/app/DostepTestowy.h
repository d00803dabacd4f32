#pragma once
// The tests' way into the state of the behaviour, to set up a situation without a recorder;
// the windows only read it.

#include "app/LogikaGlowna.h"

namespace trasograf {

class DostepTestowy {
public:
    static Kontekst& K(LogikaGlowna& logika) { return logika.k_; }
};

} // namespace trasograf
