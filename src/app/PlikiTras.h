#pragma once
// Route files: open, save, save as, and showing a route through the filter pass.

#include "app/WidokTrasy.h"

#include <string>

namespace trasograf {

// The file name without its folder.
std::string NazwaPliku(const std::string& sciezka);

class PlikiTras {
public:
    PlikiTras(Kontekst& k, WidokTrasy& widok) : k_(k), widok_(widok) {}

    // Asked before a command replaces an unsaved download: Tak runs save as, Nie drops the
    // download, Anuluj leaves it. Returns the answer; Nie when nothing was unsaved.
    Odpowiedz ZapytajONiezapisanejTrasie();

    void WczytajTraseMnClick();
    void ZapiszTraseMnClick();
    void ZapiszTraseJakoMnClick();
    // Runs the filter pass over the file and shows its result; true when the file was
    // accepted as a route (its result may still be empty).
    bool PokazTrase(const std::string& plik);
    void BlednyFormat();

private:
    void KoniecZapisu();
    // A working file (dane.tmp, danefiltr.tmp) chosen as a route file: says so, true.
    bool PlikRoboczy(const std::string& sciezka);

    Kontekst& k_;
    WidokTrasy& widok_;
};

} // namespace trasograf
