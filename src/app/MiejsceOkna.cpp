#include "app/MiejsceOkna.h"

#include <algorithm>

namespace trasograf {

namespace {
// `poczatek` moved so that [poczatek, poczatek + dlugosc) lies within [od, od + zakres).
int WZakresie(int poczatek, int dlugosc, int od, int zakres) {
    return std::clamp(poczatek, od, od + zakres - dlugosc);
}
} // namespace

GeometriaOkna MiejsceObok(const GeometriaOkna& glowne, const GeometriaOkna& ekran, int szerokosc,
                          int wysokosc) {
    const int w = std::min(szerokosc, ekran.Szerokosc);
    const int h = std::min(wysokosc, ekran.Wysokosc);
    const int prawo = glowne.Lewo + glowne.Szerokosc;
    int lewo;
    if (prawo + w <= ekran.Lewo + ekran.Szerokosc)
        lewo = prawo;
    else if (glowne.Lewo - w >= ekran.Lewo)
        lewo = glowne.Lewo - w;
    else // over the right part, the main window's left part left in sight
        lewo = glowne.Lewo + glowne.Szerokosc / 2;
    return {WZakresie(lewo, w, ekran.Lewo, ekran.Szerokosc),
            WZakresie(glowne.Gora, h, ekran.Gora, ekran.Wysokosc), w, h};
}

} // namespace trasograf
