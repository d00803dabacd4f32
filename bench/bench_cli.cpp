// trasograf-cli's route commands on a full recorder's route (65,535 records), run in-process
// as the program runs them after its start-up: open the file, then the statistics, the export
// or a search, each writing its result as the command does.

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

constexpr std::int64_t Rekordow = 65535;

// The folder of the benchmark's files: the settings folder and the route, made once.
const std::filesystem::path& Katalog() {
    static const std::filesystem::path katalog = [] {
        const auto k = std::filesystem::temp_directory_path() / "trasograf-bench-cli";
        std::filesystem::create_directories(k / "dane");
        setenv("XDG_DATA_HOME", (k / "dane").c_str(), 1);
        // A route of 10 s steps at 0 to 220 km/h, switched on every 1,000 records.
        PlikRekordow plik;
        if (plik.Utworz((k / "trasa.trs").string()) != IO_OK)
            std::abort();
        const double poczatek = *KodujDate(2002, 5, 1);
        TPozycja p;
        char bufor[32];
        for (std::int64_t i = 0; i < Rekordow; ++i) {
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
        return k;
    }();
    return katalog;
}

void Polecenie(benchmark::State& stan, std::vector<std::string> argumenty) {
    const std::string trasa = (Katalog() / "trasa.trs").string();
    for (auto& a : argumenty)
        if (a == "TRASA")
            a = trasa;
        else if (a.rfind("WYNIK", 0) == 0)
            a = (Katalog() / a.substr(5)).string();
    for (auto _ : stan) {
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
}
void BM_StatystykaJson(benchmark::State& s) {
    Polecenie(s, {"statystyka", "TRASA", "--json"});
}
void BM_Eksport(benchmark::State& s) {
    Polecenie(s, {"eksport", "TRASA", "-o", "WYNIKtrasa.txt"});
}
void BM_SzukajPredkosci(benchmark::State& s) {
    Polecenie(s, {"szukaj", "TRASA", "-o", "WYNIKwynik.trs", "--predkosc", "50-130"});
}
BENCHMARK(BM_Statystyka)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatystykaJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Eksport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SzukajPredkosci)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication aplikacja(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
