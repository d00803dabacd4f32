#pragma once
// The commands of trasograf-cli, each one driven through the program's own commands as a user
// of the window would give them, and the outcome read from what the window would show.

#include "cli/DialogiTerminala.h"
#include "cli/OknoTerminala.h"
#include "cli/Parametry.h"
#include "cli/PasekPostepu.h"
#include "cli/Petla.h"
#include "cli/PlikiTerminala.h"
#include "cli/Sygnaly.h"

#include <ostream>
#include <string>

namespace trasograf {
class LogikaGlowna;
class PortSzeregowy;
} // namespace trasograf

namespace trasograf::cli {

// Exit statuses.
inline constexpr int KodSukces = 0;
inline constexpr int KodBlad = 1;         // the recorder, the port or a file failed
inline constexpr int KodUzycie = 2;       // the command line is wrong
inline constexpr int KodNiepelny = 3;     // a download ended incomplete; the file holds it
inline constexpr int KodPrzerwania = 128; // + the signal's number

struct Terminal {
    std::ostream& Wyjscie; // results
    std::ostream& Bledy;   // messages and progress
    bool BledyNaTerminalu = false;
};

// What one run is made of, wired by the composition root.
struct ProgramTerminala {
    const Parametry& P;
    Terminal& T;
    LogikaGlowna& Logika;
    OknoTerminala& Okno;
    OknoFiltruTerminala& Filtr;
    OknoRaportuTerminala& Raport;
    OknoPrzejazdowTerminala& Przejazdy;
    PortSzeregowy& Port;
    Petla& Zdarzenia;
    Sygnaly& Sygnal;
    KatalogPracy& Praca;
    PasekPostepu* Pasek;   // null when standard error is no terminal
    std::string OpisPortu; // "COM1 (/dev/ttyS0)" or the device asked for
    const bool& PortUtracony;
};

int WykonajPolecenie(ProgramTerminala& s);

// The name the finished output takes in the working folder before it is renamed: the
// extension of the target kept, since the export decides its format by it.
std::string NazwaRobocza(const std::string& wyjscie);

} // namespace trasograf::cli
