#include "ui/Program.h"

#include "platform/PlikIni.h"

namespace trasograf {

Program::Program(const std::string& katalogRoboczy)
    : Glowne(katalogRoboczy), Ustawienia(&Glowne), OProgramie(&Glowne), Filtr(&Glowne),
      Raport(&Glowne), Kalendarz(&Glowne), RaportOdczytu(&Glowne), Przejazdy(&Glowne),
      Ewidencja(&Przejazdy) {
    LogikaGlowna& logika = Glowne.Logika();
    logika.PodlaczOkna({&Ustawienia, &Filtr, &Raport, &Kalendarz, &RaportOdczytu});
    Glowne.UstawOknoOProgramie(&OProgramie);
    Ustawienia.UstawSciezkiPortow(SciezkaDomyslnaPortu);
    Ustawienia.UstawListeUrzadzen(&Urzadzenia);
    Filtr.Podlacz(logika);
    Kalendarz.Podlacz(logika);
    Przejazdy.Podlacz(logika.Przejazdy(), Ewidencja);
}

} // namespace trasograf
