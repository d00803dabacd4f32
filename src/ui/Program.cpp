/*
 * Creates the program's long-lived objects and connects them. The initialiser lists build the
 * settings, port, timers, main window, logic and database, then the dialogs; the constructor
 * bodies afterwards pass references and plain pointers to these members between them. The members
 * stay owned by the two structs, so their declaration order decides how long each pointer is good.
 */
#include "ui/Program.h"

#include "app/stan/Ustawienia.h"
#include "platform/WyborBazy.h"
#include "ui/HasloBazy.h"

namespace trasograf {

OknoGlowne::OknoGlowne(const std::string& katalogRoboczy, const std::string& katalogKopii)
    : Ini(katalogRoboczy + klucze::PlikUstawien),
      Port([this](int n) { return SciezkaPortu(Ini.Sciezka(), n); },
           [this](std::string_view bajty) { Logika.ComPortDane(bajty); },
           [this] { Logika.ComPortUtracony(); }),
      TimerWyswietl(InterwalTimerWyswietl, [this] { Logika.TimerWyswietlTimer(); }),
      TimerPolacz(InterwalTimerPolacz, [this] { Logika.TimerPolaczTimer(); }),
      TimerPytanie(InterwalTimerPytanie, [this] { Logika.TimerPytanieTimer(); }),
      PasStanuTimer(InterwalPasStanuTimer, [this] { Logika.PasStanuTimerTimer(); }),
      DataTimeOutTmr(InterwalDataTimeOutTmr, [this] { Logika.DataTimeOutTmrTimer(); }), Glowne(Ini),
      Logika(Glowne,
             Zegary{TimerWyswietl, TimerPolacz, TimerPytanie, PasStanuTimer, DataTimeOutTmr}, Port,
             Ini, Zegar),
      Baza(std::make_unique<BazaProgramu>(BazaZUstawien(Ini, katalogRoboczy),
                                          PytanieOknem(&Glowne))) {
    // The folder is captured by copy, since the parameter may be gone when this runs. Zmien works
    // on the same BazaProgramu, so the pointers handed out below stay valid.
    Logika.NowaBaza = [this, katalogRoboczy] { Baza->Zmien(BazaZUstawien(Ini, katalogRoboczy)); };
    Logika.Przejazdy().UstawBaze(Baza.get(), &Druk);
    Logika.Archiwizacja().UstawBaze(Baza.get(), Baza.get());
    Logika.Archiwum().UstawBaze(Baza.get(), Baza.get());
    Glowne.Podlacz(Logika, katalogKopii);
}

OknoGlowne::~OknoGlowne() {
    Glowne.Odlacz();
}

// The dialogs are members that also have a Qt parent. Destroyed before that parent, each leaves
// its list of children and is not deleted twice; Ewidencja must therefore stay declared after
// Przejazdy.
Program::Program(const std::string& katalogRoboczy, const std::string& katalogKopii)
    : Okno(katalogRoboczy, katalogKopii), Glowne(Okno.Glowne), Ustawienia(&Glowne),
      OProgramie(&Glowne), Filtr(&Glowne), Raport(&Glowne), Kalendarz(&Glowne),
      RaportOdczytu(&Glowne), Przejazdy(&Glowne), Ewidencja(&Przejazdy), Mapa(&Glowne),
      Archiwum(&Glowne), Pojazd(&Glowne), Kafelki(KatalogPamieciKafelkow()) {
    LogikaGlowna& logika = Okno.Logika;
    logika.PodlaczOkna({&Ustawienia, &Filtr, &Raport, &Kalendarz, &RaportOdczytu});
    Glowne.UstawOknoOProgramie(&OProgramie);
    Ustawienia.UstawSciezkiPortow(SciezkaDomyslnaPortu);
    Ustawienia.UstawListeUrzadzen(&Urzadzenia);
    Filtr.Podlacz(logika);
    Kalendarz.Podlacz(logika);
    Przejazdy.Podlacz(logika.Przejazdy(), Ewidencja);
    Mapa.Podlacz(logika);
    Archiwum.Podlacz(logika.Archiwum());
    logika.Mapa().UstawZrodloKafelkow(&Kafelki);
    logika.Archiwizacja().Podlacz(&Pojazd);
}

} // namespace trasograf
