/*
 * Maps a speed to a colour by blending linearly between neighbouring stops of a table, whose
 * speeds must rise; a class takes the colour of one speed inside it.
 */
#include "app/obliczenia/SkalaPredkosci.h"

#include <algorithm>
#include <cmath>

namespace trasograf {

namespace {
struct Przystanek {
    double Predkosc;
    Kolor K;
};
// Chosen to stand out against the base map's roads, water and woods.
constexpr std::array<Przystanek, 7> Skala = {{
    {0, {40, 70, 220}},
    {30, {0, 160, 230}},
    {50, {0, 170, 60}},
    {80, {200, 200, 0}},
    {100, {250, 140, 0}},
    {130, {220, 0, 0}},
    {160, {140, 0, 120}},
}};
} // namespace

int KlasaPredkosci(int kmh) {
    return std::clamp(kmh / SzerokoscKlasy, 0, KlasPredkosci - 1);
}

Kolor KolorPredkosci(double kmh) {
    // Negated so that NaN also takes the first colour.
    if (!(kmh > Skala.front().Predkosc))
        return Skala.front().K;
    for (std::size_t i = 1; i < Skala.size(); ++i) {
        if (kmh > Skala[i].Predkosc)
            continue;
        const Przystanek& a = Skala[i - 1];
        const Przystanek& b = Skala[i];
        // At 40 km/h, between the stops 30 and 50, u is 0.5 and the colour {0, 165, 145}.
        const double u = (kmh - a.Predkosc) / (b.Predkosc - a.Predkosc);
        const auto m = [u](std::uint8_t p, std::uint8_t q) {
            return static_cast<std::uint8_t>(std::lround(p + (q - p) * u));
        };
        return {m(a.K.R, b.K.R), m(a.K.G, b.K.G), m(a.K.B, b.K.B)};
    }
    return Skala.back().K;
}

Kolor KolorKlasy(int klasa) {
    klasa = std::clamp(klasa, 0, KlasPredkosci - 1);
    // The last class is open upwards and takes 160 km/h, the last stop.
    return KolorPredkosci(klasa * SzerokoscKlasy + (klasa == KlasPredkosci - 1 ? 10 : 5));
}

} // namespace trasograf
