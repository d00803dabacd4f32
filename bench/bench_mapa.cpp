// The map window on routes of 65,535 records (a full recorder) and of 10,000,000 records: the
// one pass that builds the track, the window from its command to the first paint, frames of
// panning and zooming at several zooms, a frame of the chart, and the window's memory.
// Two routes: a fleet's driving about Poland (trips of 1,000 records, much of it over the same
// roads at a coarse zoom) and a scribble over one degree that covers new pixels all the time.
// Run one size per process (--benchmark_filter=/65535 or /10000000) to compare the memory.

#include "OknoTestowe.h"
#include "PamiecSzczytowa.h"
#include "TrasaTestowa.h"
#include "analysis/JazdaTestowa.h"
#include "analysis/SladTrasy.h"
#include "app/DostepTestowy.h"
#include "app/MapaTrasy.h"
#include "platform/KafelkiSieciowe.h"
#include "ui/Aplikacja.h"
#include "ui/Mapa.h"
#include "ui/RTMain.h"
#include "ui/SerwerKafelkow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

using namespace trasograf;
using testy::PunktJazdy;

constexpr double Pi = 3.14159265358979323846;

// Record i of a fleet's driving: trips of 1,000 records with an hour's stop between them, the
// heading wandering, the speed following the road, kept inside 49-54.5 N, 14-24 E.
class Flota {
public:
    PunktJazdy operator()(std::int64_t i) {
        if (i % 1000 == 0)
            chwila_ += 1.0 / 24;
        los_ = los_ * 6364136223846793005ull + 1442695040888963407ull;
        const double u = static_cast<double>(los_ >> 11) / 9007199254740992.0;
        kurs_ += (u - 0.5) * 0.35;
        predkosc_ = std::clamp(predkosc_ + (u - 0.5) * 12, 0.0, 140.0);
        const double km = predkosc_ * 10 / 3600;
        szer_ += km * std::cos(kurs_) / 111.2;
        dl_ += km * std::sin(kurs_) / (111.2 * std::cos(szer_ * Pi / 180));
        if (szer_ < 49 || szer_ > 54.5 || dl_ < 14 || dl_ > 24) {
            kurs_ += Pi;
            szer_ = std::clamp(szer_, 49.0, 54.5);
            dl_ = std::clamp(dl_, 14.0, 24.0);
        }
        chwila_ += 10.0 / 86400;
        PunktJazdy p;
        p.Szerokosc = szer_;
        p.Dlugosc = dl_;
        p.Predkosc = static_cast<int>(predkosc_);
        p.Wlaczenie = i % 1000 == 0;
        p.Chwila = chwila_;
        return p;
    }

private:
    std::uint64_t los_ = 12345;
    double kurs_ = 0.7, predkosc_ = 50, szer_ = 52.2, dl_ = 21.0;
    double chwila_ = *KodujDate(2021, 1, 4);
};

// The filter benchmarks' route: minutes of latitude and longitude sawing over one degree.
PunktJazdy Bazgroly(std::int64_t i) {
    PunktJazdy p;
    p.Szerokosc =
        52 + (static_cast<double>(i / 10000 % 60) + static_cast<double>(i % 10000) / 10000) / 60;
    p.Dlugosc =
        19 + (static_cast<double>(i / 7000 % 60) + static_cast<double>(i * 7 % 10000) / 10000) / 60;
    p.Predkosc = static_cast<int>(i * 37 % 221);
    p.Wlaczenie = i % 1000 == 0;
    p.Chwila = *KodujDate(2002, 5, 1) + static_cast<double>(i) * 10 / 86400;
    return p;
}

const std::string& Trasa(std::int64_t n, bool flota) {
    const std::string nazwa =
        std::string("mapa-") + (flota ? "flota-" : "bazgroly-") + std::to_string(n);
    return testy::TrasaWTmp(nazwa, n, [&](const std::string& sciezka) {
        Flota f;
        if (testy::ZapiszJazde(sciezka, n,
                               [&](std::int64_t i) { return flota ? f(i) : Bazgroly(i); }) != IO_OK)
            std::abort();
    });
}

