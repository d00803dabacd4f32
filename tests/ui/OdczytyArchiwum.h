#pragma once
// Downloads for the archive's tests: minute records of a moving vehicle, and two joined.

#include "analysis/Rekordy.h"
#include "route/DataCzas.h"

#include <cstdio>
#include <vector>

namespace trasograf::testy {

// A download of `n` records a minute apart from `godzina`:00 of the day, moving; the hour
// may pass 23 (the days after).
inline std::vector<TPozycja> Odczyt(int rok, int miesiac, int dzien, int godzina, int n) {
    std::vector<TPozycja> r;
    for (int i = 0; i < n; ++i) {
        const int minuty = godzina * 60 + i;
        const RozbitaData d = DekodujDate(*KodujDate(rok, miesiac, dzien) + minuty / 1440);
        char data[16], czas[16], szer[16];
        std::snprintf(data, sizeof data, "%02d/%02d/%02d", d.Dzien, d.Miesiac, d.Rok % 100);
        std::snprintf(czas, sizeof czas, "%02d:%02d:00", minuty / 60 % 24, minuty % 60);
        std::snprintf(szer, sizeof szer, "52%02d.%04dN", i % 60, i % 10000);
        r.push_back(Poz(data, czas, i == 0 ? "0" : "60", i == 0, szer));
    }
    return r;
}

inline std::vector<TPozycja> Razem(std::vector<TPozycja> a, const std::vector<TPozycja>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace trasograf::testy
