/*
 * Writes a table of points to disk as raw TPozycja records, so that search tests start from known
 * dates, times and speeds.
 */
#pragma once
// Small route files for the search tests.

#include "route/TPozycja.h"

#include <fstream>
#include <string>
#include <vector>

namespace trasograf::testy {

struct Punkt {
    const char* Data;    // dd/mm/yy
    const char* Godzina; // hh:mm:ss
    const char* Predkosc;
    bool Wlaczenie = false;
};

inline void ZapiszTrase(const std::string& sciezka, const std::vector<Punkt>& punkty) {
    std::ofstream plik(sciezka, std::ios::binary | std::ios::trunc);
    for (const Punkt& p : punkty) {
        TPozycja r;
        r.Data.Ustaw(p.Data);
        r.Godzina.Ustaw(p.Godzina);
        // Every point gets the same position; only date, time, speed and switch-on differ.
        r.Szerokosc.Ustaw("5213.4567N");
        r.Dlugosc.Ustaw("2100.1234E");
        r.Predkosc.Ustaw(p.Predkosc);
        r.Wlaczenie = p.Wlaczenie ? 1 : 0;
        // Records follow each other without header or separator, so eight points take 8 *
        // sizeof(TPozycja) bytes.
        plik.write(reinterpret_cast<const char*>(&r), sizeof r);
    }
}

// Two days of driving with two switch-ons.
inline const std::vector<Punkt>& TrasaDwuDni() {
    // The times 14:59:59 and 15:00:01 lie one second either side of 15:00, for tests of an hour
    // limit.
    static const std::vector<Punkt> trasa = {
        {"01/05/24", "07:30:00", "0", true}, {"01/05/24", "08:00:00", "40"},
        {"01/05/24", "12:00:00", "90"},      {"01/05/24", "16:00:00", "30"},
        {"02/05/24", "09:00:00", "0", true}, {"02/05/24", "14:59:59", "120"},
        {"02/05/24", "15:00:01", "60"},      {"03/05/24", "10:00:00", "50"},
    };
    return trasa;
}

} // namespace trasograf::testy