long RssKB() {
    std::ifstream s("/proc/self/status");
    std::string slowo;
    while (s >> slowo)
        if (slowo == "VmRSS:") {
            long kb = 0;
            s >> kb;
            return kb;
        }
    return 0;
}

void BM_BudowaSladu(benchmark::State& stan) {
    const std::int64_t n = stan.range(0);
    const std::string& plik = Trasa(n, stan.range(1) != 0);
    SladTrasy slad;
    for (auto _ : stan)
        if (slad.Zbuduj(plik, -1) != IO_OK)
            stan.SkipWithError("read");
    stan.SetItemsProcessed(stan.iterations() * n);
    stan.counters["slad_kB"] = static_cast<double>(slad.Pamiec()) / 1024;
    stan.counters["pasmo_max"] = slad.NajdrobniejszePasmo();
}

// The program's windows over a route shown in the table, as an open leaves it.
struct Okna {
    QTemporaryDir katalog;
    OknoTestowe glowne;
    TMapaFrm* mapa = nullptr;

    // No tiles at all, unless from the server of `szablon`.
    explicit Okna(const std::string& trasa, std::int64_t n, const std::string& szablon = "") {
        const std::string folder = QDir(katalog.path()).filePath("").toStdString() + "/";
        std::ofstream(folder + "Rejestrator.ini") << "[Mapa]\nKafelki=" << szablon << "\n";
        glowne = OknoTestowe(folder);
        mapa = new TMapaFrm(glowne.get());
        mapa->Podlacz(glowne->Logika());
        mapa->resize(1200, 900);
        StanTrasy& t = DostepTestowy::K(glowne->Logika()).Trasa;
        t.PlikDanych = t.NazwaTrasy = trasa;
        t.DaneFiltrowane = false;
        t.IloscPozycji = static_cast<std::int32_t>(n);
        t.BrakTrasy = false;
        glowne->Logika().Tabela().CzyscTabele();
        if (!glowne->Logika().Tabela().PokazPierwszaStrone())
            std::abort();
        t.Doczytywanie = true;
    }
    MapaTrasy& M() { return glowne->Logika().Mapa(); }
    // One frame of the map, drawn as its paint event draws it on the screen.
    void Klatka() {
        if (ekran.size() != mapa->Mapa()->size())
            ekran = QImage(mapa->Mapa()->size(), QImage::Format_ARGB32_Premultiplied);
        mapa->Mapa()->render(&ekran);
    }
    void Wykres() {
        if (ekranWykresu.size() != mapa->Wykres()->size())
            ekranWykresu = QImage(mapa->Wykres()->size(), QImage::Format_ARGB32_Premultiplied);
        mapa->Wykres()->render(&ekranWykresu);
    }
    QImage ekran, ekranWykresu;
};

void BM_OknoDoPierwszegoObrazu(benchmark::State& stan) {
    const std::int64_t n = stan.range(0);
    Okna o(Trasa(n, stan.range(1) != 0), n);
    const long przed = RssKB();
    long po = 0;
    for (auto _ : stan) {
        o.M().MapaMnClick();
        o.Klatka();
        o.Wykres();
        stan.PauseTiming();
        po = std::max(po, RssKB());
        o.mapa->close();
        stan.ResumeTiming();
    }
    stan.counters["okno_rss_kB"] = static_cast<double>(po - przed);
    ZglosPamiec(stan);
}

