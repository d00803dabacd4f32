#pragma once
// Everything a handler of the main window works with: the screen, the timers, the port, the
// settings and the shared state. Each concern of the window takes one of these.

#include "app/interfejsy/IOkno.h"
#include "app/interfejsy/IOknoFiltru.h"
#include "app/interfejsy/IOknoKalendarza.h"
#include "app/interfejsy/IOknoRaportu.h"
#include "app/interfejsy/IOknoUstawien.h"
#include "app/interfejsy/IPlikUstawien.h"
#include "app/interfejsy/IPort.h"
#include "app/interfejsy/Zegary.h"
#include "app/stan/Stan.h"
#include "app/stan/Ustawienia.h"

namespace trasograf {

class IOknoRaportuOdczytu;

// The dialogs, created after the main window; null until main() hands them over.
struct Dialogi {
    IOknoUstawien* Ustawienia = nullptr;
    IOknoFiltru* Filtr = nullptr;
    IOknoRaportu* Raport = nullptr;
    IOknoKalendarza* Kalendarz = nullptr;
    IOknoRaportuOdczytu* RaportOdczytu = nullptr;
};

struct Kontekst {
    IOkno& Okno;
    Zegary Timery;
    IPort& Port;
    IPlikUstawien& PlikUstawien;
    IZegar& Zegar;

    StanTrasy Trasa;
    StanRejestratora Rejestrator;
    Ustawienia Ustaw; // the settings dialog's controls
    Dialogi Okna;

    // Enables or disables both controls of a command.
    void UstawPolecenie(Polecenie p, bool dostepne) {
        const KontrolkiPolecenia k = KontrolkiDla(p);
        Okno.UstawDostepnosc(k.Menu, dostepne);
        if (k.Przycisk)
            Okno.UstawDostepnosc(*k.Przycisk, dostepne);
        // The trips summarise the view as the statistics do: offered exactly when they are.
        if (p == Polecenie::Raport)
            UstawPolecenie(Polecenie::Przejazdy, dostepne);
        // The import and the archive replace the current route as open does: they are there
        // whenever open is.
        if (p == Polecenie::OtworzTrase) {
            Okno.UstawDostepnosc(Kontrolka::ImportujMn, dostepne);
            Okno.UstawDostepnosc(Kontrolka::ArchiwumMn, dostepne);
        }
    }

    // The statistics command as the view allows it, remembered for WlaczPolecenia.
    void UstawRaport(bool dostepny) {
        Trasa.RaportWidoku = dostepny;
        UstawPolecenie(Polecenie::Raport, dostepny);
    }

    // "Błąd dostępu do pliku!" with the description of the code.
    void BladDostepu(int kod);
};

} // namespace trasograf
