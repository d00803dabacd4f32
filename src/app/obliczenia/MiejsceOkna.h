#pragma once
// Where a window of its own opens: a place on the screen, and the rule that puts it beside
// the main window; the main window's own place kept between runs.

#include "app/interfejsy/IPlikUstawien.h"

#include <optional>
#include <vector>

namespace trasograf {

struct GeometriaOkna {
    int Lewo = 0, Gora = 0, Szerokosc = 0, Wysokosc = 0;
    bool operator==(const GeometriaOkna&) const = default;
};

// A window of `szerokosc` × `wysokosc` beside `glowne` on the screen's free area `ekran`:
// right of it where it fits, else left of it, else over the right part of it; level with its
// top, and never beyond the screen (a window larger than the screen takes the screen's size).
GeometriaOkna MiejsceObok(const GeometriaOkna& glowne, const GeometriaOkna& ekran, int szerokosc,
                          int wysokosc);

// Whether one of the screens' areas shows enough of the window's top edge (its title bar) to
// take hold of it: a window left on a screen no longer there is not put back there.
bool NaEkranie(const GeometriaOkna& okno, const std::vector<GeometriaOkna>& ekrany);

struct MiejsceGlownego {
    GeometriaOkna Geometria; // of the window when not maximised, its frame left out
    bool Zmaksymalizowane = false;
};
// The main window's place as Rejestrator.ini keeps it; none when the file holds no whole one.
std::optional<MiejsceGlownego> CzytajMiejsceGlownego(IPlikUstawien& ini);
// Writes it, keeping what others wrote to the file meanwhile; a file that cannot be written
// keeps the old place, as the place is a convenience.
void ZapiszMiejsceGlownego(IPlikUstawien& ini, const MiejsceGlownego& m);

} // namespace trasograf
