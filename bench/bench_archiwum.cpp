// The route archive on SQLite and on a local PostgreSQL: archiving a full download of 65,535
// records, and in an archive of 10,000,000 records (a record every 30 s, nine and a half years
// of one vehicle) listing a month's days and opening a month (89,280 records) as a route file,
// and as the window's view: the archive window's open, the filter pass and the table's first page.
// The SQLite archive is kept in /tmp between runs; the server's is built anew by each run in a
// server the benchmark starts on a Unix socket of its own (TRASOGRAF_BENCH_PG_REKORDOW sets
// its size, 10,000,000 unless told).

#include "PamiecSzczytowa.h"
#include "TrasaTestowa.h"
#include "app/FakeArchiwum.h"
#include "app/FakeOkno.h"
#include "platform/BazaSql.h"
#include "route/ChwilaRekordu.h"
#include "ui/SerwerPostgres.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace trasograf {
namespace {

using testy::RekordJazdy;

constexpr std::int64_t RekordowOdczytu = 65'535;
constexpr std::int64_t RekordowArchiwum = 10'000'000;

// Record i of the vehicle's life: the drive's fields, 30 s apart from 1 May 2002.
TPozycja Rekord(std::int64_t i) {
    TPozycja p = RekordJazdy(i);
    testy::UstawChwile(p, *KodujDate(2002, 5, 1) + static_cast<double>(i) * 30.0 / 86400.0);
    return p;
}

// Download k: `ile` records from record k * 65,535 on.
std::string Odczyt(std::int64_t k, std::int64_t ile = RekordowOdczytu) {
    const std::string plik = "/tmp/trasograf-bench-archiwum-odczyt.trs";
    testy::ZapiszTrase(plik, ile, [k](std::int64_t i) { return Rekord(k * RekordowOdczytu + i); });
    return plik;
}

void Koniec(const std::string& blad) {
    std::fprintf(stderr, "%s\n", blad.c_str());
    std::abort();
}

std::int64_t Pojazd1(BazaSql& baza) {
    std::string blad;
    if (!baza.Otworz(blad))
        Koniec(blad);
    std::vector<Pojazd> p;
    if (!baza.Pojazdy(p, blad))
        Koniec(blad);
    for (const Pojazd& jest : p)
        if (jest.NrRejestracyjny == "WX 10000")
            return jest.Id;
    Pojazd nowy{0, "WX 10000", "", "", 0};
    if (!baza.ZapiszPojazd(nowy, blad))
        Koniec(blad);
    return nowy.Id;
}

// Downloads until the archive holds `n` records.
void Wypelnij(BazaSql& baza, std::int64_t pojazd, std::int64_t n) {
    std::string blad;
    for (std::int64_t k = 0; k * RekordowOdczytu < n; ++k) {
        const std::string plik = Odczyt(k, std::min(RekordowOdczytu, n - k * RekordowOdczytu));
        WynikArchiwizacji w;
        if (!baza.Archiwizuj(pojazd, plik, w, blad))
            Koniec(blad);
    }
}

// Named after its schema: a build of another schema beside this one keeps an archive of its own.
const std::string PlikArchiwum =
    "/tmp/trasograf-bench-archiwum-v" + std::to_string(BazaSql::WersjaSchematu) + ".db";

// The 10,000,000-record SQLite archive, built once: a file left complete by an earlier run is
// used as it is.
// Held here and let go before the application ends, as Qt SQL's connections must be.
std::unique_ptr<BazaSql> sqlite, postgres;
std::unique_ptr<testy::SerwerPostgres> serwer;

BazaSql& ArchiwumSqlite() {
    auto& baza = sqlite;
    if (baza)
        return *baza;
    const std::string gotowy = PlikArchiwum + ".gotowe";
    if (!std::filesystem::exists(gotowy)) {
        std::filesystem::remove(PlikArchiwum);
        BazaSql budowa(PlikArchiwum);
        Wypelnij(budowa, Pojazd1(budowa), RekordowArchiwum);
        std::FILE* f = std::fopen(gotowy.c_str(), "w");
        if (f)
            std::fclose(f);
    }
    baza = std::make_unique<BazaSql>(PlikArchiwum);
    Pojazd1(*baza);
    return *baza;
}

testy::SerwerPostgres* Serwer() {
    if (!serwer)
        serwer = std::make_unique<testy::SerwerPostgres>();
    return serwer->Dziala() ? serwer.get() : nullptr;
}

BazaSql* ArchiwumPostgres() {
    auto& baza = postgres;
    if (baza || !Serwer())
        return baza.get();
    baza = std::make_unique<BazaSql>(Serwer()->Polaczenie());
    const char* ile = std::getenv("TRASOGRAF_BENCH_PG_REKORDOW");
    Wypelnij(*baza, Pojazd1(*baza), ile ? std::atoll(ile) : RekordowArchiwum);
    return baza.get();
}

// Each pass archives one full download for a vehicle with an empty archive.
template <class NowaBaza> void Archiwizacja(benchmark::State& stan, NowaBaza&& nowa) {
    const std::string plik = Odczyt(0);
    for (auto _ : stan) {
        stan.PauseTiming();
        std::int64_t pojazd = 0;
        std::unique_ptr<BazaSql> baza = nowa(pojazd);
        stan.ResumeTiming();
        WynikArchiwizacji w;
        std::string blad;
        if (!baza->Archiwizuj(pojazd, plik, w, blad) || w.Dodane != RekordowOdczytu) {
            stan.SkipWithError(blad.c_str());
            break;
        }
    }
    ZglosPamiec(stan);
}

void BM_ArchiwizacjaOdczytuSqlite(benchmark::State& stan) {
    const std::string plik = "/tmp/trasograf-bench-archiwum-nowe.db";
    Archiwizacja(stan, [&](std::int64_t& pojazd) {
        std::filesystem::remove(plik);
        auto baza = std::make_unique<BazaSql>(plik);
        pojazd = Pojazd1(*baza);
        return baza;
    });
    std::error_code e;
    stan.counters["bajty_na_rekord"] =
        static_cast<double>(std::filesystem::file_size(plik, e)) / RekordowOdczytu;
}

void BM_ArchiwizacjaOdczytuPostgres(benchmark::State& stan) {
    if (!Serwer()) {
        stan.SkipWithError("no PostgreSQL server could be started");
        return;
    }
    static int numer = 0;
    Archiwizacja(stan, [](std::int64_t& pojazd) {
        // A vehicle of its own in the server's database: an empty archive for it.
        auto baza = std::make_unique<BazaSql>(Serwer()->Polaczenie());
        std::string blad;
        if (!baza->Otworz(blad))
            Koniec(blad);
        Pojazd p{0, "WX P" + std::to_string(++numer), "", "", 0};
        if (!baza->ZapiszPojazd(p, blad))
            Koniec(blad);
        pojazd = p.Id;
        return baza;
    });
}

// May 2008, in the middle of the archive.
constexpr std::int64_t OdMaja = 20080501, DoMaja = 20080531;

void Dni(benchmark::State& stan, BazaSql& baza) {
    const std::int64_t pojazd = Pojazd1(baza);
    std::vector<DzienTrasy> dni;
    std::string blad;
    for (auto _ : stan)
        if (!baza.DniArchiwum(pojazd, OdMaja, DoMaja, dni, blad) || dni.size() != 31)
            stan.SkipWithError(blad.c_str());
    ZglosPamiec(stan);
}

void Miesiac(benchmark::State& stan, BazaSql& baza) {
    const std::int64_t pojazd = Pojazd1(baza);
    const std::string plik = "/tmp/trasograf-bench-archiwum-miesiac.trs";
    std::int64_t n = 0;
    std::string blad;
    for (auto _ : stan)
        if (!baza.TrasaZArchiwum(pojazd, OdMaja * 1000000, DoMaja * 1000000 + 235959, plik, n,
                                 blad))
            stan.SkipWithError(blad.c_str());
    stan.counters["records"] = static_cast<double>(n);
    ZglosPamiec(stan);
}

void BM_DniMiesiacaSqlite(benchmark::State& stan) {
    BazaSql& baza = ArchiwumSqlite();
    Dni(stan, baza);
    std::error_code e;
    stan.counters["bajty_na_rekord"] =
        static_cast<double>(std::filesystem::file_size(PlikArchiwum, e)) / RekordowArchiwum;
}
void BM_OtwarcieMiesiacaSqlite(benchmark::State& stan) {
    Miesiac(stan, ArchiwumSqlite());
}
// The archive window opens May 2008 as the view, as its "Otwórz" does.
void BM_OtwarcieMiesiacaJakoWidokuSqlite(benchmark::State& stan) {
    BazaSql& baza = ArchiwumSqlite();
    const std::string katalog = "/tmp/trasograf-bench-archiwum-widok/";
    std::filesystem::create_directories(katalog);
    testy::Srodowisko s(katalog);
    testy::FakeOknoArchiwum okno;
    s.Ini.PiszTekst(klucze::SekcjaPrzejazdy, klucze::OstatniPojazd, "WX 10000");
    ArchiwumTras& archiwum = s.Logika.Archiwum();
    archiwum.Podlacz(&okno);
    archiwum.UstawBaze(&baza, &baza);
    s.Logika.ArchiwumMnClick();
    archiwum.ZmienionoOkres(*KodujDate(2008, 5, 1), *KodujDate(2008, 5, 31));
    for (auto _ : stan) {
        archiwum.OtworzClick();
        // The view is the open command's: its filter pass leaves out the drive's records above
        // the speeds a search takes, as it does for the route file of the same records.
        if (s.K().Trasa.IloscPozycjiTrasy != 89'280 || !s.Okno.Komunikaty.empty()) {
            stan.SkipWithError(s.Okno.OstatniKomunikat().c_str());
            break;
        }
    }
    stan.counters["records"] = s.K().Trasa.IloscPozycjiTrasy;
    ZglosPamiec(stan);
    s.Logika.FormClose(false);
}

// The archive's tables' size on the server, their indexes, overhead and out-of-line values
// included.
double BajtyArchiwumPostgres() {
    double bajty = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), "rozmiar");
        const SerwerBazy s = Serwer()->Polaczenie();
        db.setHostName(QString::fromStdString(s.Serwer));
        db.setDatabaseName(QString::fromStdString(s.Nazwa));
        db.setUserName(QString::fromStdString(s.Uzytkownik));
        QSqlQuery q(db);
        if (db.open() &&
            q.exec(QStringLiteral("SELECT pg_total_relation_size('archiwum_bloki') +"
                                  " pg_total_relation_size('archiwum_dni')")) &&
            q.next())
            bajty = q.value(0).toDouble();
    }
    QSqlDatabase::removeDatabase("rozmiar");
    return bajty;
}

