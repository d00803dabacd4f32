#pragma once
// The map window TMapaFrm as the program's behaviour sees it.

#include "app/interfejsy/Kafelki.h"
#include "app/obliczenia/MiejsceOkna.h"

#include <optional>
#include <string>

namespace trasograf {

// The panels of the map window's status line.
inline constexpr int PanelWspolrzednych = 0; // the position under the pointer
inline constexpr int PanelPominietych = 1;   // records the map cannot show
inline constexpr int PanelMapy = 2;          // tiles unavailable, and the like

class IOknoMapy {
public:
    virtual ~IOknoMapy() = default;
    // Shows the window beside the main one without blocking it, at the remembered place when
    // there is one; a window already open comes to the front.
    virtual void Pokaz(const std::optional<GeometriaOkna>& miejsce) = 0;
    virtual bool Otwarte() const = 0;
    // Closes the window as its close box does.
    virtual void Zamknij() = 0;
    virtual GeometriaOkna Geometria() const = 0;
    virtual void UstawTytul(const std::string& tytul) = 0;
    virtual void UstawPanel(int panel, const std::string& tekst) = 0;
    // The map and the chart are drawn again.
    virtual void Odswiez() = 0;
    // Keeps a tile's image for drawing; false when the bytes are no image.
    virtual bool PokazKafelek(const Kafelek& k, const std::string& bajty) = 0;
};

} // namespace trasograf
