/*
 * Keeps the visible span of a time axis inside a whole span, and turns spans and moments into
 * Polish labels. Pelna must set the whole span first, as zooming, shifting and showing all clamp
 * against it. Powieksz and the one-moment Pokaz finish through Przesun, which puts the ends back
 * in bounds. PodzialkaCzasu works on its own from the span passed to it, picking the finest round
 * step that leaves its labels far enough apart.
 */
#include "app/obliczenia/OsCzasu.h"

#include "route/DataCzas.h"
#include "route/Konwersje.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace trasograf {

namespace {
constexpr std::int64_t Minuta = 60, Godzina = 3600, Doba = 86400;

constexpr std::array<const char*, 12> Miesiace = {"sty", "lut", "mar", "kwi", "maj", "cze",
                                                  "lip", "sie", "wrz", "paź", "lis", "gru"};
constexpr std::array<const char*, 7> DniTygodnia = {"pon", "wt", "śr", "czw", "pt", "sob", "niedz"};

RozbitaData Data(std::int64_t t) {
    return DekodujDate(static_cast<double>(DzielenieWDol(t, Doba)));
}

// The month must be a valid one, as the result of KodujDate is dereferenced unchecked.
std::int64_t Poczatek(int rok, int miesiac) {
    return static_cast<std::int64_t>(*KodujDate(rok, miesiac, 1)) * Doba;
}

std::string TekstDnia(std::int64_t t) {
    const RozbitaData d = Data(t);
    const int dzien = DzienTygodnia(static_cast<double>(DzielenieWDol(t, Doba)));
    return std::string(DniTygodnia[static_cast<std::size_t>(dzien - 1)]) + " " +
           std::to_string(d.Dzien) + " " + Miesiace[static_cast<std::size_t>(d.Miesiac - 1)];
}
} // namespace

void OsCzasu::Pelna(std::int64_t od, std::int64_t doCzasu) {
    // A shorter view is widened around its middle: [100, 110) has the middle 105 and becomes [75,
    // 135).
    if (doCzasu - od < Minuta) {
        const std::int64_t srodek = od + (doCzasu - od) / 2;
        od = srodek - Minuta / 2;
        doCzasu = od + Minuta;
    }
    PelneOd = Od = od;
    PelneDo = Do = doCzasu;
}

// The share of the span lying before t is kept: one step in on [0, 3600) with t = 900 halves the
// length to 1800, keeps a quarter of it before t, and gives [450, 2250).
void OsCzasu::Powieksz(double kroki, std::int64_t t) {
    const double skala = std::exp2(-kroki);
    const double pelna = static_cast<double>(PelneDo - PelneOd);
    // The upper bound is never below a minute, since std::clamp needs ordered bounds.
    const double dlugosc = std::clamp(static_cast<double>(Do - Od) * skala,
                                      static_cast<double>(Minuta), std::max(pelna, 60.0));
    const double udzial =
        Do > Od ? std::clamp(static_cast<double>(t - Od) / static_cast<double>(Do - Od), 0.0, 1.0)
                : 0.5;
    const auto od =
        static_cast<std::int64_t>(std::llround(static_cast<double>(t) - udzial * dlugosc));
    const auto n = static_cast<std::int64_t>(std::llround(dlugosc));
    Od = od;
    Do = od + n;
    Przesun(0);
}

void OsCzasu::Przesun(std::int64_t dt) {
    const std::int64_t n = Do - Od;
    Od += dt;
    // The right end is checked first, so a span longer than the whole one ends up starting at
    // PelneOd.
    if (Od + n > PelneDo)
        Od = PelneDo - n;
    if (Od < PelneOd)
        Od = PelneOd;
    Do = Od + n;
}

void OsCzasu::Pokaz(std::int64_t t) {
    if (t >= Od && t < Do)
        return;
    Przesun(t - (Od + (Do - Od) / 2));
}

void OsCzasu::Pokaz(std::int64_t od, std::int64_t doCzasu) {
    od = std::max(od, PelneOd);
    doCzasu = std::min(doCzasu, PelneDo);
    if (doCzasu - od < Minuta) {
        // Widened round the middle, then held at least a minute before the end: in a whole span
        // [0, 1000), [990, 1000) becomes [940, 1000).
        od = std::max(PelneOd, std::min(od + (doCzasu - od) / 2 - Minuta / 2, PelneDo - Minuta));
        doCzasu = std::min(PelneDo, od + Minuta);
    }
    Od = od;
    Do = doCzasu;
}

