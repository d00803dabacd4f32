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

    // Enables or disables the menu item and the button of a command, and every command that
    // follows it (its row in TabelaPolecen names the one it follows).
    void UstawPolecenie(Polecenie p, bool dostepne);

    // The statistics command as the view allows it, remembered for WlaczPolecenia.
    void UstawRaport(bool dostepny) {
        Trasa.RaportWidoku = dostepny;
        UstawPolecenie(Polecenie::Raport, dostepny);
    }

    // "Błąd dostępu do pliku!" with the description of the code.
    void BladDostepu(int kod);
};

} // namespace trasograf
