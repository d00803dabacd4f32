#pragma once
// The time axis of the speed chart: the span it shows, its zoom, and its labels in Polish.

#include <cstdint>
#include <string>
#include <vector>

namespace trasograf {

// Times are seconds since 30 December 1899, as the track keeps them.
struct OsCzasu {
    std::int64_t Od = 0, Do = 1;           // the span shown, [Od, Do)
    std::int64_t PelneOd = 0, PelneDo = 1; // the whole view's span

    // The whole span, with a minute to spare for a view of one moment.
    void Pelna(std::int64_t od, std::int64_t doCzasu);
    // Zooms by `kroki` (positive: closer) keeping time t in its place; never past the whole
    // span, never closer than a minute.
    void Powieksz(double kroki, std::int64_t t);
    void Przesun(std::int64_t dt);
    // Shifts the span so that t is inside it.
    void Pokaz(std::int64_t t);
    // Shows [od, do): at least a minute, never past the whole span.
    void Pokaz(std::int64_t od, std::int64_t doCzasu);
};

struct ZnacznikCzasu {
    std::int64_t Czas = 0;
    std::string Etykieta; // "14:30", "pon 13 maj", "maj 2002", "2002"
    bool Dzien = false;   // on a day's start (drawn stronger)
};
// Round moments of [od, do) about `odstep` pixels apart on a chart `szerokosc` pixels wide.
std::vector<ZnacznikCzasu> PodzialkaCzasu(std::int64_t od, std::int64_t doCzasu, int szerokosc,
                                          int odstep = 90);

// The top of the speed axis: 20 km/h steps above the highest speed, at least 60 km/h.
int SzczytPredkosci(int maks);

// "13/05/2002 14:30:05" for a time of the track.
std::string TekstChwili(std::int64_t t);

} // namespace trasograf
