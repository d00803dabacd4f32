// trasograf-cli's route commands on a full recorder's route (65,535 records), run in-process
// as the program runs them after its start-up: open the file, then the statistics, the export,
// a search or the trips, each writing its result as the command does.

#include "PamiecSzczytowa.h"
#include "TrasaTestowa.h"
#include "cli/Program.h"
#include "route/DataCzas.h"
#include "route/PlikRekordow.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

using namespace trasograf;

// Sets both the length of the route written and the items counted per pass, so the two agree.
constexpr std::int64_t Rekordow = 65535;

// The folder of the benchmark's files: the settings folder and the route, made once.
const std::filesystem::path& Katalog() {
    // The initialiser runs on the first call in a process, so each process writes the route
    // afresh. Polecenie asks for the folder ahead of its loop, which keeps that work out of the
    // timing.
    static const std::filesystem::path katalog = [] {
        const auto k = std::filesystem::temp_directory_path() / "trasograf-bench-cli";
        std::filesystem::create_directories(k / "dane");
        // Set before the first command runs; the 1 replaces a value the user's environment already
        // holds.
        setenv("XDG_DATA_HOME", (k / "dane").c_str(), 1);
        testy::UtworzTraseJazdy((k / "trasa.trs").string(), Rekordow);
        return k;
    }();
    return katalog;
}

void Polecenie(benchmark::State& stan, std::vector<std::string> argumenty) {
    const std::string trasa = (Katalog() / "trasa.trs").string();
    // TRASA must be the whole argument, while WYNIK is a prefix: WYNIKtrasa.txt loses its first
    // five letters and becomes trasa.txt in the folder. Other arguments pass unchanged.
    for (auto& a : argumenty)
        if (a == "TRASA")
            a = trasa;
        else if (a.rfind("WYNIK", 0) == 0)
            a = (Katalog() / a.substr(5)).string();
    for (auto _ : stan) {
        // New streams for each pass keep the output from piling up and limit the error text to
        // this pass.
        std::ostringstream wyjscie, bledy;
        cli::Terminal t{wyjscie, bledy, false};
        if (cli::UruchomTrasografCli(argumenty, t) != 0) {
            stan.SkipWithError(bledy.str().c_str());
            break;
        }
        benchmark::DoNotOptimize(wyjscie.str());
    }
    stan.SetItemsProcessed(stan.iterations() * Rekordow);
}

void BM_Statystyka(benchmark::State& s) {
    Polecenie(s, {"statystyka", "TRASA"});
    ZglosPamiec(s);
}
void BM_StatystykaJson(benchmark::State& s) {
    Polecenie(s, {"statystyka", "TRASA", "--json"});
    ZglosPamiec(s);
}
void BM_Eksport(benchmark::State& s) {
    Polecenie(s, {"eksport", "TRASA", "-o", "WYNIKtrasa.txt"});
    ZglosPamiec(s);
}
void BM_SzukajPredkosci(benchmark::State& s) {
    // The route's speeds are i * 37 % 221, and 37 shares no factor with 221, so 221 records in a
    // row take each speed from 0 to 220 once; 81 of them lie in 50-130.
    Polecenie(s, {"szukaj", "TRASA", "-o", "WYNIKwynik.trs", "--predkosc", "50-130"});
    ZglosPamiec(s);
}
void BM_Przejazdy(benchmark::State& s) {
    Polecenie(s, {"przejazdy", "TRASA"});
    ZglosPamiec(s);
}
void BM_PrzejazdyCsv(benchmark::State& s) {
    Polecenie(s, {"przejazdy", "TRASA", "--csv"});
    ZglosPamiec(s);
}
BENCHMARK(BM_Statystyka)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatystykaJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Eksport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SzukajPredkosci)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Przejazdy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrzejazdyCsv)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication aplikacja(argc, argv);
    // QCoreApplication adopts the environment's locale on Unix, so this has to come after it;
    // otherwise a Polish locale would make printf write 0.5 as 0,5.
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
