#include "ui/Program.h"

#include "platform/PlikIni.h"

namespace trasograf {

Program::Program(const std::string& katalogRoboczy, const std::string& katalogKopii)
    : Glowne(katalogRoboczy, katalogKopii), Ustawienia(&Glowne), OProgramie(&Glowne),
      Filtr(&Glowne), Raport(&Glowne), Kalendarz(&Glowne), RaportOdczytu(&Glowne),
      Przejazdy(&Glowne), Ewidencja(&Przejazdy), Mapa(&Glowne), Archiwum(&Glowne),
      Kafelki(KatalogPamieciKafelkow()) {
    LogikaGlowna& logika = Glowne.Logika();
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
}

} // namespace trasograf
