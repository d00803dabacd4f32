// One paging step of the route table (open the view file, seek, read and format 51 rows,
// close) at the top and deep inside a 10,000,000-record route, and the memory the table
// holds while the user jumps around such a route.

#include "PamiecSzczytowa.h"
#include "app/FakeOkno.h"
#include "app/WidokTrasy.h"
#include "route/PozycjeTestowe.h"

#include "TrasaTestowa.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <unistd.h>
#include <unordered_map>

namespace {

using namespace trasograf;

constexpr std::int64_t RekordowTrasy = testy::RekordowDuzejTrasy;

const std::string& PlikTrasy() {
    return testy::PlikDuzejTrasy();
}

// The table as a view keeps it: the row count, the top row and only the rows filled so far.
class OknoTabeli : public testy::FakeOkno {
public:
    std::unordered_map<std::int64_t, std::array<std::string, KolumnyTabeli>> Wypelnione;

    void UstawLiczbeWierszy(std::int64_t w) override {
        Wiersze = w;
        std::erase_if(Wypelnione, [w](const auto& r) { return r.first >= w && r.first > 0; });
    }
    void UstawKomorke(std::int64_t w, int k, const std::string& t) override {
        Wypelnione[w][static_cast<std::size_t>(k)] = t;
    }
    std::string Komorka(std::int64_t w, int k) const override {
        const auto it = Wypelnione.find(w);
        return it == Wypelnione.end() ? "" : it->second[static_cast<std::size_t>(k)];
    }
};

struct Tabela {
    OknoTabeli Okno;
    std::array<testy::FakeTimer, 5> Timery;
    testy::FakePort Port;
    testy::FakePlikUstawien Ini;
    testy::FakeZegar Zegar;
    Kontekst K{Okno,  Zegary{Timery[0], Timery[1], Timery[2], Timery[3], Timery[4]},
               Port,  Ini,
               Zegar, {},
               {},    {},
               {}};
    WidokTrasy Widok{K};

    explicit Tabela(const std::string& plik, std::int64_t ilosc) {
        K.Trasa.PlikDanych = plik;
        K.Trasa.IloscPozycji = static_cast<std::int32_t>(ilosc);
        Widok.UstawNaglowek();
        Widok.CzyscTabele();
        if (!Widok.PokazPierwszaStrone())
            std::abort();
        K.Trasa.Doczytywanie = true;
    }
    void Przewin(std::int64_t gora) {
        Okno.UstawGornyWiersz(gora);
        Widok.TrasaStrGridTopLeftChanged();
    }
};

void BM_KrokStronicowania(benchmark::State& stan) {
    Tabela t(PlikTrasy(), RekordowTrasy);
    const std::int64_t gora = stan.range(0);
    for (auto _ : stan)
        t.Przewin(gora);
    if (!t.Okno.Komunikaty.empty() || t.Okno.Komorka(gora + WierszeStrony, 0).empty())
        stan.SkipWithError("paging step failed");
    ZglosPamiec(stan);
}

// A jump whose pages the system has not cached: the disk read is part of the step.
void BM_SkokBezPamieciPodrecznej(benchmark::State& stan) {
    Tabela t(PlikTrasy(), RekordowTrasy);
    const int fd = ::open(PlikTrasy().c_str(), O_RDONLY);
    std::mt19937 los(7);
    for (auto _ : stan) {
        stan.PauseTiming();
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        const auto gora = static_cast<std::int64_t>(los() % (RekordowTrasy - 100)) + 1;
        stan.ResumeTiming();
        t.Przewin(gora);
    }
    ::close(fd);
    ZglosPamiec(stan);
}

void BM_PierwszaStrona(benchmark::State& stan) {
    Tabela t(PlikTrasy(), RekordowTrasy);
    for (auto _ : stan) {
        t.Widok.CzyscTabele();
        benchmark::DoNotOptimize(t.Widok.PokazPierwszaStrone());
    }
    ZglosPamiec(stan);
}

// Peak memory before and after showing a route and jumping to `skokow` random rows.
void PamiecTabeli(const char* nazwa, const std::string& plik, std::int64_t ilosc, int skokow) {
    const long przed = PamiecSzczytowaKB();
    Tabela t(plik, ilosc);
    std::mt19937 los(1);
    for (int i = 0; i < skokow; ++i)
        t.Przewin(static_cast<std::int64_t>(los() % static_cast<unsigned>(ilosc)) + 1);
    const long po = PamiecSzczytowaKB();
    std::printf("%-28s rows in table %9lld, filled %6zu, ru_maxrss %ld kB -> %ld kB (+%ld kB)\n",
                nazwa, static_cast<long long>(t.Okno.LiczbaWierszy()), t.Okno.Wypelnione.size(),
                przed, po, po - przed);
}

} // namespace

BENCHMARK(BM_KrokStronicowania)
    ->Arg(1)
    ->Arg(5'000'000)
    ->Arg(9'999'900)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkokBezPamieciPodrecznej)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_PierwszaStrona)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    const std::string duza = PlikTrasy();
    const std::string mala = "/tmp/trasograf-bench-10k.trs";
    if (testy::UtworzPlikPozycji(mala, 10'000) != IO_OK)
        return 1;
    std::printf("Peak memory while a table shows the first page and then jumps to random rows:\n");
    PamiecTabeli("10,000 records, 20 jumps", mala, 10'000, 20);
    PamiecTabeli("10,000,000 records, 20 jumps", duza, RekordowTrasy, 20);
    PamiecTabeli("10,000,000 records, 2000 jumps", duza, RekordowTrasy, 2000);
    std::remove(mala.c_str());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
