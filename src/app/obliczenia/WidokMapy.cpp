/*
 * Converts between window pixels and a square world whose coordinates run from 0 to 1, and derives
 * from that the scale bar, the graticule and the tile list. The state is the centre, the zoom and
 * the window's size; the conversions pass through Skala, so they follow the current Zoom. The
 * methods that move or zoom the view end in Ogranicz after changing it, while the free functions
 * only read it.
 */
#include "app/obliczenia/WidokMapy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace trasograf {

double WidokMapy::Skala() const {
    return 256.0 * std::exp2(Zoom);
}

PunktSwiata WidokMapy::ZEkranu(double px, double py) const {
    return {SrodekX + (px - Szerokosc / 2.0) / Skala(), SrodekY + (py - Wysokosc / 2.0) / Skala()};
}

ObszarSwiata WidokMapy::Obszar() const {
    const PunktSwiata a = ZEkranu(0, 0), b = ZEkranu(Szerokosc, Wysokosc);
    return {DoStalej(a.X), DoStalej(a.Y), DoStalej(b.X), DoStalej(b.Y)};
}

int WidokMapy::Poziom() const {
    return std::clamp(static_cast<int>(std::lround(Zoom)), NajmniejszePowiekszenie,
                      NajwiekszePowiekszenie);
}

// The world point under the pointer is read before Zoom changes; the centre is then solved from it
// at the new scale, which keeps it under the pointer unless Ogranicz moves the centre.
void WidokMapy::Powieksz(double kroki, double px, double py) {
    const PunktSwiata pod = ZEkranu(px, py);
    Zoom =
        std::clamp(Zoom + kroki, double{NajmniejszePowiekszenie}, double{NajwiekszePowiekszenie});
    SrodekX = pod.X - (px - Szerokosc / 2.0) / Skala();
    SrodekY = pod.Y - (py - Wysokosc / 2.0) / Skala();
    Ogranicz();
}

void WidokMapy::Przesun(double dx, double dy) {
    SrodekX -= dx / Skala();
    SrodekY -= dy / Skala();
    Ogranicz();
}

void WidokMapy::Dopasuj(const ObszarSwiata& obszar, int margines) {
    if (obszar.Pusty())
        return;
    const double x0 = ZeStalej(obszar.X0), x1 = ZeStalej(obszar.X1);
    const double y0 = ZeStalej(obszar.Y0), y1 = ZeStalej(obszar.Y1);
    SrodekX = (x0 + x1) / 2;
    SrodekY = (y0 + y1) / 2;
    // At least one pixel, so that margins wider than the window do not give log2 a value of zero
    // or less.
    const double w = std::max(1.0, double(Szerokosc - 2 * margines));
    const double h = std::max(1.0, double(Wysokosc - 2 * margines));
    // The zoom at which the width just fits: 1024 free pixels for a hundredth of the world give
    // log2(400), about 8.6. An area with no width leaves the choice to the height and the cap.
    const double zx = x1 > x0 ? std::log2(w / ((x1 - x0) * 256)) : NajblizszyZoomDopasowania;
    const double zy = y1 > y0 ? std::log2(h / ((y1 - y0) * 256)) : NajblizszyZoomDopasowania;
    Zoom = std::clamp(std::min({zx, zy, NajblizszyZoomDopasowania}),
                      double{NajmniejszePowiekszenie}, double{NajwiekszePowiekszenie});
    Ogranicz();
}

void WidokMapy::Ogranicz() {
    Zoom = std::clamp(Zoom, double{NajmniejszePowiekszenie}, double{NajwiekszePowiekszenie});
    // Only the centre is held in the world, so the window may show space beyond its edges.
    SrodekX = std::clamp(SrodekX, 0.0, 1.0);
    SrodekY = std::clamp(SrodekY, 0.0, 1.0);
}

namespace {
// The largest of 1, 2, 5 times a power of ten not above x (x > 0).
double OkraglaWDol(double x) {
    const double potega = std::pow(10.0, std::floor(std::log10(x)));
    // Tried from the largest down: 350 has the power 100, 500 is too much, so 200 is returned.
    for (double m : {5.0, 2.0, 1.0})
        if (m * potega <= x)
            return m * potega;
    // Reached only when rounding in log10 or pow leaves the power itself above x.
    return potega;
}

std::string Liczba(double x) {
    char bufor[32];
    std::snprintf(bufor, sizeof bufor, "%.6g", x);
    return bufor;
}
} // namespace

Podzialka PodzialkaMapy(const WidokMapy& w, double najwiecej) {
    const double szerokosc = Odwzoruj({w.SrodekX, w.SrodekY}).Szerokosc;
    const double metrowNaPiksel = MetrowNaJednostke(szerokosc) / w.Skala();
    Podzialka p;
    p.Metry = OkraglaWDol(metrowNaPiksel * najwiecej);
    p.Piksele = p.Metry / metrowNaPiksel;
    p.Tekst = p.Metry < 1000 ? Liczba(p.Metry) + " m" : Liczba(p.Metry / 1000) + " km";
    return p;
}

