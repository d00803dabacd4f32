/*
 * Shows a long pass on the main window: Start resets the bar, Krok moves it and Koniec hides it.
 */
#include "app/PostepOkna.h"

namespace trasograf {

void PostepOkna::Start(const char* tekst) {
    procent_ = -1;
    k_.Okno.PokazPostep(true);
    k_.Okno.UstawPanel(PanelKomunikatu, tekst);
    if (stop_)
        k_.Okno.UstawDostepnosc(*stop_, true);
    k_.Okno.OdswiezPasekStanu();
}

void PostepOkna::Krok(std::int64_t i, std::int64_t n) {
    if (ProcentTenSam(i, n, procent_)) {
        k_.Okno.UstawPostep(procent_);
        return;
    }
    const int p = ProcentPostepu(i, n);
    k_.Okno.UstawPostep(p);
    if (p != procent_) {
        procent_ = p;
        k_.Okno.OdswiezPasekStanu();
        // Pending events are handled only when a stop control was given; without one, Krok lets no
        // command run in mid-pass.
        if (stop_)
            k_.Okno.ObsluzZdarzenia();
    }
}

void PostepOkna::Koniec() {
    if (stop_)
        k_.Okno.UstawDostepnosc(*stop_, false);
    k_.Okno.PokazPostep(false);
}

} // namespace trasograf
