#include "analysis/Mercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace trasograf {

namespace {
constexpr double Pi = std::numbers::pi;

bool Cyfra(char c) {
    return c >= '0' && c <= '9';
}

// Degrees of DDMM.mmmm or DDDMM.mmmm followed by one of two letters; empty otherwise.
std::optional<double> Stopnie(std::string_view t, char dodatnia, char ujemna, int granica) {
    const std::size_t cyfrStopni = t.size() == 10 ? 2 : t.size() == 11 ? 3 : 0;
    if (cyfrStopni == 0 || t[cyfrStopni + 2] != '.')
        return std::nullopt;
    int stopnie = 0;
    for (std::size_t i = 0; i < cyfrStopni; ++i) {
        if (!Cyfra(t[i]))
            return std::nullopt;
        stopnie = stopnie * 10 + (t[i] - '0');
    }
    int minuty = 0; // in 1/10000 of a minute
    for (std::size_t i = cyfrStopni; i < cyfrStopni + 7; ++i) {
        if (i == cyfrStopni + 2)
            continue;
        if (!Cyfra(t[i]))
            return std::nullopt;
        minuty = minuty * 10 + (t[i] - '0');
    }
    const char litera = t[cyfrStopni + 7];
    if (minuty >= 600000 || (litera != dodatnia && litera != ujemna))
        return std::nullopt;
    const double w = stopnie + minuty / 600000.0;
    if (w > granica)
        return std::nullopt;
    return litera == ujemna ? -w : w;
}
} // namespace

double XSwiata(double dlugosc) {
    return (dlugosc + 180.0) / 360.0;
}

double YSwiata(double szerokosc) {
    const double fi = std::clamp(szerokosc, -GranicaMercatora, GranicaMercatora) * (Pi / 180.0);
    return (1.0 - std::log(std::tan(Pi / 4 + fi / 2)) / Pi) / 2.0;
}

PunktSwiata Rzutuj(double szerokosc, double dlugosc) {
    return {XSwiata(dlugosc), YSwiata(szerokosc)};
}

Polozenie Odwzoruj(const PunktSwiata& p) {
    const double y = Pi * (1.0 - 2.0 * p.Y);
    return {std::atan(std::sinh(y)) * (180.0 / Pi), p.X * 360.0 - 180.0};
}

double MetrowNaJednostke(double szerokosc) {
    return ObwodRownika *
           std::cos(std::clamp(szerokosc, -GranicaMercatora, GranicaMercatora) * (Pi / 180.0));
}

std::optional<double> SzerokoscMapy(std::string_view tekst) {
    return Stopnie(tekst, 'N', 'S', 90);
}

std::optional<double> DlugoscMapy(std::string_view tekst) {
    return Stopnie(tekst, 'E', 'W', 180);
}

std::optional<Polozenie> PolozeniePozycji(const TPozycja& p) {
    const auto szer = SzerokoscMapy(p.Szerokosc.Widok());
    if (!szer)
        return std::nullopt;
    const auto dl = DlugoscMapy(p.Dlugosc.Widok());
    if (!dl)
        return std::nullopt;
    return Polozenie{*szer, *dl};
}

} // namespace trasograf
