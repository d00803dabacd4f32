// The long route operations on synthetic routes of 65,535 records (a full recorder) and of
// 10,000,000 records: open, the filter pass in each mode, save as, statistics and export,
// each beside one sequential read() of the same file. Peak memory is reported as maxrss_kB;
// run one size per process (--benchmark_filter=/65535$ or /10000000$) to compare the peaks.

#include "PamiecSzczytowa.h"
#include "TrasaTestowa.h"
#include "app/FakeOkno.h"
#include "app/KatalogTestowy.h"
#include "route/DataCzas.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

namespace {

using namespace trasograf;
using testy::KatalogTestowy;
using testy::Srodowisko;

// The driving route of n records (UtworzTraseJazdy).
const std::string& Trasa(std::int64_t n) {
    return testy::TrasaWTmp("analiza-" + std::to_string(n), n, [n](const std::string& sciezka) {
        testy::UtworzTraseJazdy(sciezka, n);
    });
}

void Wynik(benchmark::State& stan, std::int64_t n) {
    stan.SetItemsProcessed(stan.iterations() * n);
    ZglosPamiec(stan);
}

// The reference: one sequential read() of the whole file in 64 KiB pieces.
void BM_OdczytSekwencyjny(benchmark::State& stan) {
    const std::int64_t n = stan.range(0);
    const std::string& plik = Trasa(n);
    std::vector<char> bufor(64 * 1024);
    for (auto _ : stan) {
        const int fd = ::open(plik.c_str(), O_RDONLY);
        std::int64_t bajtow = 0;
        for (ssize_t r; (r = ::read(fd, bufor.data(), bufor.size())) > 0;)
            bajtow += r;
        ::close(fd);
        benchmark::DoNotOptimize(bajtow);
    }
    Wynik(stan, n);
}

// The same read through the record-file layer, one record at a time, as the passes read.
void BM_OdczytRekordami(benchmark::State& stan) {
    const std::int64_t n = stan.range(0);
    const std::string& sciezka = Trasa(n);
    for (auto _ : stan) {
        PlikRekordow plik;
        if (plik.Otworz(sciezka) != IO_OK)
            stan.SkipWithError("open");
        TPozycja p;
        unsigned suma = 0;
        for (std::int64_t i = 0; i < n && plik.Szukaj(i) == IO_OK && plik.Czytaj(p) == IO_OK; ++i)
            suma += p.Wlaczenie;
        benchmark::DoNotOptimize(suma);
        (void)plik.Zamknij();
    }
    Wynik(stan, n);
}

// The whole program over the fakes, with the route opened as the user would.
struct Program {
    KatalogTestowy katalog;
    Srodowisko s{katalog.Sciezka()};
    WidokTrasy widok{s.K()};
    PlikiTras pliki{s.K(), widok};

    explicit Program(const std::string& trasa) {
        s.K().Trasa.PlikDanych = s.K().Trasa.NazwaTrasy = trasa;
    }
};

void BM_Otworz(benchmark::State& stan) {
    const std::int64_t n = stan.range(0);
    Program p(Trasa(n));
    for (auto _ : stan) {
        p.s.Okno.Pliki.push_back(Trasa(n));
        p.s.Okno.DialogiPlikow.clear();
        p.s.Logika.WczytajTraseMnClick();
    }
    if (p.s.K().Trasa.IloscPozycjiTrasy != n)
        stan.SkipWithError("route rejected");
    Wynik(stan, n);
}

void Szukaj(benchmark::State& stan, TrybWyszukiwania tryb) {
    const std::int64_t n = stan.range(0);
    Program p(Trasa(n));
    TKryteria& k = p.s.K().Trasa.Kryteria;
    k = KryteriaWszystko();
    if (tryb == TrybWyszukiwania::Przedzial) {
        k.OdGodz = *KodujCzas(22, 0, 0);
        k.DoGodz = *KodujCzas(6, 0, 0);
        k.OdV = 20;
        k.DoV = 120;
    } else if (tryb == TrybWyszukiwania::Momenty) {
        k.PowerOnFiltr = true;
    }
    p.s.K().Trasa.Tryb = tryb;
    for (auto _ : stan) {
        p.s.K().Trasa.Wyszukiwanie = true;
        p.pliki.PokazTrase(p.s.K().Trasa.PlikDanych);
        p.s.K().Trasa.Wyszukiwanie = false;
    }
    if (p.s.K().Trasa.IloscPozycjiTrasy != n)
        stan.SkipWithError("route rejected");
    Wynik(stan, n);
}
void BM_SzukajWszystko(benchmark::State& stan) {
    Szukaj(stan, TrybWyszukiwania::Wszystko);
}
void BM_SzukajPrzedzial(benchmark::State& stan) {
    Szukaj(stan, TrybWyszukiwania::Przedzial);
}
void BM_SzukajMomenty(benchmark::State& stan) {
    Szukaj(stan, TrybWyszukiwania::Momenty);
}

void BM_ZapiszJako(benchmark::State& stan) {
    const std::int64_t n = stan.range(0);
    Program p(Trasa(n));
    const std::string cel = p.katalog.Plik("kopia.trs");
    for (auto _ : stan) {
        p.s.K().Trasa.PlikDanych = Trasa(n);
        p.s.K().Trasa.DaneFiltrowane = false;
        p.s.Okno.Pliki.push_back(cel);
        p.s.Okno.DialogiPlikow.clear(); // the fake's record of dialogs would grow without end
        p.s.Logika.ZapiszTraseJakoMnClick();
    }
    if (!p.s.Okno.Komunikaty.empty())
        stan.SkipWithError("save failed");
    Wynik(stan, n);
}

class OknoRaportu : public IOknoRaportu {
public:
    std::string SeparatorTysiecy() const override { return ","; }
    void Pokaz(const TekstyRaportu& t) override { benchmark::DoNotOptimize(t.DlugTrasyLbl.data()); }
};

void BM_Statystyka(benchmark::State& stan) {
    const std::int64_t n = stan.range(0);
    Program p(Trasa(n));
    OknoRaportu raport;
    p.s.K().Okna.Raport = &raport;
    for (auto _ : stan)
        p.s.Logika.RaportMnClick();
    if (!p.s.Okno.Komunikaty.empty())
        stan.SkipWithError("statistics failed");
    Wynik(stan, n);
}

void BM_Eksport(benchmark::State& stan) {
    const std::int64_t n = stan.range(0);
    Program p(Trasa(n));
    EksportTrasy eksport(p.s.K());
    const std::string cel = p.katalog.Plik("eksport.txt");
    for (auto _ : stan) {
        p.s.Okno.Pliki.push_back(cel);
        p.s.Okno.DialogiPlikow.clear();
        eksport.EksportujDaneMnClick();
    }
    if (!p.s.Okno.Komunikaty.empty())
        stan.SkipWithError("export failed");
    Wynik(stan, n);
}

#define ROZMIARY ->Arg(65'535)->Arg(10'000'000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_OdczytSekwencyjny) ROZMIARY;
BENCHMARK(BM_OdczytRekordami) ROZMIARY;
BENCHMARK(BM_Otworz) ROZMIARY;
BENCHMARK(BM_SzukajWszystko) ROZMIARY;
BENCHMARK(BM_SzukajPrzedzial) ROZMIARY;
BENCHMARK(BM_SzukajMomenty) ROZMIARY;
BENCHMARK(BM_ZapiszJako) ROZMIARY;
BENCHMARK(BM_Statystyka) ROZMIARY;
BENCHMARK(BM_Eksport) ROZMIARY;

} // namespace

BENCHMARK_MAIN();
