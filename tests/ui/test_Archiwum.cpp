// The route archive on both engines: the same table of cases runs on a SQLite file and on a
// PostgreSQL server of the test's own; then what only one engine can meet (a damaged file, a
// full disk, a server stopped while archiving).

#include "platform/BazaSql.h"
#include "platform/PlikIni.h"
#include "platform/WyborBazy.h"

#include "../MalyDysk.h"
#include "analysis/Rekordy.h"
#include "route/ChwilaRekordu.h"
#include "route/DataCzas.h"
#include "ui/OdczytyArchiwum.h"
#include "ui/SerwerPostgres.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace trasograf {
namespace {

using testy::Odczyt;
using testy::Poz;
using testy::Razem;

class Silnik {
public:
    virtual ~Silnik() = default;
    virtual std::unique_ptr<BazaSql> Baza() = 0;
    // A connection of Qt's own to the same database, for what the program never writes.
    virtual QSqlDatabase Surowa(const QString& nazwa) = 0;
};

class SilnikSqlite : public Silnik {
public:
    std::unique_ptr<BazaSql> Baza() override {
        return std::make_unique<BazaSql>(QDir(katalog_.path()).filePath(PlikBazy).toStdString());
    }
    QSqlDatabase Surowa(const QString& nazwa) override {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nazwa);
        db.setDatabaseName(QDir(katalog_.path()).filePath(PlikBazy));
        return db;
    }

private:
    QTemporaryDir katalog_;
};

class SilnikPostgres : public Silnik {
public:
    explicit SilnikPostgres(testy::SerwerPostgres& serwer) : serwer_(serwer) {
        // Each case starts from an empty database.
        {
            QSqlDatabase db = Surowa(QStringLiteral("czyszczenie"));
            if (db.open())
                QSqlQuery(db).exec(QStringLiteral(
                    "DROP TABLE IF EXISTS archiwum_bloki, archiwum_dni, archiwum, adnotacje, "
                    "miejsca, pojazdy, "
                    "wersja_schematu"));
        }
        QSqlDatabase::removeDatabase("czyszczenie");
    }
    std::unique_ptr<BazaSql> Baza() override {
        return std::make_unique<BazaSql>(serwer_.Polaczenie());
    }
    QSqlDatabase Surowa(const QString& nazwa) override {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nazwa);
        const SerwerBazy s = serwer_.Polaczenie();
        db.setHostName(QString::fromStdString(s.Serwer));
        db.setDatabaseName(QString::fromStdString(s.Nazwa));
        db.setUserName(QString::fromStdString(s.Uzytkownik));
        return db;
    }

private:
    testy::SerwerPostgres& serwer_;
};

class ArchiwumTest : public ::testing::TestWithParam<RodzajBazy> {
protected:
    static inline std::unique_ptr<testy::SerwerPostgres> serwer;
    static void TearDownTestSuite() { serwer.reset(); }

    QTemporaryDir katalog;
    std::unique_ptr<Silnik> silnik;
    std::unique_ptr<BazaSql> baza;
    Pojazd pojazd{0, "WX 12345", "Skoda", "Jan", 0};
    std::string blad;

    void SetUp() override {
        const DialektSql d(GetParam());
        if (!QSqlDatabase::isDriverAvailable(d.Sterownik()))
            GTEST_SKIP() << "the Qt driver " << d.PakietSterownika() << " is not installed";
        if (d.Serwer()) {
            if (!serwer)
                serwer = std::make_unique<testy::SerwerPostgres>();
            if (!serwer->Dziala())
                GTEST_SKIP() << serwer->Powod();
            silnik = std::make_unique<SilnikPostgres>(*serwer);
        } else {
            silnik = std::make_unique<SilnikSqlite>();
        }
        baza = silnik->Baza();
        ASSERT_TRUE(baza->Otworz(blad)) << blad;
        ASSERT_TRUE(baza->ZapiszPojazd(pojazd, blad)) << blad;
    }

