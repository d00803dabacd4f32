#pragma once
// The colours of speed shared by the map's track, the chart and the legend.

#include <array>
#include <cstdint>

namespace trasograf {

struct Kolor {
    std::uint8_t R = 0, G = 0, B = 0;
    bool operator==(const Kolor&) const = default;
};

// Classes of 10 km/h, the last one from 150 km/h up: the track is drawn one class at a time.
inline constexpr int KlasPredkosci = 16;
inline constexpr int SzerokoscKlasy = 10;
int KlasaPredkosci(int kmh);

// Blue when standing, through green and yellow to red and purple past 130 km/h.
Kolor KolorPredkosci(double kmh);
// The colour of a class, at its middle speed.
Kolor KolorKlasy(int klasa);

// The speeds the legend names.
inline constexpr std::array<int, 5> PredkosciLegendy = {0, 40, 80, 120, 160};

} // namespace trasograf
