#pragma once
// The search command, with the search dialog and the calendar it uses.

#include "app/DialogFiltru.h"
#include "app/Kalendarz.h"
#include "app/PlikiTras.h"

namespace trasograf {

class Szukanie {
public:
    Szukanie(Kontekst& k, PlikiTras& pliki)
        : k_(k), pliki_(pliki), kalendarz_(k), dialog_(k, kalendarz_) {}

    void SzukajSBtnClick();

    DialogFiltru& Dialog() { return dialog_; }
    Kalendarz& KalendarzDialogu() { return kalendarz_; }

private:
    void UstawRaport();

    Kontekst& k_;
    PlikiTras& pliki_;
    Kalendarz kalendarz_;
    DialogFiltru dialog_;
};

} // namespace trasograf
