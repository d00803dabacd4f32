#pragma once
// The search command.

#include "app/PlikiTras.h"

namespace trasograf {

class Szukanie {
public:
    Szukanie(Kontekst& k, PlikiTras& pliki) : k_(k), pliki_(pliki) {}

    void SzukajSBtnClick();

private:
    Kontekst& k_;
    PlikiTras& pliki_;
};

} // namespace trasograf
