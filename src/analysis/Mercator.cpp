/*
 * Turns the coordinate texts of records into exact integer units, into degrees, and into world
 * coordinates of the Mercator square and back. Both text parsers go through Jednostki, which works
 * in whole units, and the degree functions only divide its result, so one set of format checks
 * serves both forms. The table object, filled once in its constructor, gives the fixed-point y
 * from those units without a logarithm for each call.
 */
#include "analysis/Mercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace trasograf {

namespace {
constexpr double Pi = std::numbers::pi;

// A character below '0' wraps to a large value: '.' minus '0' is -2, which becomes 254. One test
// against 10 therefore catches wrong characters on both sides of the digits.
unsigned Cyfra(char c) {
    return static_cast<unsigned char>(c - '0');
}

// Units of DDMM.mmmm or DDDMM.mmmm followed by one of two letters; empty otherwise. Every
// record of a route passes here twice: the digits are tested and summed without branches.
template <std::size_t CyfrStopni>
std::optional<std::int64_t> Jednostki(const char* t, char dodatnia, char ujemna, int granica) {
    unsigned stopnie = 0, zle = 0;
    for (std::size_t i = 0; i < CyfrStopni; ++i) {
        const unsigned c = Cyfra(t[i]);
        zle |= c >= 10;
        stopnie = stopnie * 10 + c;
    }
    const char* m = t + CyfrStopni;
    // m[2] is left out here because it has to be the decimal point, which is tested below.
    const unsigned m0 = Cyfra(m[0]), m1 = Cyfra(m[1]), f0 = Cyfra(m[3]), f1 = Cyfra(m[4]),
                   f2 = Cyfra(m[5]), f3 = Cyfra(m[6]);
    zle |=
        (m0 >= 10) | (m1 >= 10) | (f0 >= 10) | (f1 >= 10) | (f2 >= 10) | (f3 >= 10) | (m[2] != '.');
    const unsigned minuty = m0 * 10 + m1;
    const char litera = m[7];
    // The sums above may hold nonsense after a bad character; they are unsigned, so that does no
    // harm, and this test drops them before they are used.
    if (zle || minuty >= 60 || (litera != dodatnia && litera != ujemna))
        return std::nullopt;
    // 5213.4500N gives 52 x 600,000 + 13 x 10,000 + 4,500 = 31,334,500.
    const std::int64_t u = std::int64_t{stopnie} * JednostekStopnia + minuty * 10000 + f0 * 1000 +
                           f1 * 100 + f2 * 10 + f3;
    // The limit itself passes: with 90 degrees, 9000.0000N is taken and 9000.0001N refused.
    if (u > std::int64_t{granica} * JednostekStopnia)
        return std::nullopt;
    return litera == ujemna ? -u : u;
}

// The length alone picks the number of degree digits, and it also keeps the fixed reads up to m[7]
// inside the text.
std::optional<std::int64_t> Jednostki(std::string_view t, char dodatnia, char ujemna, int granica) {
    if (t.size() == 10)
        return Jednostki<2>(t.data(), dodatnia, ujemna, granica);
    if (t.size() == 11)
        return Jednostki<3>(t.data(), dodatnia, ujemna, granica);
    return std::nullopt;
}

double YRadiany(double fi) {
    return std::log(std::tan(Pi / 4 + fi / 2));
}
} // namespace

double XSwiata(double dlugosc) {
    return (dlugosc + 180.0) / 360.0;
}

// Without the clamp the tangent would run off towards infinity or zero at the poles; at the
// clamped limits the result lies at the edges of the square, 0 in the north and 1 in the south.
double YSwiata(double szerokosc) {
    const double fi = std::clamp(szerokosc, -GranicaMercatora, GranicaMercatora) * (Pi / 180.0);
    return (1.0 - std::log(std::tan(Pi / 4 + fi / 2)) / Pi) / 2.0;
}

PunktSwiata Rzutuj(double szerokosc, double dlugosc) {
    return {XSwiata(dlugosc), YSwiata(szerokosc)};
}

// The inverse of Rzutuj: Y = 0.5 gives y = 0 and so the equator, X = 0.5 gives longitude 0.
// Latitudes that were clamped do not come back.
Polozenie Odwzoruj(const PunktSwiata& p) {
    const double y = Pi * (1.0 - 2.0 * p.Y);
    return {std::atan(std::sinh(y)) * (180.0 / Pi), p.X * 360.0 - 180.0};
}

double MetrowNaJednostke(double szerokosc) {
    return ObwodRownika *
           std::cos(std::clamp(szerokosc, -GranicaMercatora, GranicaMercatora) * (Pi / 180.0));
}

std::optional<std::int64_t> JednostkiSzerokosci(std::string_view tekst) {
    return Jednostki(tekst, 'N', 'S', 90);
}

std::optional<std::int64_t> JednostkiDlugosci(std::string_view tekst) {
    return Jednostki(tekst, 'E', 'W', 180);
}

std::optional<double> SzerokoscMapy(std::string_view tekst) {
    const auto u = JednostkiSzerokosci(tekst);
    if (!u)
        return std::nullopt;
    return static_cast<double>(*u) / JednostekStopnia;
}

std::optional<double> DlugoscMapy(std::string_view tekst) {
    const auto u = JednostkiDlugosci(tekst);
    if (!u)
        return std::nullopt;
    return static_cast<double>(*u) / JednostekStopnia;
}

// The limit is 51,030,677 units, so its whole minute is 5103. The table has two entries more than
// that number, indexes 0 to 5104, because YStale also reads the entry after the minute it is in.
TablicaMercatora::TablicaMercatora()
    : granica_(static_cast<std::int64_t>(GranicaMercatora * JednostekStopnia)) {
    const std::size_t minut = static_cast<std::size_t>(granica_ / 10000) + 2;
    y_.resize(minut);
    nachylenie_.resize(minut);
    const double minuta = Pi / (180 * 60);
    for (std::size_t i = 0; i < minut; ++i) {
        const double fi = static_cast<double>(i) * minuta;
        y_[i] = YRadiany(fi);
        nachylenie_[i] = minuta / std::cos(fi); // dy/dfi = sec(fi), per minute
    }
}

// Only northern latitudes are tabulated; the curve is odd about the equator, so the south uses the
// same entry with y negated. For 31,334,500 units i is 3133 and t is 0.45.
std::uint32_t TablicaMercatora::YStale(std::int64_t jednostki) const {
    const bool poludnie = jednostki < 0;
    std::int64_t u = poludnie ? -jednostki : jednostki;
    if (u > granica_)
        u = granica_;
    const auto i = static_cast<std::size_t>(u / 10000);
    const double t = static_cast<double>(u % 10000) / 10000;
    const double t2 = t * t, t3 = t2 * t;
    // At t = 0 the weights leave just y_[i], and at t = 1 they would leave just y_[i + 1], so
    // neighbouring pieces meet without a step. The slopes are per minute because t runs over one
    // minute.
    const double y = (2 * t3 - 3 * t2 + 1) * y_[i] + (t3 - 2 * t2 + t) * nachylenie_[i] +
                     (-2 * t3 + 3 * t2) * y_[i + 1] + (t3 - t2) * nachylenie_[i + 1];
    return DoStalej((1.0 - (poludnie ? -y : y) / Pi) / 2.0);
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