// Frames while the user pans and zooms, `powiekszenie` levels closer than the fitted view.
void Klatki(benchmark::State& stan, bool zoom) {
    const std::int64_t n = stan.range(0);
    Okna o(Trasa(n, stan.range(1) != 0), n);
    const long przed = RssKB();
    o.M().MapaMnClick();
    o.Klatka();
    const int powiekszenie = static_cast<int>(stan.range(2));
    const WidokMapy& w = o.M().Widok();
    // Closer round the middle record of the route, as a user zooms on a place of it.
    o.M().ZaznaczonoWiersz(n / 2);
    const auto z = o.M().Zaznaczenie();
    if (!z)
        stan.SkipWithError("no middle record");
    o.M().KolkoMapy(w.EkranX(ZeStalej(z->X)), w.EkranY(ZeStalej(z->Y)), powiekszenie);
    o.Klatka();
    double najdluzsza = 0;
    int krok = 0;
    qsizetype odcinkow = 0;
    qint64 punktyNs = 0;
    for (auto _ : stan) {
        QElapsedTimer zegar;
        zegar.start();
        // Back and forth, so that the view stays round the same place.
        const int kierunek = (krok++ / 8) % 2 ? -1 : 1;
        if (zoom)
            o.M().KolkoMapy(w.Szerokosc * 0.45, w.Wysokosc * 0.55, 0.5 * kierunek);
        else
            o.M().PrzeciagnijMape(40.0 * kierunek, 15.0 * kierunek);
        QElapsedTimer zegarPunktow;
        zegarPunktow.start();
        benchmark::DoNotOptimize(o.M().PunktyMapy().size()); // the file read back, if any
        punktyNs += zegarPunktow.nsecsElapsed();
        o.Klatka();
        najdluzsza = std::max(najdluzsza, static_cast<double>(zegar.nsecsElapsed()) / 1e6);
        odcinkow = std::max(odcinkow, o.mapa->Mapa()->Odcinkow());
    }
    stan.counters["najdluzsza_ms"] = najdluzsza;
    stan.counters["odczyt_ms"] = static_cast<double>(punktyNs) / 1e6 / static_cast<double>(krok);
    stan.counters["odcinkow"] = static_cast<double>(odcinkow);
    stan.counters["zoom"] = w.Zoom;
    stan.counters["okno_rss_kB"] = static_cast<double>(RssKB() - przed);
    ZglosPamiec(stan);
}
void BM_KlatkaPrzesuniecia(benchmark::State& stan) {
    Klatki(stan, false);
}
void BM_KlatkaPowiekszenia(benchmark::State& stan) {
    Klatki(stan, true);
}

// Zooming in and out while the tile server holds both requests it was sent unanswered: the
// window's frames must not wait for the network.
void BM_ZoomPrzyMilczacymSerwerze(benchmark::State& stan) {
    const std::int64_t n = stan.range(0);
    testy::SerwerKafelkow serwer(testy::SerwerKafelkow::Tryb::Milczy);
    QTemporaryDir pamiec;
    KafelkiSieciowe kafelki(pamiec.path() + "/");
    Okna o(Trasa(n, true), n, serwer.Szablon().toStdString());
    o.M().UstawZrodloKafelkow(&kafelki);
    o.M().MapaMnClick();
    o.Klatka();
    for (int i = 0; i < 5000 && serwer.Zapytania().size() < 2; ++i) // until both hang
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    if (serwer.Zapytania().size() != 2)
        stan.SkipWithError("the server was not asked for two tiles");
    const WidokMapy& w = o.M().Widok();
    double najdluzsza = 0;
    int krok = 0;
    for (auto _ : stan) {
        QElapsedTimer zegar;
        zegar.start();
        o.M().KolkoMapy(w.Szerokosc * 0.5, w.Wysokosc * 0.5, krok++ % 2 ? -1.0 : 1.0);
        o.Klatka();
        QCoreApplication::processEvents();
        najdluzsza = std::max(najdluzsza, static_cast<double>(zegar.nsecsElapsed()) / 1e6);
    }
    stan.counters["najdluzsza_ms"] = najdluzsza;
    stan.counters["w_toku"] = kafelki.WToku();
    o.mapa->close();
    o.M().UstawZrodloKafelkow(nullptr);
    ZglosPamiec(stan);
}

