#pragma once
// What part of the world the map shows and how: the centre, the zoom and the window's size,
// with the drawings that follow from them (scale bar, graticule, tiles).

#include "analysis/Mercator.h"
#include "analysis/SladTrasy.h"
#include "app/interfejsy/Kafelki.h"

#include <string>
#include <vector>

namespace trasograf {

struct WidokMapy {
    double SrodekX = 0.5, SrodekY = 0.5; // world coordinates of the window's centre
    double Zoom = 2;                     // the world is 256 * 2^Zoom pixels wide
    int Szerokosc = 1, Wysokosc = 1;     // pixels

    double Skala() const; // pixels per world unit
    double EkranX(double x) const { return (x - SrodekX) * Skala() + Szerokosc / 2.0; }
    double EkranY(double y) const { return (y - SrodekY) * Skala() + Wysokosc / 2.0; }
    PunktSwiata ZEkranu(double px, double py) const;
    // The world the window shows, in the track's fixed-point coordinates.
    ObszarSwiata Obszar() const;
    // The zoom band whose simplification suits this zoom (half a pixel either way).
    int Poziom() const;

    // Zooms by `kroki` levels keeping the world point under (px, py) in its place.
    void Powieksz(double kroki, double px, double py);
    void Przesun(double dx, double dy); // the world moves with the pointer by (dx, dy) pixels
    // The whole area in the window with `margines` pixels to spare, no closer than zoom 16.
    void Dopasuj(const ObszarSwiata& obszar, int margines);
    void Ogranicz();
};

inline constexpr double NajblizszyZoomDopasowania = 16;

// The scale bar: a round length in metres or kilometres no longer than `najwiecej` pixels.
struct Podzialka {
    double Piksele = 0;
    double Metry = 0;
    std::string Tekst; // "500 m", "2 km"
};
Podzialka PodzialkaMapy(const WidokMapy& w, double najwiecej = 120);

// A line of latitude or longitude across the window, at a round number of degrees.
struct LiniaSiatki {
    bool Poludnik = false; // a meridian (vertical), otherwise a parallel
    double Pozycja = 0;    // x of a meridian, y of a parallel, in pixels
    std::string Etykieta;  // "21°E", "52.5°N"
};
std::vector<LiniaSiatki> SiatkaMapy(const WidokMapy& w, double odstep = 90);

// The tiles that cover the window at the zoom nearest to the view's, the centre's first.
struct KafelekWidoku {
    Kafelek K;
    double Lewo = 0, Gora = 0, Bok = 256; // where it is drawn, in pixels
};
std::vector<KafelekWidoku> KafelkiWidoku(const WidokMapy& w);

// A position as the route table writes one: 52°13'27"N 21°00'44"E.
std::string TekstPolozenia(const Polozenie& p);

} // namespace trasograf
