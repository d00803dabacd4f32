#include "app/stan/Kontekst.h"

#include "app/stan/Teksty.h"
#include "route/Konwersje.h"

namespace trasograf {

void Kontekst::BladDostepu(int kod) {
    Okno.Komunikat(teksty::TytulAplikacji,
                   std::string(teksty::BladDostepu) + "\n\n" + OpisBleduPliku(kod), Ikona::Blad,
                   Przyciski::OK);
}

} // namespace trasograf