std::vector<LiniaSiatki> SiatkaMapy(const WidokMapy& w, double odstep) {
    static constexpr double kroki[] = {45,    30,    20,     10,     5,     2,    1,
                                       0.5,   0.2,   0.1,    0.05,   0.02,  0.01, 0.005,
                                       0.002, 0.001, 0.0005, 0.0002, 0.0001};
    // A degree of longitude keeps its width everywhere: the step follows from it.
    const double pikseliNaStopien = w.Skala() / 360.0;
    double krok = kroki[0];
    // The steps shrink, so the last one still wide enough stays: with 1024 pixels for 360°, 30° is
    // about 85 pixels, so a wanted 90 leaves 45°.
    for (double k : kroki)
        if (k * pikseliNaStopien >= odstep)
            krok = k;
    const Polozenie lg = Odwzoruj(w.ZEkranu(0, 0));
    const Polozenie pd = Odwzoruj(w.ZEkranu(w.Szerokosc, w.Wysokosc));
    const auto Etykieta = [](double st, char dodatnia, char ujemna) {
        // Repeated adding of krok may miss zero by a hair; such a value counts as zero and gets no
        // letter.
        const double a = std::fabs(st) < 1e-9 ? 0 : st;
        return Liczba(std::fabs(std::round(a * 1e4) / 1e4)) + "°" +
               (a == 0 ? "" : std::string(1, a > 0 ? dodatnia : ujemna));
    };
    std::vector<LiniaSiatki> linie;
    const double d0 = std::max(-180.0, lg.Dlugosc), d1 = std::min(180.0, pd.Dlugosc);
    for (double d = std::ceil(d0 / krok) * krok; d <= d1 && linie.size() < 500; d += krok)
        linie.push_back({true, w.EkranX(XSwiata(d)), Etykieta(d, 'E', 'W')});
    const double s0 = std::max(-GranicaMercatora, pd.Szerokosc);
    const double s1 = std::min(GranicaMercatora, lg.Szerokosc);
    for (double s = std::ceil(s0 / krok) * krok; s <= s1 && linie.size() < 1000; s += krok)
        linie.push_back({false, w.EkranY(YSwiata(s)), Etykieta(s, 'N', 'S')});
    return linie;
}

std::vector<KafelekWidoku> KafelkiWidoku(const WidokMapy& w) {
    const int z = w.Poziom();
    const int n = 1 << z;
    const double bok = w.Skala() / n;
    const PunktSwiata a = w.ZEkranu(0, 0), b = w.ZEkranu(w.Szerokosc, w.Wysokosc);
    const auto Zakres = [n](double v) {
        // The world's far edge, v = 1, would give n, one past the last tile.
        return std::clamp(static_cast<int>(std::floor(v * n)), 0, n - 1);
    };
    std::vector<KafelekWidoku> kafelki;
    // Needed because Zakres would clamp a window wholly outside the world onto the edge tiles.
    if (b.X <= 0 || a.X >= 1 || b.Y <= 0 || a.Y >= 1)
        return kafelki;
    for (int y = Zakres(a.Y); y <= Zakres(b.Y); ++y)
        for (int x = Zakres(a.X); x <= Zakres(b.X); ++x)
            kafelki.push_back({{z, x, y}, w.EkranX(double(x) / n), w.EkranY(double(y) / n), bok});
    const double sx = w.Szerokosc / 2.0, sy = w.Wysokosc / 2.0;
    // Squared distances are enough for the order; equally distant tiles stay row by row.
    std::stable_sort(kafelki.begin(), kafelki.end(), [&](const auto& p, const auto& q) {
        const auto d = [&](const KafelekWidoku& k) {
            const double dx = k.Lewo + k.Bok / 2 - sx, dy = k.Gora + k.Bok / 2 - sy;
            return dx * dx + dy * dy;
        };
        return d(p) < d(q);
    });
    return kafelki;
}

std::string TekstPolozenia(const Polozenie& p) {
    const auto Czesc = [](double st, char dodatnia, char ujemna) {
        // Rounded to whole seconds before splitting, so that 60 never appears: 21.0122° is 75644
        // s, or 21°00'44".
        const long sekundy = std::lround(std::fabs(st) * 3600);
        char bufor[32];
        std::snprintf(bufor, sizeof bufor, "%02ld°%02ld'%02ld\"%c", sekundy / 3600,
                      sekundy / 60 % 60, sekundy % 60, st < 0 ? ujemna : dodatnia);
        return std::string(bufor);
    };
    return Czesc(p.Szerokosc, 'N', 'S') + " " + Czesc(p.Dlugosc, 'E', 'W');
}

} // namespace trasograf