    std::string Trasa(const std::string& nazwa, const std::vector<TPozycja>& rekordy) {
        const std::string plik =
            QDir(katalog.path()).filePath(QString::fromStdString(nazwa)).toStdString();
        testy::ZapiszRekordy(plik, rekordy);
        return plik;
    }
    WynikArchiwizacji Archiwizuj(BazaSql& b, const std::string& plik) {
        WynikArchiwizacji w;
        EXPECT_TRUE(b.Archiwizuj(pojazd.Id, plik, w, blad)) << blad;
        return w;
    }
    // The vehicle's whole archive as route-file bytes.
    std::string Wszystko() {
        const std::string plik = QDir(katalog.path()).filePath("wynik.trs").toStdString();
        std::int64_t n = 0;
        EXPECT_TRUE(baza->TrasaZArchiwum(pojazd.Id, 0, 99999999999999, plik, n, blad)) << blad;
        return testy::CzytajBajty(plik);
    }
    static std::string Bajty(const std::vector<TPozycja>& r) {
        std::string b;
        for (const auto& p : r)
            b += testy::Bajty(p);
        return b;
    }
};

TEST_P(ArchiwumTest, OdczytPonownyNicNieDodajeARekordyWracajaBajtWBajt) {
    const auto rekordy = Odczyt(2024, 4, 30, 23, 120); // across midnight
    const std::string plik = Trasa("a.trs", rekordy);
    const std::string przed = testy::CzytajBajty(plik);
    const WynikArchiwizacji w = Archiwizuj(*baza, plik);
    EXPECT_EQ(w.Rekordow, 120);
    EXPECT_EQ(w.Dodane, 120);
    EXPECT_EQ(Archiwizuj(*baza, plik).Dodane, 0); // the memory downloaded again, not erased
    EXPECT_EQ(testy::CzytajBajty(plik), przed);
    EXPECT_EQ(Wszystko(), Bajty(rekordy));

    std::vector<DzienTrasy> dni;
    ASSERT_TRUE(baza->DniArchiwum(pojazd.Id, 20240401, 20240531, dni, blad)) << blad;
    ASSERT_EQ(dni.size(), 2u);
    EXPECT_EQ(dni[0].Dzien, 20240430);
    EXPECT_EQ(dni[0].Rekordow, 60);
    EXPECT_EQ(dni[1].Dzien, 20240501);
    EXPECT_EQ(dni[1].Rekordow, 60);
    EXPECT_GT(dni[0].Km, 0.f);
    ASSERT_TRUE(baza->DniArchiwum(pojazd.Id, 20240501, 20240531, dni, blad));
    EXPECT_EQ(dni.size(), 1u);
}

// Three downloads, the second overlapping the first: a span across them is each moment once,
// in time order, and a month lists the days of all three.
TEST_P(ArchiwumTest, ZakresPrzezKilkaOdczytowBezPowtorzen) {
    const auto a = Odczyt(2024, 5, 2, 8, 100), b = Odczyt(2024, 5, 2, 9, 100),
               c = Odczyt(2024, 5, 20, 7, 30);
    EXPECT_EQ(Archiwizuj(*baza, Trasa("c.trs", c)).Dodane, 30);
    EXPECT_EQ(Archiwizuj(*baza, Trasa("a.trs", a)).Dodane, 100);
    EXPECT_EQ(Archiwizuj(*baza, Trasa("b.trs", b)).Dodane, 60); // 09:00-09:39 already there
    std::vector<TPozycja> polaczone(a);
    polaczone.insert(polaczone.end(), b.begin() + 40, b.end());
    EXPECT_EQ(Wszystko(), Bajty(Razem(polaczone, c)));

    const std::string plik = QDir(katalog.path()).filePath("zakres.trs").toStdString();
    std::int64_t n = 0;
    ASSERT_TRUE(baza->TrasaZArchiwum(pojazd.Id, *Chwila(2024, 5, 2, 9, 30),
                                     *Chwila(2024, 5, 2, 10, 0), plik, n, blad))
        << blad;
    EXPECT_EQ(n, 31);
    std::vector<DzienTrasy> dni;
    ASSERT_TRUE(baza->DniArchiwum(pojazd.Id, 20240501, 20240531, dni, blad)) << blad;
    ASSERT_EQ(dni.size(), 2u);
    EXPECT_EQ(dni[0].Rekordow, 160);
    EXPECT_EQ(dni[1].Rekordow, 30);
}

