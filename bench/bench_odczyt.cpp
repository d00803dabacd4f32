// CPU cost of the download per record: the block framer and the record decoder alone, and
// the whole download handler over the fakes with the real download file.

#include "PamiecSzczytowa.h"
#include "app/FakeOkno.h"
#include "app/KatalogTestowy.h"
#include "link/BlokiTestowe.h"
#include "link/RamkaBloku.h"

#include <benchmark/benchmark.h>

namespace {

using namespace trasograf;
using namespace trasograf::testy;

// Joins the blocks into one contiguous string. Both benchmarks call it before their timed loop, so
// building the test data is not part of the measured cost.
std::string StrumienJazdy(std::uint32_t ilosc) {
    std::string s;
    for (const auto& b : BlokiJazdy(ilosc))
        s += b;
    return s;
}

void BM_RamkaIDekoder(benchmark::State& stan) {
    const auto ilosc = static_cast<std::uint32_t>(stan.range(0));
    const std::string strumien = StrumienJazdy(ilosc);
    std::uint64_t zapisane = 0;
    for (auto _ : stan) {
        // A new framer and decoder for each pass, so no state carries over from the last one.
        // Start gets the same count the stream was built with.
        RamkaBloku ramka;
        DekoderRekordu dekoder;
        ramka.Start(ilosc);
        dekoder.Start(2);
        bool blad = false;
        for (const char c : strumien) {
            switch (ramka.Bajt(static_cast<std::uint8_t>(c))) {
            case ZdarzenieRamki::Rekord:
                dekoder.Rekord(ramka.Rekord(), ramka.SlotRekordu(), ramka.Odebrane());
                break;
            case ZdarzenieRamki::BlokDobry:
                // Records go to the sink only when the framer reports a good block, not as each
                // one is decoded. The sink stores nothing; DoNotOptimize on the record's address
                // keeps the compiler from dropping the decoding.
                zapisane += dekoder.Akceptuj(
                    ramka.BlokRekordow(),
                    [](const TPozycja& p) {
                        benchmark::DoNotOptimize(&p);
                        return true;
                    },
                    blad);
                break;
            default:
                break;
            }
        }
    }
    benchmark::DoNotOptimize(zapisane);
    stan.SetItemsProcessed(static_cast<std::int64_t>(stan.iterations()) * ilosc);
    // kIsRate divides the record total by the measured time and kInvert turns that into seconds
    // per record: 65,535 records in 6.5535 ms give 100 ns, printed with an SI prefix.
    stan.counters["ns_na_rekord"] =
        benchmark::Counter(static_cast<double>(stan.iterations()) * ilosc,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    ZglosPamiec(stan);
}
BENCHMARK(BM_RamkaIDekoder)->Arg(65535)->Unit(benchmark::kMillisecond);

// The download handler with fakes for the window and port, writing dane.tmp; the stream in
// events of 32 bytes, as a port at line speed delivers it.
void BM_OdczytPamieci(benchmark::State& stan) {
    const auto ilosc = static_cast<std::uint32_t>(stan.range(0));
    const std::string strumien = StrumienJazdy(ilosc);
    KatalogTestowy katalog;
    for (auto _ : stan) {
        Srodowisko s(katalog.Sciezka());
        // The expected count and the offset are set before the click that starts the download, and
        // the data events follow it. Setting up and tearing down the environment is inside the
        // timed loop too.
        s.K().Rejestrator.PamiecZajeta = std::to_string(ilosc);
        s.K().Ustaw.Offset = OffsetUTC::ZGodzin(2);
        s.Logika.WczytajDaneMnClick();
        // substr clips at the end of the stream, so the last event may be shorter: 100 bytes
        // arrive as 32, 32, 32 and 4.
        for (std::size_t i = 0; i < strumien.size(); i += 32)
            s.Logika.ComPortDane(std::string_view(strumien).substr(i, 32));
        if (s.K().Trasa.IloscPozycji != static_cast<std::int32_t>(ilosc))
            stan.SkipWithError("download incomplete");
    }
    stan.SetItemsProcessed(static_cast<std::int64_t>(stan.iterations()) * ilosc);
    stan.counters["ns_na_rekord"] =
        benchmark::Counter(static_cast<double>(stan.iterations()) * ilosc,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    ZglosPamiec(stan);
}
BENCHMARK(BM_OdczytPamieci)->Arg(65535)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
