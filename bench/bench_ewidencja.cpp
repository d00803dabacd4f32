// The mileage log of a month with 500 trips: the entries built from the trips, places and
// annotations, and the whole log written to a PDF file.

#include "PamiecSzczytowa.h"
#include "app/obliczenia/Ewidencja.h"
#include "platform/DrukPdf.h"
#include "route/DataCzas.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdio>
#include <filesystem>

namespace {

using namespace trasograf;

// 500 trips in May, 16 a working day, half of them between named places.
struct Miesiac {
    std::vector<Przejazd> Przejazdy;
    std::vector<Miejsce> Miejsca;
    std::map<std::string, Adnotacja> Adnotacje;

    Miesiac() {
        const double maj = *KodujDate(2024, 5, 1);
        for (int i = 0; i < 20; ++i)
            Miejsca.push_back({i + 1, "Klient " + std::to_string(i + 1) + " – magazyn",
                               52.0 + i * 0.01, 19.0, 150});
        for (int i = 0; i < 500; ++i) {
            Przejazd p;
            p.Numer = i + 1;
            // Integer division gives the day and the remainder the slot: i = 20 is day 1, slot 4,
            // so 2 May at 7 + 2.4 hours, 09:24. Slots are 36 minutes apart and a trip lasts 0.02
            // of a day, 28.8 minutes, so trips do not overlap.
            p.Poczatek.Chwila = maj + i / 16 + (7.0 + (i % 16) * 0.6) / 24;
            p.Koniec.Chwila = p.Poczatek.Chwila + 0.02;
            // A trip ends at the latitude where the next one starts, stepping through 40 of them
            // 0.01 degree apart. The places stand on the first 20, so trips with i % 40 from 0 to
            // 18 have a place at both ends, 19 and 39 at one end, the rest at neither.
            p.Poczatek.Szerokosc = static_cast<float>(52.0 + (i % 40) * 0.01);
            p.Koniec.Szerokosc = static_cast<float>(52.0 + ((i + 1) % 40) * 0.01);
            p.Poczatek.Dlugosc = p.Koniec.Dlugosc = 19.0f;
            // The coordinate texts are the same for every trip; only the numeric latitudes move.
            p.Poczatek.SzerokoscTekst.Ustaw("5213.4567N");
            p.Poczatek.DlugoscTekst.Ustaw("1900.0000E");
            p.Koniec.SzerokoscTekst.Ustaw("5214.0000N");
            p.Koniec.DlugoscTekst.Ustaw("1900.0000E");
            p.Droga = 3.0f + static_cast<float>(i % 50);
            Przejazdy.push_back(p);
            // The key is computed from the trip, so the trip's fields are filled in first. For i =
            // 30 the text ends in 1030 and the last value is true; for i = 33 it ends in 1033 and
            // the value is false.
            if (i % 3 == 0)
                Adnotacje[KluczPrzejazdu(p)] = {"Dostawa towaru do klienta, zamówienie " +
                                                    std::to_string(1000 + i),
                                                "", i % 30 == 0};
        }
    }
};

Pojazd Samochod() {
    return {1, "WX 12345", "Škoda Octavia Combi", "Jan Kowalski", 123456};
}

void BM_EwidencjaMiesiaca(benchmark::State& stan) {
    // Built ahead of the loop, so the passes time the log and its table but not the making of the
    // trips.
    const Miesiac m;
    const double od = *KodujDate(2024, 5, 1), doDnia = *KodujDate(2024, 5, 31);
    for (auto _ : stan) {
        const Ewidencja e =
            ZbudujEwidencje(m.Przejazdy, m.Miejsca, m.Adnotacje, "Jan Kowalski", od, doDnia);
        // The table is a temporary that lives to the end of this statement, long enough for the
        // pointer into its entries.
        benchmark::DoNotOptimize(TabelaDoWydruku(e, Samochod(), od, doDnia).Wpisy.data());
    }
    ZglosPamiec(stan);
}

void BM_EwidencjaMiesiacaDoPdf(benchmark::State& stan) {
    const Miesiac m;
    const double od = *KodujDate(2024, 5, 1), doDnia = *KodujDate(2024, 5, 31);
    const std::string plik = "/tmp/trasograf-bench-ewidencja.pdf";
    DrukPdf druk;
    std::size_t wpisow = 0;
    for (auto _ : stan) {
        const Ewidencja e =
            ZbudujEwidencje(m.Przejazdy, m.Miejsca, m.Adnotacje, "Jan Kowalski", od, doDnia);
        const TabelaEwidencji t = TabelaDoWydruku(e, Samochod(), od, doDnia);
        wpisow = t.Wpisy.size();
        std::string blad;
        if (!druk.ZapiszPdf(t, plik, blad))
            stan.SkipWithError(blad.c_str());
    }
    stan.counters["entries"] = static_cast<double>(wpisow);
    // Read after the timed loop, from the file the last pass left; the error_code overload does
    // not throw.
    std::error_code e;
    stan.counters["pdf_kB"] = static_cast<double>(std::filesystem::file_size(plik, e)) / 1024.0;
    ZglosPamiec(stan);
}

BENCHMARK(BM_EwidencjaMiesiaca)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EwidencjaMiesiacaDoPdf)->Unit(benchmark::kMillisecond);

} // namespace

// The PDF's fonts need a GUI application; no screen is needed.
int main(int argc, char** argv) {
    // Qt picks its platform while the application object is constructed, so the variable is set
    // before that. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplikacja(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