// Two programs archive overlapping downloads of one vehicle at once: each record is stored
// once and none is lost. A writer held off past the bounded wait tries again, as the user would.
TEST_P(ArchiwumTest, DwajPiszacyNaRazNieGubiaINiePowtarzaja) {
    const auto a = Odczyt(2024, 5, 3, 6, 3000), b = Odczyt(2024, 5, 3, 30, 3000);
    const std::string pa = Trasa("a.trs", a), pb = Trasa("b.trs", b);
    const auto pisz = [&](const std::string& plik, std::int64_t& dodane, std::string& komunikat) {
        auto druga = silnik->Baza();
        if (!druga->Otworz(komunikat))
            return;
        WynikArchiwizacji w;
        for (int proba = 0; proba < 50; ++proba)
            if (druga->Archiwizuj(pojazd.Id, plik, w, komunikat) || !druga->Zajeta())
                break;
        dodane = w.Dodane;
    };
    std::int64_t da = 0, db = 0;
    std::string ka, kb;
    std::thread t1(pisz, std::cref(pa), std::ref(da), std::ref(ka));
    std::thread t2(pisz, std::cref(pb), std::ref(db), std::ref(kb));
    t1.join();
    t2.join();
    EXPECT_EQ(da + db, 4440) << ka << kb; // 1560 minutes overlap
    std::vector<TPozycja> polaczone(a);
    polaczone.insert(polaczone.end(), b.begin() + 1560, b.end());
    EXPECT_EQ(Wszystko().size(), polaczone.size() * RozmiarPozycji);
    // Each day's totals count the records of both writers.
    std::vector<DzienTrasy> dni;
    ASSERT_TRUE(baza->DniArchiwum(pojazd.Id, 20240501, 20240531, dni, blad)) << blad;
    ASSERT_EQ(dni.size(), 4u);
    EXPECT_EQ(dni[0].Rekordow, 1080); // from 06:00
    EXPECT_EQ(dni[1].Rekordow, 1440); // whole days, written by both
    EXPECT_EQ(dni[2].Rekordow, 1440);
    EXPECT_EQ(dni[3].Rekordow, 480); // to 08:00
}

// Two desks adding places and vehicles at once: every one is stored, none takes another's key.
TEST_P(ArchiwumTest, DwaBiurkaDodajaNaRazKazdyZapisany) {
    const auto dodawaj = [&](int biurko, int& zapisane, std::string& bledy) {
        auto druga = silnik->Baza();
        std::string k;
        // Held off by the other desk past the bounded wait, the user tries again.
        const auto ponawiaj = [&](auto&& zapis) {
            for (int proba = 0; proba < 50; ++proba)
                if (zapis() || !druga->Zajeta())
                    return;
        };
        ponawiaj([&] { return druga->Otworz(k); });
        for (int i = 0; i < 15; ++i) {
            Miejsce m{0, "Miejsce " + std::to_string(biurko) + "-" + std::to_string(i), 52, 21,
                      100};
            Pojazd p{0, "WX " + std::to_string(biurko * 100 + i), "", "", 0};
            ponawiaj([&] { return druga->ZapiszMiejsce(m, k); });
            if (m.Id == 0)
                bledy += m.Nazwa + ": " + k + "\n";
            ponawiaj([&] { return druga->ZapiszPojazd(p, k); });
            if (p.Id == 0)
                bledy += p.NrRejestracyjny + ": " + k + "\n";
            zapisane += (m.Id != 0) + (p.Id != 0);
        }
    };
    int a = 0, b = 0;
    std::string ka, kb;
    std::thread t1(dodawaj, 1, std::ref(a), std::ref(ka));
    std::thread t2(dodawaj, 2, std::ref(b), std::ref(kb));
    t1.join();
    t2.join();
    EXPECT_EQ(a + b, 60) << ka << kb;
    std::vector<Miejsce> miejsca;
    ASSERT_TRUE(baza->Miejsca(miejsca, blad)) << blad;
    EXPECT_EQ(miejsca.size(), 30u);
    std::vector<Pojazd> pojazdy;
    ASSERT_TRUE(baza->Pojazdy(pojazdy, blad)) << blad;
    EXPECT_EQ(pojazdy.size(), 31u); // and the fixture's own
}

