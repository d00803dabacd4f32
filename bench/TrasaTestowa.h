#pragma once
// The 10,000,000-record route the benchmarks read, built once and kept in /tmp (450 MB).

#include "route/DataCzas.h"
#include "route/PlikRekordow.h"
#include "route/PozycjeTestowe.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace trasograf::testy {

// A route of n records, 10 s apart from 1 May 2002, driving at 0 to 220 km/h, switched on
// every 1,000 records.
inline void UtworzTraseJazdy(const std::string& sciezka, std::int64_t n) {
    PlikRekordow plik;
    if (plik.Utworz(sciezka) != IO_OK)
        std::abort();
    const double poczatek = *KodujDate(2002, 5, 1);
    TPozycja p;
    char bufor[32];
    for (std::int64_t i = 0; i < n; ++i) {
        const double chwila = poczatek + static_cast<double>(i) * 10.0 / 86400.0;
        const RozbitaData d = DekodujDate(chwila);
        const RozbityCzas c = DekodujCzas(chwila);
        std::snprintf(bufor, sizeof bufor, "%02d/%02d/%02d", d.Dzien, d.Miesiac, d.Rok % 100);
        p.Data.Ustaw(bufor);
        std::snprintf(bufor, sizeof bufor, "%02d:%02d:%02d", c.Godzina, c.Minuta, c.Sekunda);
        p.Godzina.Ustaw(bufor);
        std::snprintf(bufor, sizeof bufor, "52%02d.%04dN", static_cast<int>(i / 10000 % 60),
                      static_cast<int>(i % 10000));
        p.Szerokosc.Ustaw(bufor);
        std::snprintf(bufor, sizeof bufor, "19%02d.%04dE", static_cast<int>(i / 7000 % 60),
                      static_cast<int>(i * 7 % 10000));
        p.Dlugosc.Ustaw(bufor);
        p.Predkosc.Ustaw(std::to_string(i * 37 % 221));
        p.Wlaczenie = i % 1000 == 0 ? 1 : 0;
        if (plik.Zapisz(p) != IO_OK)
            std::abort();
    }
    if (plik.Zamknij() != IO_OK)
        std::abort();
}

inline constexpr std::int64_t RekordowDuzejTrasy = 10'000'000;

inline const std::string& PlikDuzejTrasy() {
    static const std::string sciezka = [] {
        const std::string p = "/tmp/trasograf-bench-10M.trs";
        std::error_code e;
        if (std::filesystem::file_size(p, e) != RekordowDuzejTrasy * RozmiarPozycji &&
            UtworzPlikPozycji(p, RekordowDuzejTrasy) != IO_OK)
            std::abort();
        return p;
    }();
    return sciezka;
}

} // namespace trasograf::testy