void BM_DniMiesiacaPostgres(benchmark::State& stan) {
    BazaSql* b = ArchiwumPostgres();
    if (!b) {
        stan.SkipWithError("no PostgreSQL server could be started");
        return;
    }
    Dni(stan, *b);
    std::vector<DzienTrasy> wszystkie;
    std::string blad;
    std::int64_t rekordow = 0;
    if (b->DniArchiwum(Pojazd1(*b), 0, 99991231, wszystkie, blad))
        for (const DzienTrasy& d : wszystkie)
            rekordow += d.Rekordow;
    stan.counters["bajty_na_rekord"] = BajtyArchiwumPostgres() / static_cast<double>(rekordow);
}
void BM_OtwarcieMiesiacaPostgres(benchmark::State& stan) {
    if (BazaSql* b = ArchiwumPostgres())
        Miesiac(stan, *b);
    else
        stan.SkipWithError("no PostgreSQL server could be started");
}

BENCHMARK(BM_ArchiwizacjaOdczytuSqlite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DniMiesiacaSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OtwarcieMiesiacaSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OtwarcieMiesiacaJakoWidokuSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiwizacjaOdczytuPostgres)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DniMiesiacaPostgres)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OtwarcieMiesiacaPostgres)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace trasograf

// Qt SQL finds its drivers through the application.
int main(int argc, char** argv) {
    QCoreApplication aplikacja(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    trasograf::sqlite.reset();
    trasograf::postgres.reset();
    trasograf::serwer.reset();
    return 0;
}
