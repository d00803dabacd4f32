// GPX and KML for map programs: the export command over routes of 65,535 records (a full
// recorder) and of 10,000,000 records, and the import command of the GPX documents it wrote.
// Peak memory is reported as maxrss_kB; run one size per process (--benchmark_filter=/65535$
// or /10000000$) to compare the peaks: both directions stream, so they should match.

#include "PamiecSzczytowa.h"
#include "TrasaTestowa.h"
#include "analysis/formaty/EksportXml.h"
#include "app/FakeOkno.h"
#include "app/KatalogTestowy.h"
#include "route/DataCzas.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>

namespace {

using namespace trasograf;
using testy::KatalogTestowy;
using testy::Srodowisko;

// A route of n records, 10 s apart, driving at 0 to 200 km/h in both hemispheres, switched on
// every 1,000 records.
const std::string& Trasa(std::int64_t n) {
    return testy::TrasaWTmp("mapy-" + std::to_string(n), n, [n](const std::string& sciezka) {
        testy::ZapiszTrase(sciezka, n, [](std::int64_t i) {
            TPozycja p;
            testy::UstawChwile(p, *KodujDate(2002, 5, 1) + static_cast<double>(i) * 10.0 / 86400.0);
            char b[32];
            std::snprintf(b, sizeof b, "52%02d.%04d%c", static_cast<int>(i / 10000 % 60),
                          static_cast<int>(i % 10000), i % 5 == 0 ? 'S' : 'N');
            p.Szerokosc.Ustaw(b);
            std::snprintf(b, sizeof b, "19%02d.%04d%c", static_cast<int>(i / 7000 % 60),
                          static_cast<int>(i * 7 % 10000), i % 7 == 0 ? 'W' : 'E');
            p.Dlugosc.Ustaw(b);
            p.Predkosc.Ustaw(std::to_string(i * 37 % 201));
            p.Wlaczenie = i % 1000 == 0 ? 1 : 0;
            return p;
        });
    });
}

// The route as a document of the export pass (ZapiszGpx or ZapiszKml), written once and kept
// in /tmp.
template <auto Zapisz>
const std::string& DokumentEksportu(std::int64_t n, const char* rozszerzenie) {
    static std::map<std::int64_t, std::string> dokumenty;
    if (auto it = dokumenty.find(n); it != dokumenty.end())
        return it->second;
    const std::string sciezka =
        "/tmp/trasograf-bench-mapy-" + std::to_string(n) + "." + rozszerzenie;
    BezPostepu postep;
    if (!std::filesystem::exists(sciezka) &&
        !Zapisz(Trasa(n), sciezka, {"bench", 1, 1678881600}, nullptr, postep).Pelny)
        std::abort();
    return dokumenty.emplace(n, sciezka).first->second;
}
const std::string& DokumentGpx(std::int64_t n) {
    return DokumentEksportu<&ZapiszGpx>(n, "gpx");
}
const std::string& DokumentKml(std::int64_t n) {
    return DokumentEksportu<&ZapiszKml>(n, "kml");
}

// 0 to k and back, one step a point: a drive that never jumps.
double Tam(std::int64_t i, std::int64_t k) {
    const std::int64_t j = i % (2 * k);
    return static_cast<double>(j < k ? j : 2 * k - j);
}

// n points as many devices write them: position, height and time, no extensions.
const std::string& ProstyGpx(std::int64_t n) {
    static std::map<std::int64_t, std::string> dokumenty;
    if (auto it = dokumenty.find(n); it != dokumenty.end())
        return it->second;
    const std::string sciezka = "/tmp/trasograf-bench-mapy-prosty-" + std::to_string(n) + ".gpx";
    if (!std::filesystem::exists(sciezka)) {
        FILE* f = std::fopen(sciezka.c_str(), "w");
        if (!f)
            std::abort();
        std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" "
                   "creator=\"x\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n<trk><trkseg>\n",
                   f);
        for (std::int64_t i = 0; i < n; ++i) {
            const std::time_t t = 1020211200 + static_cast<std::time_t>(i) * 10; // 1 May 2002 on
            std::tm u{};
            gmtime_r(&t, &u);
            std::fprintf(f,
                         "<trkpt lat=\"%.6f\" lon=\"%.6f\"><ele>%d.0</ele>"
                         "<time>%04d-%02d-%02dT%02d:%02d:%02dZ</time></trkpt>\n",
                         52.0 + Tam(i, 10000) * 1e-5, 19.0 + Tam(i, 7000) * 1e-5,
                         static_cast<int>(i % 300), u.tm_year + 1900, u.tm_mon + 1, u.tm_mday,
                         u.tm_hour, u.tm_min, u.tm_sec);
        }
        std::fputs("</trkseg></trk>\n</gpx>\n", f);
        if (std::fclose(f) != 0)
            std::abort();
    }
    return dokumenty.emplace(n, sciezka).first->second;
}

