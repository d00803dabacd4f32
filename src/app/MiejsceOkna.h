#pragma once
// Where a window of its own opens: a place on the screen, and the rule that puts it beside
// the main window.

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

} // namespace trasograf
