#pragma once
// Routes that drive somewhere: positions written as the recorder writes them, one record every
// ten seconds, for the map's and the chart's tests and benchmarks.

#include "route/DataCzas.h"
#include "route/PlikRekordow.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace trasograf::testy {

// DDMM.mmmmH of signed degrees.
inline std::string TekstWspolrzednej(double stopnie, char dodatnia, char ujemna) {
    const double a = std::fabs(stopnie);
    long minuty = std::lround(a * 600000); // 1/10000 of a minute
    char bufor[24];
    std::snprintf(bufor, sizeof bufor, "%02ld%02ld.%04ld%c", minuty / 600000, minuty / 10000 % 60,
                  minuty % 10000, stopnie < 0 ? ujemna : dodatnia);
    return bufor;
}

struct PunktJazdy {
    double Szerokosc = 52.2, Dlugosc = 21.0;
    int Predkosc = 50;
    bool Wlaczenie = false;
    double Chwila = 0; // date-time value, days since 30 December 1899
};

inline TPozycja PozycjaJazdy(const PunktJazdy& p) {
    TPozycja r;
    const RozbitaData d = DekodujDate(p.Chwila);
    const RozbityCzas c = DekodujCzas(p.Chwila + 0.5 / 86400);
    char bufor[32];
    std::snprintf(bufor, sizeof bufor, "%02d/%02d/%02d", d.Dzien, d.Miesiac, d.Rok % 100);
    r.Data.Ustaw(bufor);
    std::snprintf(bufor, sizeof bufor, "%02d:%02d:%02d", c.Godzina, c.Minuta, c.Sekunda);
    r.Godzina.Ustaw(bufor);
    r.Szerokosc.Ustaw(TekstWspolrzednej(p.Szerokosc, 'N', 'S'));
    r.Dlugosc.Ustaw(TekstWspolrzednej(p.Dlugosc, 'E', 'W'));
    r.Predkosc.Ustaw(std::to_string(p.Predkosc));
    r.Wlaczenie = p.Wlaczenie ? 1 : 0;
    return r;
}

// Record i of a drive east from 52.2 N 21.0 E, 10 s apart from 1 May 2024 08:00, speeds
// climbing 0 to 150 km/h and back, switched on every `wlaczenia` records.
inline PunktJazdy Jazda(std::int64_t i, std::int64_t wlaczenia = 1000) {
    PunktJazdy p;
    const double t = static_cast<double>(i);
    p.Szerokosc = 52.2 + 0.0004 * std::sin(t / 50.0) + 0.00002 * t;
    p.Dlugosc = 21.0 + 0.0008 * t;
    p.Predkosc = static_cast<int>(i % 300 < 150 ? i % 300 : 300 - i % 300);
    p.Wlaczenie = i % wlaczenia == 0;
    p.Chwila = *KodujDate(2024, 5, 1) + 8.0 / 24 + t * 10.0 / 86400;
    return p;
}

// Writes n records made by `punkt`; IO_OK or the first failure's code.
inline KodIO ZapiszJazde(const std::string& sciezka, std::int64_t n,
                         const std::function<PunktJazdy(std::int64_t)>& punkt) {
    PlikRekordow plik;
    if (const KodIO kod = plik.Utworz(sciezka); kod != IO_OK)
        return kod;
    for (std::int64_t i = 0; i < n; ++i)
        if (const KodIO kod = plik.Zapisz(PozycjaJazdy(punkt(i))); kod != IO_OK)
            return kod;
    return plik.Zamknij();
}

inline KodIO ZapiszPozycje(const std::string& sciezka, const std::vector<TPozycja>& pozycje) {
    PlikRekordow plik;
    if (const KodIO kod = plik.Utworz(sciezka); kod != IO_OK)
        return kod;
    for (const TPozycja& p : pozycje)
        if (const KodIO kod = plik.Zapisz(p); kod != IO_OK)
            return kod;
    return plik.Zamknij();
}

} // namespace trasograf::testy