// Quotes and semicolons are values, never SQL, on either engine.
TEST_P(ArchiwumTest, NazwaMiejscaZCudzyslowamiIDwukropkamiWraca) {
    const std::string nazwa = "Stacja \"Orlen\"; O'Brien's'); DROP TABLE archiwum; --";
    Miejsce m{0, nazwa, 52.1, 21.2, 200};
    ASSERT_TRUE(baza->ZapiszMiejsce(m, blad)) << blad;
    auto druga = silnik->Baza();
    ASSERT_TRUE(druga->Otworz(blad)) << blad;
    std::vector<Miejsce> miejsca;
    ASSERT_TRUE(druga->Miejsca(miejsca, blad)) << blad;
    ASSERT_EQ(miejsca.size(), 1u);
    EXPECT_EQ(miejsca[0].Nazwa, nazwa);
    EXPECT_EQ(Archiwizuj(*druga, Trasa("a.trs", Odczyt(2024, 5, 4, 8, 5))).Dodane, 5);
}

// A vehicle the database does not know, or a record without a calendar moment: nothing of
// the download is half stored.
TEST_P(ArchiwumTest, NieznanyPojazdIRekordyNieczytelne) {
    const std::string plik = Trasa("a.trs", Odczyt(2024, 5, 5, 8, 10));
    WynikArchiwizacji w;
    EXPECT_FALSE(baza->Archiwizuj(pojazd.Id + 7, plik, w, blad));
    EXPECT_EQ(blad, "Tego pojazdu nie ma w bazie danych.");
    auto rekordy = Odczyt(2024, 5, 5, 8, 10);
    rekordy[3].Data.Ustaw("31/02/24");
    // A damaged field (a NUL byte no server's text takes) is kept as the route file holds it.
    rekordy[5].Szerokosc.Ustaw(std::string("52\0"
                                           "0.0000N",
                                           10));
    w = Archiwizuj(*baza, Trasa("b.trs", rekordy));
    EXPECT_EQ(w.Dodane, 9);
    EXPECT_EQ(w.Nieczytelne, 1);
    rekordy.erase(rekordy.begin() + 3);
    EXPECT_EQ(Wszystko(), Bajty(rekordy));
}

