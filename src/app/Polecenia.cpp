/*
 * Decides which commands the user can give: a start set, a block while connecting, and a set
 * worked out from the shown route and the recorder's memory. Commands that a function does not
 * name keep their state, so callers adjust those themselves afterwards.
 */
#include "app/Polecenia.h"

#include "route/Konwersje.h"

#include <cmath>
#include <cstdlib>

namespace trasograf {

namespace {
// The stored count read as a number, as a decimal text with "." may be.
double LiczbaPozycji(const std::string& tekst) {
    char* koniec = nullptr;
    const double v = std::strtod(tekst.c_str(), &koniec);
    // An end pointer still at the start means that no number was found, so empty text counts as 0.
    // Text after a number is ignored: "12 x" gives 12.
    return koniec == tekst.c_str() ? 0.0 : v;
}
} // namespace

void WylaczPolecenia(Kontekst& k) {
    for (Polecenie p : {Polecenie::OtworzTrase, Polecenie::ZapiszTrase, Polecenie::ZapiszTraseJako,
                        Polecenie::Eksport, Polecenie::Ustawienia, Polecenie::WczytajDane,
                        Polecenie::KasujPamiec, Polecenie::Szukaj, Polecenie::Raport})
        k.UstawPolecenie(p, false);
}

void WlaczPolecenia(Kontekst& k) {
    for (Polecenie p : {Polecenie::OtworzTrase, Polecenie::Ustawienia})
        k.UstawPolecenie(p, true);
    // Search and statistics need a route shown; statistics a view it can summarise.
    const StanTrasy& t = k.Trasa;
    k.UstawPolecenie(Polecenie::Szukaj, !t.BrakTrasy);
    k.UstawPolecenie(Polecenie::Raport, !t.BrakTrasy && t.RaportWidoku && t.IloscPozycji >= 2);
    // With a count of "0" or no count yet there is nothing to download or erase.
    const bool cosZapisane = LiczbaPozycji(k.Rejestrator.PamiecZajeta) != 0.0;
    k.UstawPolecenie(Polecenie::WczytajDane, cosZapisane);
    k.UstawPolecenie(Polecenie::KasujPamiec, cosZapisane);
}

void PoleceniaPoczatkowe(Kontekst& k) {
    // Walks the enum by number, so its values must run from 0 without gaps up to LiczbaPolecen. A
    // newly added command starts disabled unless it is listed here.
    for (int i = 0; i < LiczbaPolecen; ++i) {
        const auto p = static_cast<Polecenie>(i);
        const bool dostepne = p == Polecenie::OtworzTrase || p == Polecenie::Polacz ||
                              p == Polecenie::Ustawienia || p == Polecenie::Koniec ||
                              p == Polecenie::Info;
        k.UstawPolecenie(p, dostepne);
    }
}

} // namespace trasograf
