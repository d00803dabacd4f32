/*
 * Turns commands on and off by set or by the route and recorder state; each change goes through
 * Kontekst::UstawPolecenie, so following commands change along.
 */
#include "app/stan/Polecenia.h"

#include "route/Liczby.h"

namespace trasograf {

void UstawPolecenia(Kontekst& k, Zestaw zestaw, bool dostepne) {
    for (const WierszPolecenia& w : TabelaPolecen)
        if (Nalezy(w.Zestawy, zestaw))
            k.UstawPolecenie(w.Id, dostepne);
}

void WylaczPolecenia(Kontekst& k) {
    UstawPolecenia(k, Zestaw::OperacjeRejestratora, false);
}

void WlaczPolecenia(Kontekst& k) {
    for (Polecenie p : {Polecenie::OtworzTrase, Polecenie::Ustawienia})
        k.UstawPolecenie(p, true);
    // Search and statistics need a route shown; statistics a view it can summarise.
    const StanTrasy& t = k.Trasa;
    k.UstawPolecenie(Polecenie::Szukaj, !t.BrakTrasy);
    // A view of 0 or 1 positions leaves statistics off, even when RaportWidoku is set.
    k.UstawPolecenie(Polecenie::Raport, !t.BrakTrasy && t.RaportWidoku && t.IloscPozycji >= 2);
    // A count that cannot be read is taken as 0, which keeps download and erase off.
    const bool cosZapisane = LiczbaPieciuCyfr(k.Rejestrator.PamiecZajeta).value_or(0) != 0;
    k.UstawPolecenie(Polecenie::WczytajDane, cosZapisane);
    k.UstawPolecenie(Polecenie::KasujPamiec, cosZapisane);
}

void PoleceniaPoczatkowe(Kontekst& k) {
    // Everything goes off first, since the start-up set only switches on.
    for (int i = 0; i < LiczbaPolecen; ++i)
        k.UstawPolecenie(static_cast<Polecenie>(i), false);
    UstawPolecenia(k, Zestaw::Poczatkowe, true);
}

} // namespace trasograf