void Wynik(benchmark::State& stan, std::int64_t n) {
    stan.SetItemsProcessed(stan.iterations() * n);
    ZglosPamiec(stan);
}

struct Program {
    KatalogTestowy katalog;
    Srodowisko s{katalog.Sciezka()};

    explicit Program(const std::string& trasa) {
        s.K().Trasa.PlikDanych = s.K().Trasa.NazwaTrasy = trasa;
    }
};

// The export command as the user gives it, the format chosen by the dialog's filter; with
// "strefa czasowa systemu" each record's offset comes from the zone's rules (the fakes'
// Warsaw rules: the cost measured is the program's, not the time-zone database's).
void Eksport(benchmark::State& stan, int filtr, const char* rozszerzenie,
             bool strefaSystemu = false) {
    const std::int64_t n = stan.range(0);
    Program p(Trasa(n));
    if (strefaSystemu)
        p.s.Ini.Wartosci[{klucze::SekcjaRejestrator, klucze::OffsetUTC}] =
            std::to_string(OffsetUTC::StrefySystemu().Pozycja());
    EksportTrasy eksport(p.s.K());
    const std::string cel = p.katalog.Plik(std::string("eksport.") + rozszerzenie);
    p.s.Okno.Filtr = filtr;
    for (auto _ : stan) {
        p.s.Okno.Pliki.push_back(cel);
        p.s.Okno.DialogiPlikow.clear();
        eksport.EksportujDaneMnClick();
    }
    if (!p.s.Okno.Komunikaty.empty())
        stan.SkipWithError("export failed");
    stan.counters["MB"] = static_cast<double>(std::filesystem::file_size(cel)) / 1e6;
    Wynik(stan, n);
}
void BM_EksportGpx(benchmark::State& stan) {
    Eksport(stan, 1, "gpx");
}
void BM_EksportKml(benchmark::State& stan) {
    Eksport(stan, 2, "kml");
}
void BM_EksportGpxStrefaSystemu(benchmark::State& stan) {
    Eksport(stan, 1, "gpx", true);
}

// The import command over a GPX or KML document of n points: parse, convert, show the first page.
void Import(benchmark::State& stan, const std::string& plik) {
    const std::int64_t n = stan.range(0);
    Program p(Trasa(n));
    for (auto _ : stan) {
        p.s.K().Trasa.TrasaNiezapisana = false; // no question about the last import
        p.s.Okno.Pliki.push_back(plik);
        p.s.Okno.DialogiPlikow.clear();
        p.s.Logika.ImportujMnClick();
    }
    if (!p.s.Okno.Komunikaty.empty() || p.s.K().Trasa.IloscPozycji != n)
        stan.SkipWithError("import failed");
    stan.counters["MB"] = static_cast<double>(std::filesystem::file_size(plik)) / 1e6;
    Wynik(stan, n);
}
// The document our export writes: every point with the Garmin speed extension.
void BM_ImportGpx(benchmark::State& stan) {
    Import(stan, DokumentGpx(stan.range(0)));
}
void BM_ImportGpxBezRozszerzen(benchmark::State& stan) {
    Import(stan, ProstyGpx(stan.range(0)));
}
// A gx:Track: its times and places paired through the queues.
void BM_ImportKml(benchmark::State& stan) {
    Import(stan, DokumentKml(stan.range(0)));
}

#define ROZMIARY ->Arg(65'535)->Arg(10'000'000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_EksportGpx) ROZMIARY;
BENCHMARK(BM_EksportKml) ROZMIARY;
BENCHMARK(BM_EksportGpxStrefaSystemu) ROZMIARY;
BENCHMARK(BM_ImportGpx) ROZMIARY;
BENCHMARK(BM_ImportGpxBezRozszerzen) ROZMIARY;
BENCHMARK(BM_ImportKml) ROZMIARY;

} // namespace

BENCHMARK_MAIN();
