// Throughput of the reply triggers and of the reply routing outside a download.

#include "PamiecSzczytowa.h"
#include "app/FakeOkno.h"
#include "link/KontraktRejestratora.h"
#include "link/Wyzwalacze.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace trasograf;

// Reply-like text with the three trigger strings and their broken starts mixed in.
std::string Strumien(std::size_t dlugosc) {
    const char* kawalki[] = {"00123, 16000", "\r\n", "\nOK\r", "ERROR", "6", "E", "\r", "\nO", "x"};
    std::mt19937 los(7);
    std::string s;
    while (s.size() < dlugosc)
        s += kawalki[los() % std::size(kawalki)];
    return s;
}

void BM_Wyzwalacze(benchmark::State& stan) {
    const std::string dane = Strumien(1 << 16);
    const auto kawalek = static_cast<std::size_t>(stan.range(0));
    Wyzwalacze w;
    w.Dodaj(kontrakt::KoniecLinii);
    w.Dodaj(kontrakt::OK);
    w.Dodaj(kontrakt::Error);
    std::vector<ZdarzenieOdbioru> z;
    for (auto _ : stan) {
        for (std::size_t i = 0; i < dane.size(); i += kawalek) {
            z.clear();
            w.Podaj(std::string_view(dane).substr(i, kawalek), z);
            benchmark::DoNotOptimize(z.data());
        }
    }
    stan.SetBytesProcessed(static_cast<std::int64_t>(stan.iterations() * dane.size()));
    ZglosPamiec(stan);
}
BENCHMARK(BM_Wyzwalacze)->Arg(1)->Arg(64)->Arg(4096);

// A long status line fed to the connected program, as the port hands it on.
void BM_OdbiorLinii(benchmark::State& stan) {
    const std::string linia = std::string(4096, '7') + "\r\n";
    testy::Srodowisko s("/nonexistent-trasograf-bench/");
    for (auto _ : stan) {
        s.Logika.ComPortDane(linia);
        benchmark::DoNotOptimize(s.K().Rejestrator.BuforOdpowiedzi.data());
    }
    stan.SetBytesProcessed(static_cast<std::int64_t>(stan.iterations() * linia.size()));
    ZglosPamiec(stan);
}
BENCHMARK(BM_OdbiorLinii);

} // namespace

BENCHMARK_MAIN();
