#pragma once
// Route files: open, save, save as, and showing a route through the filter pass.

#include "app/WidokTrasy.h"

#include <string>

namespace trasograf {

// The file name without its folder.
std::string NazwaPliku(const std::string& sciezka);

// What the file dialogs say of a file name that leads nowhere.
std::string BrakPliku(const std::string& sciezka);

// The question before the unsaved route is dropped, naming where it came from.
std::string PytanieONiezapisanej(const StanTrasy& t);

class PlikiTras {
public:
    PlikiTras(Kontekst& k, WidokTrasy& widok) : k_(k), widok_(widok) {}

    // Asked before a command replaces an unsaved download or import: Tak runs save as, Nie drops
    // the route, Anuluj leaves it. Returns the answer; Nie when nothing was unsaved.
    Odpowiedz ZapytajONiezapisanejTrasie();
    // The same question without giving the route up on "Nie": for a command that may still be
    // cancelled before it replaces the route.
    Odpowiedz ZapytajOZapisTrasy();
    // The unsaved route given up: not asked about again, and nothing left to recover after a
    // crash.
    void PorzucNiezapisanaTrase();

    void WczytajTraseMnClick();
    // Opens the working file the archive wrote a span into as the open command opens a route
    // file (the unsaved-route question is the caller's): `nazwa` is the name saves, exports
    // and the map propose, the caption says "archiwum " and `opis`; save as is offered. Not a
    // recent route.
    bool OtworzZArchiwum(const std::string& plik, const std::string& nazwa,
                         const std::string& opis);
    // Opens a route file named without the open dialog (on the command line, dropped on the
    // window, chosen from the recent list) as the open command does with the file its dialog
    // chose: the unsaved-route question first. A file that is not there gets BrakPliku.
    void OtworzPlikTrasy(const std::string& plik);
    void ZapiszTraseMnClick();
    void ZapiszTraseJakoMnClick();
    // Runs the filter pass over the file and shows its result; true when the file was
    // accepted as a route (its result may still be empty).
    bool PokazTrase(const std::string& plik);
    void BlednyFormat();

private:
    // The open command once the file is chosen.
    void WczytajTrase(const std::string& plik);
    // The file shown as the route `nazwa`, the caption naming the file, or the archive's
    // vehicle and span `archiwum`; true when it was accepted as a route.
    bool Wczytaj(const std::string& plik, const std::string& nazwa, const std::string& archiwum);
    void KoniecZapisu();
    // A working file (dane.tmp, danefiltr.tmp, archiwum.tmp) chosen as a route file: says so, true.
    bool PlikRoboczy(const std::string& sciezka);

    Kontekst& k_;
    WidokTrasy& widok_;
};

} // namespace trasograf
