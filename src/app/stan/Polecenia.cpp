#include "app/stan/Polecenia.h"

#include "route/Liczby.h"

namespace trasograf {

void UstawPolecenia(Kontekst& k, std::span<const Polecenie> zestaw, bool dostepne) {
    for (Polecenie p : zestaw)
        k.UstawPolecenie(p, dostepne);
}

void WylaczPolecenia(Kontekst& k) {
    UstawPolecenia(k, zestaw::OperacjeRejestratora, false);
}

void WlaczPolecenia(Kontekst& k) {
    for (Polecenie p : {Polecenie::OtworzTrase, Polecenie::Ustawienia})
        k.UstawPolecenie(p, true);
    // Search and statistics need a route shown; statistics a view it can summarise.
    const StanTrasy& t = k.Trasa;
    k.UstawPolecenie(Polecenie::Szukaj, !t.BrakTrasy);
    k.UstawPolecenie(Polecenie::Raport, !t.BrakTrasy && t.RaportWidoku && t.IloscPozycji >= 2);
    const bool cosZapisane = LiczbaPieciuCyfr(k.Rejestrator.PamiecZajeta).value_or(0) != 0;
    k.UstawPolecenie(Polecenie::WczytajDane, cosZapisane);
    k.UstawPolecenie(Polecenie::KasujPamiec, cosZapisane);
}

void PoleceniaPoczatkowe(Kontekst& k) {
    for (int i = 0; i < LiczbaPolecen; ++i)
        k.UstawPolecenie(static_cast<Polecenie>(i), false);
    UstawPolecenia(k, zestaw::Poczatkowe, true);
}

} // namespace trasograf
