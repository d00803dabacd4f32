/*
 * Switches a command's menu item and button together, then whatever follows that command, and
 * reports file errors by code.
 */
#include "app/stan/Kontekst.h"

#include "app/stan/TabelaPolecen.h"
#include "app/stan/Teksty.h"
#include "route/Konwersje.h"

namespace trasograf {

void Kontekst::UstawPolecenie(Polecenie p, bool dostepne) {
    const WierszPolecenia& w = Wiersz(p);
    Okno.UstawDostepnosc(w.Pozycja, dostepne);
    if (w.Przycisk)
        Okno.UstawDostepnosc(w.Przycisk->Id, dostepne);
    // Followers take the same state through the same call, so followers of followers change too; a
    // loop of `Nastepuje` would never end.
    for (const WierszPolecenia& inny : TabelaPolecen)
        if (inny.Nastepuje == p)
            UstawPolecenie(inny.Id, dostepne);
}

void Kontekst::BladDostepu(int kod) {
    Okno.Komunikat(teksty::TytulAplikacji,
                   std::string(teksty::BladDostepu) + "\n\n" + OpisBleduPliku(kod), Ikona::Blad,
                   Przyciski::OK);
}

} // namespace trasograf