// A close view's picture drawn from the file, slice by slice between events: the time until it
// is whole and the longest slice, which is what a frame can wait for.
void BM_ObrazSzczegolow(benchmark::State& stan) {
    const std::int64_t n = stan.range(0);
    Okna o(Trasa(n, stan.range(1) != 0), n);
    o.M().MapaMnClick();
    o.Klatka();
    const WidokMapy& w = o.M().Widok();
    o.M().ZaznaczonoWiersz(n / 2);
    const auto z = o.M().Zaznaczenie();
    if (!z)
        stan.SkipWithError("no middle record");
    o.M().KolkoMapy(w.EkranX(ZeStalej(z->X)), w.EkranY(ZeStalej(z->Y)),
                    static_cast<double>(stan.range(2)));
    if (!o.M().ZObrazu())
        stan.SkipWithError("not a close view");
    double najdluzszy = 0;
    int kierunek = 1;
    for (auto _ : stan) {
        // A hair's zoom: a new picture of the same place.
        o.M().KolkoMapy(w.Szerokosc / 2.0, w.Wysokosc / 2.0, 0.01 * kierunek);
        kierunek = -kierunek;
        o.Klatka();
        while (o.mapa->Mapa()->RysujeObraz()) {
            QElapsedTimer zegar;
            zegar.start();
            QCoreApplication::processEvents();
            najdluzszy = std::max(najdluzszy, static_cast<double>(zegar.nsecsElapsed()) / 1e6);
        }
    }
    stan.counters["najdluzszy_kawalek_ms"] = najdluzszy;
    stan.counters["zoom"] = w.Zoom;
    ZglosPamiec(stan);
}

void BM_KlatkaWykresu(benchmark::State& stan) {
    const std::int64_t n = stan.range(0);
    Okna o(Trasa(n, stan.range(1) != 0), n);
    o.M().MapaMnClick();
    const OsCzasu& os = o.M().Os();
    for (int i = 0; i < stan.range(2); ++i)
        o.M().KolkoWykresu(os.Od + (os.Do - os.Od) / 3, 1);
    int krok = 0;
    double najdluzsza = 0;
    for (auto _ : stan) {
        QElapsedTimer zegar;
        zegar.start();
        const int kierunek = (krok++ / 4) % 2 ? -1 : 1;
        o.M().PrzesunWykres(kierunek * (os.Do - os.Od) / 20);
        o.Wykres();
        najdluzsza = std::max(najdluzsza, static_cast<double>(zegar.nsecsElapsed()) / 1e6);
    }
    stan.counters["najdluzsza_ms"] = najdluzsza;
    ZglosPamiec(stan);
}

// route length, fleet (1) or scribble (0), levels closer than the fitted view
void Rozmiary(benchmark::internal::Benchmark* b) {
    for (std::int64_t n : {65'535, 10'000'000})
        for (int flota : {1, 0})
            b->Args({n, flota});
    b->Unit(benchmark::kMillisecond);
}
void RozmiaryIPowiekszenia(benchmark::internal::Benchmark* b) {
    for (std::int64_t n : {65'535, 10'000'000})
        for (int flota : {1, 0})
            for (int z : {0, 3, 6, 9})
                b->Args({n, flota, z});
    b->Unit(benchmark::kMillisecond);
}
void RozmiaryObrazow(benchmark::internal::Benchmark* b) {
    for (std::int64_t n : {65'535, 10'000'000})
        for (int flota : {1, 0})
            for (int z : {6, 9})
                b->Args({n, flota, z});
    b->Unit(benchmark::kMillisecond)->Iterations(4);
}
void RozmiaryWykresu(benchmark::internal::Benchmark* b) {
    for (std::int64_t n : {65'535, 10'000'000})
        for (int z : {0, 6, 12})
            b->Args({n, 1, z});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_BudowaSladu)->Apply(Rozmiary);
BENCHMARK(BM_OknoDoPierwszegoObrazu)->Apply(Rozmiary)->Iterations(3);
BENCHMARK(BM_KlatkaPrzesuniecia)->Apply(RozmiaryIPowiekszenia);
BENCHMARK(BM_KlatkaPowiekszenia)->Apply(RozmiaryIPowiekszenia);
BENCHMARK(BM_ObrazSzczegolow)->Apply(RozmiaryObrazow);
BENCHMARK(BM_KlatkaWykresu)->Apply(RozmiaryWykresu);
BENCHMARK(BM_ZoomPrzyMilczacymSerwerze)->Arg(65'535)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplikacja(argc, argv);
    PrzygotujAplikacje();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
