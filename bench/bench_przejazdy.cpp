// Splitting a route into trips: a full recorder (65,535 records) and 10,000,000 records, each
// once with a trip every 340 records (a day of deliveries: 300 records driving, a stop of
// 40 records) and once with 8 trips whatever the length. Peak memory is reported as
// maxrss_kB; run one size per process (--benchmark_filter=/65535/ or /10000000/) to compare.

#include "PamiecSzczytowa.h"
#include "TrasaTestowa.h"
#include "analysis/Przejazdy.h"
#include "route/DataCzas.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace {

using namespace trasograf;

// n records 10 s apart; a trip every `rekordowNaPrzejazd` records: driving for all but the last
// 40 of them, which stand for 400 s (a stop longer than 5 minutes).
const std::string& Trasa(std::int64_t n, std::int64_t rekordowNaPrzejazd) {
    const std::string nazwa =
        "przejazdy-" + std::to_string(n) + "-" + std::to_string(rekordowNaPrzejazd);
    return testy::TrasaWTmp(nazwa, n, [&](const std::string& sciezka) {
        double minuty = 0;
        testy::ZapiszTrase(sciezka, n, [&](std::int64_t i) {
            TPozycja p;
            testy::UstawChwile(p, *KodujDate(2024, 5, 1) + static_cast<double>(i) * 10.0 / 86400.0);
            const std::int64_t wPrzejezdzie = i % rekordowNaPrzejazd;
            const int v =
                wPrzejezdzie >= rekordowNaPrzejazd - 40 ? 0 : 30 + static_cast<int>(i * 37 % 81);
            minuty += v * 10.0 / 3600 / 1.853;
            if (minuty >= 60)
                minuty -= 60;
            char bufor[32];
            std::snprintf(bufor, sizeof bufor, "52%07.4fN", minuty);
            p.Szerokosc.Ustaw(bufor);
            std::snprintf(bufor, sizeof bufor, "19%02d.%04dE", static_cast<int>(i / 7000 % 60),
                          static_cast<int>(i % 10000));
            p.Dlugosc.Ustaw(bufor);
            p.Predkosc.Ustaw(std::to_string(v));
            p.Wlaczenie = i == 0 ? 1 : 0;
            return p;
        });
    });
}

void Podzial(benchmark::State& stan, std::int64_t rekordowNaPrzejazd) {
    const std::int64_t n = stan.range(0);
    const std::string& plik = Trasa(n, rekordowNaPrzejazd);
    BezPostepu postep;
    std::size_t przejazdow = 0;
    for (auto _ : stan) {
        const WynikPrzejazdow w = PodzielNaPrzejazdy(plik, DomyslnyPostojMinut, nullptr, postep);
        if (!w.Otwarty || w.Rekordy != n)
            stan.SkipWithError("route not read");
        przejazdow = w.Przejazdy.size();
        benchmark::DoNotOptimize(w.Droga);
    }
    stan.SetItemsProcessed(stan.iterations() * n);
    stan.counters["trips"] = static_cast<double>(przejazdow);
    stan.counters["trips_kB"] = static_cast<double>(przejazdow * sizeof(Przejazd)) / 1024.0;
    ZglosPamiec(stan);
}

void BM_PodzialDzienDostaw(benchmark::State& stan) {
    Podzial(stan, 340);
}
void BM_PodzialOsiemPrzejazdow(benchmark::State& stan) {
    Podzial(stan, stan.range(0) / 8);
}

#define ROZMIARY ->Arg(65'535)->Arg(10'000'000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_PodzialDzienDostaw) ROZMIARY;
BENCHMARK(BM_PodzialOsiemPrzejazdow) ROZMIARY;

} // namespace

BENCHMARK_MAIN();
