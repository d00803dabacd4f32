#pragma once
// Route files: open, save, save as, and showing a route through the filter pass.

#include "analysis/Postep.h"
#include "app/WidokTrasy.h"

#include <string>

namespace trasograf {

// The progress of a long pass on the main window: the bar is set for every record, the
// status bar repainted only when the percentage changes (about a hundred times a pass).
class PostepOkna : public IPostep {
public:
    explicit PostepOkna(Kontekst& k) : k_(k) {}
    void Start(const char* tekst) override;
    void Krok(std::int64_t i, std::int64_t n) override;
    void Koniec() override;
    void Blad(KodIO kod) override { k_.BladDostepu(kod); }

private:
    Kontekst& k_;
    int procent_ = -1;
};

// The file name without its folder.
std::string NazwaPliku(const std::string& sciezka);

class PlikiTras {
public:
    PlikiTras(Kontekst& k, WidokTrasy& widok) : k_(k), widok_(widok) {}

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
