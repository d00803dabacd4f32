#pragma once
// The whole program in one place: its windows, created in their order and wired to the
// behaviour. main() and the end-to-end tests build it the same way.

#include "platform/KafelkiSieciowe.h"
#include "platform/ListaUrzadzen.h"
#include "ui/About.h"
#include "ui/Ewidencja.h"
#include "ui/FiltrDan.h"
#include "ui/Kalndrz.h"
#include "ui/Mapa.h"
#include "ui/OknoArchiwum.h"
#include "ui/OknoRaportuOdczytu.h"
#include "ui/Przejazdy.h"
#include "ui/RTMain.h"
#include "ui/Raport.h"
#include "ui/Ustaw.h"

#include <string>

namespace trasograf {

struct Program {
    // The working folder and this copy's folder of working files (the first copy's is the
    // working folder itself) end with the path separator.
    explicit Program(const std::string& katalogRoboczy, const std::string& katalogKopii);
    explicit Program(const std::string& katalogRoboczy) : Program(katalogRoboczy, katalogRoboczy) {}

    // Declared in the order of creation: the main window first, then the dialogs it uses.
    TRTKontrlFrm Glowne;
    TUstawFrm Ustawienia;
    TAboutBox OProgramie;
    TFiltrFrm Filtr;
    TRaportFrm Raport;
    TKalendarzFrm Kalendarz;
    TRaportOdczytuFrm RaportOdczytu;
    TPrzejazdyFrm Przejazdy;
    TEwidencjaFrm Ewidencja;        // opened from the trips window
    TMapaFrm Mapa;                  // opened by its command; non-modal
    TArchiwumFrm Archiwum;          // opened by its command; non-modal
    KafelkiSieciowe Kafelki;        // the map's base tiles from the tile server, cached on disk
    const ListaUrzadzen Urzadzenia; // the serial devices present, for the settings dialog
};

} // namespace trasograf
