// Sequential reading of a 10,000,000-record route: through PlikRekordow and, for the
// disk-speed reference, with one large read() loop over the same file.

#include "PamiecSzczytowa.h"
#include "TrasaTestowa.h"
#include "route/PlikRekordow.h"
#include "route/PozycjeTestowe.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

using namespace trasograf;

constexpr std::int64_t RekordowTrasy = testy::RekordowDuzejTrasy;

const std::string& PlikTrasy() {
    return testy::PlikDuzejTrasy();
}

void BM_CzytaniePlikRekordow(benchmark::State& stan) {
    const std::string& sciezka = PlikTrasy();
    std::int64_t rekordow = 0;
    for (auto _ : stan) {
        PlikRekordow plik;
        if (plik.Otworz(sciezka) != IO_OK)
            stan.SkipWithError("open");
        TPozycja p;
        unsigned suma = 0;
        // Reset on each pass, so after the loop it holds the count of one pass, which the totals
        // below multiply by the iterations.
        rekordow = 0;
        // Any status but IO_OK ends the loop, the end of the file and an error alike; the count
        // check after the timed loop tells a short pass from a full one.
        while (plik.Czytaj(p) == IO_OK) {
            suma += p.Wlaczenie;
            ++rekordow;
        }
        benchmark::DoNotOptimize(suma);
        (void)plik.Zamknij();
    }
    if (rekordow != RekordowTrasy)
        stan.SkipWithError("short read");
    stan.SetBytesProcessed(stan.iterations() * rekordow *
                           static_cast<std::int64_t>(RozmiarPozycji));
    stan.SetItemsProcessed(stan.iterations() * rekordow);
    ZglosPamiec(stan);
}

void BM_CzytaniePetlaRead(benchmark::State& stan) {
    const std::string& sciezka = PlikTrasy();
    // Allocated once, outside the timed loop; the benchmark's argument is its size in bytes, 1 <<
    // 20 being 1 MiB.
    std::vector<char> bufor(static_cast<std::size_t>(stan.range(0)));
    std::int64_t bajtow = 0;
    for (auto _ : stan) {
        const int fd = ::open(sciezka.c_str(), O_RDONLY);
        unsigned suma = 0;
        bajtow = 0;
        // read may return less than the buffer holds, so the bytes returned are added up, not the
        // buffer size. Zero at the end of the file or -1 on an error stops the loop.
        for (ssize_t n; (n = ::read(fd, bufor.data(), bufor.size())) > 0;) {
            suma += static_cast<unsigned char>(bufor[0]);
            bajtow += n;
        }
        benchmark::DoNotOptimize(suma);
        ::close(fd);
    }
    stan.SetBytesProcessed(stan.iterations() * bajtow);
    stan.SetItemsProcessed(stan.iterations() *
                           (bajtow / static_cast<std::int64_t>(RozmiarPozycji)));
    ZglosPamiec(stan);
}

} // namespace

// Benchmarks run in the order registered, so the reference runs before and after the record reader
// and shows how far file caching shifts the result. Real time is used because waiting for the disk
// costs no CPU time.
BENCHMARK(BM_CzytaniePetlaRead)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CzytaniePlikRekordow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CzytaniePetlaRead)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