std::vector<ZnacznikCzasu> PodzialkaCzasu(std::int64_t od, std::int64_t doCzasu, int szerokosc,
                                          int odstep) {
    std::vector<ZnacznikCzasu> znaczniki;
    if (doCzasu <= od || szerokosc <= 0)
        return znaczniki;
    const double naPiksel = static_cast<double>(doCzasu - od) / szerokosc;
    // The fewest seconds between labels: a day over 960 pixels is 90 s a pixel, so 90 pixels need
    // 8100 s and the 3-hour step is taken.
    const double najmniej = naPiksel * odstep;
    // Steps within a day, then whole days, months and years.
    static constexpr std::array<std::int64_t, 17> sekundy = {
        1,       2,           5,           10,          15,          30,
        Minuta,  2 * Minuta,  5 * Minuta,  10 * Minuta, 15 * Minuta, 30 * Minuta,
        Godzina, 2 * Godzina, 3 * Godzina, 6 * Godzina, 12 * Godzina};
    for (std::int64_t k : sekundy) {
        if (k < najmniej)
            continue;
        // The first multiple of k not before od; the - 1 keeps od itself when it is one.
        for (std::int64_t t = (DzielenieWDol(od - 1, k) + 1) * k; t < doCzasu; t += k) {
            const bool dzien = t % Doba == 0;
            char bufor[16];
            // Keeps the time of day within 0 to 86399 for times before the epoch too, where %
            // gives a negative remainder.
            const std::int64_t s = ((t % Doba) + Doba) % Doba;
            if (k < Minuta)
                std::snprintf(bufor, sizeof bufor, "%02d:%02d:%02d", int(s / Godzina),
                              int(s / Minuta % 60), int(s % 60));
            else
                std::snprintf(bufor, sizeof bufor, "%02d:%02d", int(s / Godzina),
                              int(s / Minuta % 60));
            znaczniki.push_back({t, dzien ? TekstDnia(t) : std::string(bufor), dzien});
        }
        return znaczniki;
    }
    for (std::int64_t dni : {1, 2, 7}) {
        if (dni * Doba < najmniej)
            continue;
        // Weeks start on Mondays (30 December 1899 was a Saturday).
        const std::int64_t przesuniecie = dni == 7 ? 2 * Doba : 0;
        const std::int64_t k = dni * Doba;
        for (std::int64_t t = (DzielenieWDol(od - przesuniecie - 1, k) + 1) * k + przesuniecie;
             t < doCzasu; t += k)
            znaczniki.push_back({t, TekstDnia(t), true});
        return znaczniki;
    }
    const RozbitaData d0 = Data(od);
    for (int miesiecy : {1, 3, 6, 12, 24, 60, 120, 600}) {
        // The 600-month step is taken even when it is too short, so this loop returns.
        if (miesiecy * 30.4 * Doba < najmniej && miesiecy != 600)
            continue;
        // Aligned down, so that labels stay on the same dates as the span moves: May in quarters
        // starts from April, 2002 in decades from 2000.
        int rok = d0.Rok, miesiac = 1;
        if (miesiecy < 12)
            miesiac = (d0.Miesiac - 1) / miesiecy * miesiecy + 1;
        else
            rok = rok / (miesiecy / 12) * (miesiecy / 12);
        for (int i = 0; i < 10000; ++i) {
            if (rok > 9999)
                break;
            const std::int64_t t = Poczatek(rok, miesiac);
            if (t >= doCzasu)
                break;
            if (t >= od)
                znaczniki.push_back(
                    {t,
                     miesiecy < 12 ? std::string(Miesiace[static_cast<std::size_t>(miesiac - 1)]) +
                                         " " + std::to_string(rok)
                                   : std::to_string(rok),
                     true});
            miesiac += miesiecy;
            while (miesiac > 12) {
                miesiac -= 12;
                ++rok;
            }
        }
        return znaczniki;
    }
    return znaczniki;
}

int SzczytPredkosci(int maks) {
    // A highest speed that lies on a step gets the next one: 119 gives 120, but 120 gives 140.
    return std::max(60, (maks / 20 + 1) * 20);
}

std::string TekstChwili(std::int64_t t) {
    const double dni = static_cast<double>(DzielenieWDol(t, Doba));
    const std::int64_t s = t - DzielenieWDol(t, Doba) * Doba;
    char bufor[16];
    std::snprintf(bufor, sizeof bufor, "%02d:%02d:%02d", int(s / Godzina), int(s / Minuta % 60),
                  int(s % 60));
    return DataTekst(dni) + " " + bufor;
}

} // namespace trasograf
