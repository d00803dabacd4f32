#include "ui/Program.h"

#include "platform/PortSzeregowy.h"

namespace trasograf {

Program::Program(const std::string& katalogRoboczy)
    : Glowne(katalogRoboczy), Ustawienia(&Glowne), OProgramie(&Glowne), Filtr(&Glowne),
      Raport(&Glowne), Kalendarz(&Glowne) {
    LogikaGlowna& logika = Glowne.Logika();
    logika.PodlaczOkna({&Ustawienia, &Filtr, &Raport, &Kalendarz});
    Glowne.UstawOknoOProgramie(&OProgramie);
    Ustawienia.UstawSciezkiPortow([this](int n) { return Glowne.Port().Sciezka(n); });
    Filtr.Podlacz(logika);
    Kalendarz.Podlacz(logika);
}

} // namespace trasograf
