#pragma once
// Positions of records on the Web Mercator square the base map tiles are cut from.

#include "route/TPozycja.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace trasograf {

// The square covers latitudes up to this value north and south.
inline constexpr double GranicaMercatora = 85.0511287798066;
// Equator length on the sphere of the tiles, in metres.
inline constexpr double ObwodRownika = 40075016.685578488;

// World coordinates: x eastwards, y southwards, each from 0 to 1 over the whole square.
struct PunktSwiata {
    double X = 0, Y = 0;
};

struct Polozenie {
    double Szerokosc = 0, Dlugosc = 0; // degrees, north and east positive
};

PunktSwiata Rzutuj(double szerokosc, double dlugosc);
double XSwiata(double dlugosc);
double YSwiata(double szerokosc);
Polozenie Odwzoruj(const PunktSwiata& p);

// Metres on the ground per world unit at a latitude (the scale grows towards the poles).
double MetrowNaJednostke(double szerokosc);

// The stored DDMM.mmmmH or DDDMM.mmmmH text as signed degrees: the hemisphere letter gives the
// sign (S and W negative). Empty for anything else: other characters, minutes of 60 or more,
// a latitude past 90 or a longitude past 180 degrees.
std::optional<double> SzerokoscMapy(std::string_view tekst);
std::optional<double> DlugoscMapy(std::string_view tekst);
std::optional<Polozenie> PolozeniePozycji(const TPozycja& p);

// The same, exactly, in the texts' own unit of 1/10000 of a minute (600,000 to a degree).
inline constexpr std::int64_t JednostekStopnia = 600'000;
std::optional<std::int64_t> JednostkiSzerokosci(std::string_view tekst);
std::optional<std::int64_t> JednostkiDlugosci(std::string_view tekst);

// World coordinates as fractions of 2^32, the form the track is kept in.
inline constexpr double JednostekStalych = 4294967296.0;
inline std::uint32_t DoStalej(double w) {
    if (!(w > 0))
        return 0;
    if (w >= 1)
        return 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(w * JednostekStalych);
}
inline double ZeStalej(std::uint32_t s) {
    return static_cast<double>(s) / JednostekStalych;
}

// x of a longitude given in units, exactly: the pass over a route converts every record.
inline std::uint32_t XStale(std::int64_t jednostki) {
    const std::int64_t od = jednostki + 180 * JednostekStopnia;
    if (od <= 0)
        return 0;
    const std::uint64_t x = (static_cast<std::uint64_t>(od) << 32) / (360 * JednostekStopnia);
    return x > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(x);
}

// y of a latitude given in units, from values and slopes kept for every whole minute (cubic
// Hermite between them, a thousandth of a pixel off at the closest zoom): a logarithm and a
// tangent for every record were a third of the pass.
class TablicaMercatora {
public:
    TablicaMercatora();
    std::uint32_t YStale(std::int64_t jednostki) const;

private:
    std::vector<double> y_, nachylenie_; // in radians of the Mercator ordinate, per minute
    std::int64_t granica_;               // GranicaMercatora in units
};

} // namespace trasograf
