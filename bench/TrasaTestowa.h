#pragma once
// The routes the benchmarks read: written once and kept in /tmp between runs, so that each size
// can be measured in a process of its own (the 10,000,000-record route takes 450 MB).

#include "route/DataCzas.h"
#include "route/PlikRekordow.h"
#include "route/PozycjeTestowe.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace trasograf::testy {

// The date and time fields of a record logged at date-time `chwila`.
inline void UstawChwile(TPozycja& p, double chwila) {
    const RozbitaData d = DekodujDate(chwila);
    const RozbityCzas c = DekodujCzas(chwila);
    char bufor[32];
    std::snprintf(bufor, sizeof bufor, "%02d/%02d/%02d", d.Dzien, d.Miesiac, d.Rok % 100);
    p.Data.Ustaw(bufor);
    std::snprintf(bufor, sizeof bufor, "%02d:%02d:%02d", c.Godzina, c.Minuta, c.Sekunda);
    p.Godzina.Ustaw(bufor);
}

// Writes records 0 to n-1 made by `rekord`, in order; a benchmark cannot go on without its route.
inline void ZapiszTrase(const std::string& sciezka, std::int64_t n,
                        const std::function<TPozycja(std::int64_t)>& rekord) {
    PlikRekordow plik;
    if (plik.Utworz(sciezka) != IO_OK)
        std::abort();
    for (std::int64_t i = 0; i < n; ++i)
        if (plik.Zapisz(rekord(i)) != IO_OK)
            std::abort();
    if (plik.Zamknij() != IO_OK)
        std::abort();
}

// The route /tmp/trasograf-bench-<nazwa>.trs of n records, written by `zapisz` unless a file of
// that size is left from an earlier run.
inline const std::string& TrasaWTmp(const std::string& nazwa, std::int64_t n,
                                    const std::function<void(const std::string&)>& zapisz) {
    static std::map<std::string, std::string> trasy;
    if (auto it = trasy.find(nazwa); it != trasy.end())
        return it->second;
    const std::string sciezka = "/tmp/trasograf-bench-" + nazwa + ".trs";
    std::error_code e;
    if (std::filesystem::file_size(sciezka, e) != static_cast<std::uintmax_t>(n) * RozmiarPozycji)
        zapisz(sciezka);
    return trasy.emplace(nazwa, sciezka).first->second;
}

// Record i of a route 10 s apart from 1 May 2002, driving at 0 to 220 km/h, switched on every
// 1,000 records.
inline TPozycja RekordJazdy(std::int64_t i) {
    TPozycja p;
    UstawChwile(p, *KodujDate(2002, 5, 1) + static_cast<double>(i) * 10.0 / 86400.0);
    char bufor[32];
    std::snprintf(bufor, sizeof bufor, "52%02d.%04dN", static_cast<int>(i / 10000 % 60),
                  static_cast<int>(i % 10000));
    p.Szerokosc.Ustaw(bufor);
    std::snprintf(bufor, sizeof bufor, "19%02d.%04dE", static_cast<int>(i / 7000 % 60),
                  static_cast<int>(i * 7 % 10000));
    p.Dlugosc.Ustaw(bufor);
    p.Predkosc.Ustaw(std::to_string(i * 37 % 221));
    p.Wlaczenie = i % 1000 == 0 ? 1 : 0;
    return p;
}

inline void UtworzTraseJazdy(const std::string& sciezka, std::int64_t n) {
    ZapiszTrase(sciezka, n, RekordJazdy);
}

inline constexpr std::int64_t RekordowDuzejTrasy = 10'000'000;

inline const std::string& PlikDuzejTrasy() {
    return TrasaWTmp("10M", RekordowDuzejTrasy, [](const std::string& sciezka) {
        if (UtworzPlikPozycji(sciezka, RekordowDuzejTrasy) != IO_OK)
            std::abort();
    });
}

} // namespace trasograf::testy