// A database the previous version wrote, a row for each record: opened, its records are the
// same bytes and days as before, and a download of them again adds nothing.
TEST_P(ArchiwumTest, ArchiwumPoprzedniejWersjiPrzeniesioneBezStrat) {
    baza.reset();
    const auto rekordy = Razem(Odczyt(2024, 6, 1, 23, 90), Odczyt(2024, 6, 9, 8, 20));
    {
        QSqlDatabase db = silnik->Surowa(QStringLiteral("poprzednia"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const char* sql :
             {"DROP TABLE archiwum_bloki", "DROP TABLE archiwum_dni",
              "UPDATE wersja_schematu SET wersja = 2",
              "CREATE TABLE archiwum (pojazd INTEGER NOT NULL REFERENCES pojazdy (id),"
              " chwila BIGINT NOT NULL, szerokosc VARCHAR(10) NOT NULL,"
              " dlugosc VARCHAR(10) NOT NULL, predkosc VARCHAR(3) NOT NULL,"
              " wlaczenie SMALLINT NOT NULL, PRIMARY KEY (pojazd, chwila))",
              "CREATE TABLE archiwum_dni (pojazd INTEGER NOT NULL REFERENCES pojazdy (id),"
              " dzien INTEGER NOT NULL, rekordow INTEGER NOT NULL,"
              " km DOUBLE PRECISION NOT NULL, PRIMARY KEY (pojazd, dzien))",
              "INSERT INTO archiwum_dni VALUES (1, 20240601, 60, 1.5)"})
            ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql;
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO archiwum VALUES (?, ?, ?, ?, ?, ?)")));
        for (const TPozycja& r : rekordy) {
            for (const QVariant& v :
                 {QVariant(qlonglong{pojazd.Id}), QVariant(qlonglong{*ChwilaRekordu(r)}),
                  QVariant(QString::fromStdString(r.Szerokosc.Tekst())),
                  QVariant(QString::fromStdString(r.Dlugosc.Tekst())),
                  QVariant(QString::fromStdString(r.Predkosc.Tekst())), QVariant(int{r.Wlaczenie})})
                q.addBindValue(v);
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("poprzednia"));
    baza = silnik->Baza();
    ASSERT_TRUE(baza->Otworz(blad)) << blad;
    EXPECT_EQ(Wszystko(), Bajty(rekordy));
    std::vector<DzienTrasy> dni;
    ASSERT_TRUE(baza->DniArchiwum(pojazd.Id, 20240601, 20240630, dni, blad)) << blad;
    ASSERT_EQ(dni.size(), 1u); // the days' totals are kept as they were
    EXPECT_EQ(dni[0].Rekordow, 60);
    EXPECT_EQ(Archiwizuj(*baza, Trasa("a.trs", rekordy)).Dodane, 0);
    {
        QSqlDatabase db = silnik->Surowa(QStringLiteral("po"));
        ASSERT_TRUE(db.open());
        EXPECT_FALSE(db.tables().contains(QStringLiteral("archiwum")));
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT wersja FROM wersja_schematu")) && q.next());
        EXPECT_EQ(q.value(0).toInt(), BazaSql::WersjaSchematu);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("po"));
}

INSTANTIATE_TEST_SUITE_P(Silniki, ArchiwumTest,
                         ::testing::Values(RodzajBazy::Sqlite, RodzajBazy::Postgresql),
                         [](const auto& i) {
                             return i.param == RodzajBazy::Sqlite ? "SQLite" : "PostgreSQL";
                         });

// A download meets a server switched off: the call says so, the route file is as it was, and
// once the server is back the same object connects again and stores every record.
TEST(ArchiwumPostgres, SerwerZatrzymanyPrzyArchiwizacjiNicNieGubi) {
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        GTEST_SKIP() << "the Qt driver libqt6sql6-psql is not installed";
    testy::SerwerPostgres serwer;
    if (!serwer.Dziala())
        GTEST_SKIP() << serwer.Powod();
    QTemporaryDir katalog;
    const std::string plik = QDir(katalog.path()).filePath("a.trs").toStdString();
    testy::ZapiszRekordy(plik, Odczyt(2024, 5, 6, 7, 2000));
    const std::string przed = testy::CzytajBajty(plik);
    BazaSql baza(serwer.Polaczenie());
    std::string blad;
    ASSERT_TRUE(baza.Otworz(blad)) << blad;
    Pojazd p{0, "WX 2", "", "", 0};
    ASSERT_TRUE(baza.ZapiszPojazd(p, blad)) << blad;
    ASSERT_TRUE(serwer.Stop(true));
    WynikArchiwizacji w;
    EXPECT_FALSE(baza.Archiwizuj(p.Id, plik, w, blad));
    EXPECT_EQ(blad.rfind(BazaSql::ZerwanaTekst, 0), 0u) << blad;
    EXPECT_NE(blad.find("Serwer: "), std::string::npos) << blad;
    EXPECT_EQ(w.Dodane, 0);
    EXPECT_FALSE(baza.Archiwizuj(p.Id, plik, w, blad)); // still gone: said again, not hung
    EXPECT_EQ(testy::CzytajBajty(plik), przed);
    ASSERT_TRUE(serwer.Start());
    ASSERT_TRUE(baza.Archiwizuj(p.Id, plik, w, blad)) << blad;
    EXPECT_EQ(w.Dodane, 2000);
}

// A full disk under the SQLite file: the archive refuses the download whole and keeps what
// it held; the route file is only read.
TEST(ArchiwumSqlite, PelnyDyskOdrzucaOdczytWCalosci) {
    testy::MalyDysk dysk(512 * 1024);
    if (!dysk.Zamontowany())
        GTEST_SKIP() << "no small file system can be mounted here (needs root)";
    QTemporaryDir katalog;
    const std::string maly = QDir(katalog.path()).filePath("a.trs").toStdString();
    const std::string duzy = QDir(katalog.path()).filePath("b.trs").toStdString();
    testy::ZapiszRekordy(maly, Odczyt(2024, 5, 7, 7, 50));
    testy::ZapiszRekordy(duzy, Odczyt(2024, 5, 8, 7, 20000));
    const std::string przed = testy::CzytajBajty(duzy);
    BazaSql baza(dysk.Plik(PlikBazy));
    std::string blad;
    ASSERT_TRUE(baza.Otworz(blad)) << blad;
    Pojazd p{0, "WX 3", "", "", 0};
    ASSERT_TRUE(baza.ZapiszPojazd(p, blad)) << blad;
    WynikArchiwizacji w;
    ASSERT_TRUE(baza.Archiwizuj(p.Id, maly, w, blad)) << blad;
    dysk.Zapelnij();
    EXPECT_FALSE(baza.Archiwizuj(p.Id, duzy, w, blad));
    EXPECT_FALSE(blad.empty());
    EXPECT_EQ(testy::CzytajBajty(duzy), przed);
    std::vector<DzienTrasy> dni;
    ASSERT_TRUE(baza.DniArchiwum(p.Id, 20240501, 20240531, dni, blad)) << blad;
    ASSERT_EQ(dni.size(), 1u);
    EXPECT_EQ(dni[0].Rekordow, 50);
}

// [Baza] of the settings: the working folder's file unless it names a server, whose values it
// passes on as they are written; a server that cannot be reached is told, with where it is.
TEST(WyborBazy, PlikAlboSerwerZUstawien) {
    PlikIni ini("/nieistniejacy/Rejestrator.ini");
    EXPECT_EQ(BazaZUstawien(ini, "/katalog/")->Sciezka(), "/katalog/Trasograf.db");
    ini.WczytajTekst("[Baza]\nRodzaj=postgresql\nSerwer=/nieistniejacy folder\nPort=6543\n"
                     "Nazwa=biuro\nUzytkownik=jan\n");
    ASSERT_TRUE(BazaNaSerwerze(ini));
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        GTEST_SKIP() << "the Qt driver libqt6sql6-psql is not installed";
    const auto baza = BazaZUstawien(ini, "/katalog/");
    std::string blad;
    EXPECT_FALSE(baza->Otworz(blad));
    EXPECT_NE(blad.find("/nieistniejacy folder"), std::string::npos) << blad;
    EXPECT_NE(blad.find("Serwer: /nieistniejacy folder, port 6543, baza biuro"), std::string::npos)
        << blad;
}

} // namespace

void PrintTo(RodzajBazy r, std::ostream* os) {
    *os << (r == RodzajBazy::Sqlite ? "SQLite" : "PostgreSQL");
}

} // namespace trasograf
