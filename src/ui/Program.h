#pragma once
// The whole program in one place: what the behaviour works through (the settings file, the
// port, the clock, the timers, the database, the PDF printer), the behaviour itself and its
// windows, created in their order and wired. main() and the end-to-end tests build it the same
// way.

#include "app/LogikaGlowna.h"
#include "platform/BazaProgramu.h"
#include "platform/DrukPdf.h"
#include "platform/KafelkiSieciowe.h"
#include "platform/ListaUrzadzen.h"
#include "platform/PlikIni.h"
#include "platform/PortSzeregowy.h"
#include "platform/TimerQt.h"
#include "ui/About.h"
#include "ui/Ewidencja.h"
#include "ui/FiltrDan.h"
#include "ui/Kalndrz.h"
#include "ui/Mapa.h"
#include "ui/OknoArchiwum.h"
#include "ui/OknoRaportuOdczytu.h"
#include "ui/PojazdRejestratora.h"
#include "ui/Przejazdy.h"
#include "ui/RTMain.h"
#include "ui/Raport.h"
#include "ui/Ustaw.h"

#include <memory>
#include <string>

namespace trasograf {

// The main window with the behaviour it shows and what that behaviour works through.
// Declared in the order of creation and destroyed in reverse:
// - the settings file first: the port's device paths, the window's place, the behaviour and
//   the database read it;
// - the port and the timers before the behaviour their callbacks reach, since the behaviour
//   holds them; they call it only once it has opened the port or started a timer, and outlive
//   it, so that it never holds a port or a timer already gone;
// - the window before the behaviour, which drives it as IOkno from its construction on; the
//   window is handed the behaviour once both exist (TRTKontrlFrm::Podlacz) and lets it go
//   before the behaviour is destroyed (Odlacz), so that nothing it does while it is taken
//   apart reaches a behaviour already gone;
// - the database and the printer after the behaviour that is handed them.
struct OknoGlowne {
    // The working folder and this copy's folder of working files (the first copy's is the
    // working folder itself) end with the path separator.
    OknoGlowne(const std::string& katalogRoboczy, const std::string& katalogKopii);
    explicit OknoGlowne(const std::string& katalogRoboczy)
        : OknoGlowne(katalogRoboczy, katalogRoboczy) {}
    ~OknoGlowne();
    OknoGlowne(const OknoGlowne&) = delete;
    OknoGlowne& operator=(const OknoGlowne&) = delete;

    PlikIni Ini; // Rejestrator.ini of the working folder
    ZegarSystemowy Zegar;
    PortSzeregowy Port;
    TimerQt TimerWyswietl;
    TimerQt TimerPolacz;
    TimerQt TimerPytanie;
    TimerQt PasStanuTimer;
    TimerQt DataTimeOutTmr;
    TRTKontrlFrm Glowne;
    LogikaGlowna Logika;
    // The working folder's file, or the office's server that [Baza] of the settings names;
    // the windows hold this one object, and a change of [Baza] replaces what is behind it.
    std::unique_ptr<BazaProgramu> Baza;
    DrukPdf Druk;
};

struct Program {
    // The working folder and this copy's folder of working files (the first copy's is the
    // working folder itself) end with the path separator.
    explicit Program(const std::string& katalogRoboczy, const std::string& katalogKopii);
    explicit Program(const std::string& katalogRoboczy) : Program(katalogRoboczy, katalogRoboczy) {}

    // Declared in the order of creation: the main window first, then the dialogs it uses,
    // which go before it (they are its children) and before the behaviour they reach.
    OknoGlowne Okno;
    TRTKontrlFrm& Glowne;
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
    TPojazdFrm Pojazd;              // which vehicle's archive a route goes into
    KafelkiSieciowe Kafelki;        // the map's base tiles from the tile server, cached on disk
    const ListaUrzadzen Urzadzenia; // the serial devices present, for the settings dialog
};

} // namespace trasograf
