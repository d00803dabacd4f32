// The SQLite database of vehicles, places and annotations: what survives reopening, what is
// written over rather than doubled, and the files it refuses to use.

#include "platform/BazaSql.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace trasograf {
namespace {

// Runs BazaSql against real SQLite files, each test in a temporary folder of its own that goes
// away with the fixture. A test opens a BazaSql on the shared path, calls it, and judges it by the
// returned bool, the message left in blad and what is read back. To show what reached the file,
// some tests destroy one object and open another on the same path. Where a file must be damaged,
// old or held by somebody else, the test goes round the class, with the fixture's helpers or a
// named Qt connection. Such a connection is removed by name only after its handles are gone.
class BazaSqlTest : public ::testing::Test {
protected:
    QTemporaryDir katalog;
    // Built from katalog, so it must stay declared after it: members are initialised in the order
    // of declaration.
    std::string plik = QDir(katalog.path()).filePath(PlikBazy).toStdString();
    std::string blad;

    void SetUp() override {
        // A skip raised in SetUp also keeps the test body from running, so a machine without the
        // driver reports no failures.
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
            GTEST_SKIP() << "the Qt SQLite driver (libqt6sql6-sqlite) is not installed";
    }

    QByteArray Bajty() {
        QFile f(QString::fromStdString(plik));
        // A file that cannot be opened reads as empty, which fails a comparison with the non-empty
        // bytes a test wrote.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void Zapisz(const QByteArray& b) {
        QFile f(QString::fromStdString(plik));
        // A failed ASSERT here leaves only this helper; the calling test carries on. Opening with
        // WriteOnly truncates, so b becomes the whole content.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    // Runs SQL on the file past the program's own connection.
    void Sql(const char* polecenie) {
        {
            // The inner block ends the lives of db and q before removeDatabase, which Qt requires.
            // The name is then free for the next call, as when a test runs several statements in a
            // row.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "obok");
            db.setDatabaseName(QString::fromStdString(plik));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QString::fromLatin1(polecenie)));
        }
        QSqlDatabase::removeDatabase("obok");
    }
};

TEST_F(BazaSqlTest, PojazdyMiejscaIAdnotacjePrzetrwajaPonowneOtwarcie) {
    // Id 0 marks a vehicle not yet stored; a successful save writes the new key into the object,
    // and the annotations below depend on it.
    Pojazd p{0, "WX 12345", "Skoda Octavia", "Jan Kowalski", 12000};
    Miejsce m{0, "Magazyn \"Północ\"", 52.2242775, 21.0020561, 300};
    {
        BazaSql baza(plik);
        ASSERT_TRUE(baza.Otworz(blad)) << blad;
        ASSERT_TRUE(baza.ZapiszPojazd(p, blad)) << blad;
        EXPECT_NE(p.Id, 0);
        ASSERT_TRUE(baza.ZapiszMiejsce(m, blad)) << blad;
        ASSERT_TRUE(baza.ZapiszAdnotacje(p.Id, "2024-05-01 08:00:00",
                                         {"Dostawa do klienta", "Anna Nowak", false}, blad));
        // Same vehicle and same start as the call above, so this replaces that annotation. All
        // three fields differ, the driver going from a name to empty, so a partial overwrite would
        // show.
        ASSERT_TRUE(baza.ZapiszAdnotacje(p.Id, "2024-05-01 08:00:00",
                                         {"Dostawa do klienta – poprawiona", "", true}, blad));
        // A June trip, outside the range asked for below: the single result there also proves that
        // the upper bound is respected.
        ASSERT_TRUE(baza.ZapiszAdnotacje(p.Id, "2024-06-02 09:00:00", {"Serwis", "", false}, blad));
    }
    // The first object was destroyed with its block, so what follows is read from the file and not
    // from anything it held in memory.
    BazaSql baza(plik);
    ASSERT_TRUE(baza.Otworz(blad)) << blad;
    std::vector<Pojazd> pojazdy;
    ASSERT_TRUE(baza.Pojazdy(pojazdy, blad));
    ASSERT_EQ(pojazdy.size(), 1u);
    EXPECT_EQ(pojazdy[0].Id, p.Id);
    EXPECT_EQ(pojazdy[0].NrRejestracyjny, "WX 12345");
    EXPECT_EQ(pojazdy[0].MarkaModel, "Skoda Octavia");
    EXPECT_EQ(pojazdy[0].Kierowca, "Jan Kowalski");
    EXPECT_EQ(pojazdy[0].StanLicznika, 12000);
    std::vector<Miejsce> miejsca;
    ASSERT_TRUE(baza.Miejsca(miejsca, blad));
    ASSERT_EQ(miejsca.size(), 1u);
    EXPECT_EQ(miejsca[0].Nazwa, "Magazyn \"Północ\"");
    EXPECT_DOUBLE_EQ(miejsca[0].Szerokosc, 52.2242775);
    EXPECT_DOUBLE_EQ(miejsca[0].Dlugosc, 21.0020561);
    EXPECT_EQ(miejsca[0].Promien, 300);
    std::map<std::string, Adnotacja> maj;
    // As text, a bare date sorts before every moment of that day, so 08:00 on the 1st is included;
    // the upper bound needs its time to take in the whole of the 31st.
    ASSERT_TRUE(baza.Adnotacje(p.Id, "2024-05-01", "2024-05-31 23:59:59", maj, blad));
    ASSERT_EQ(maj.size(), 1u); // one per trip: written over, never doubled
    EXPECT_EQ(maj["2024-05-01 08:00:00"].Cel, "Dostawa do klienta – poprawiona");
    EXPECT_EQ(maj["2024-05-01 08:00:00"].Kierowca, "");
    EXPECT_TRUE(maj["2024-05-01 08:00:00"].Prywatny);
    std::map<std::string, Adnotacja> inny;
    ASSERT_TRUE(baza.Adnotacje(p.Id + 1, "2024-01-01", "2024-12-31 23:59:59", inny, blad));
    EXPECT_TRUE(inny.empty()); // another vehicle's trips at the same moments are its own
}

TEST_F(BazaSqlTest, TekstUzytkownikaJestWartosciaNigdySql) {
    BazaSql baza(plik);
    ASSERT_TRUE(baza.Otworz(blad)) << blad;
    // Pasted into a statement, the quote and bracket would end the value and the DROP would run.
    // Reading the list afterwards shows both that the table survived and that the name came back
    // unchanged.
    Miejsce m{0, "x'); DROP TABLE miejsca; --", 52, 21, 150};
    ASSERT_TRUE(baza.ZapiszMiejsce(m, blad)) << blad;
    Pojazd p{0, "WX' OR '1'='1", "", "", 0};
    ASSERT_TRUE(baza.ZapiszPojazd(p, blad)) << blad;
    std::vector<Miejsce> miejsca;
    ASSERT_TRUE(baza.Miejsca(miejsca, blad)) << blad;
    ASSERT_EQ(miejsca.size(), 1u);
    EXPECT_EQ(miejsca[0].Nazwa, "x'); DROP TABLE miejsca; --");
    std::vector<Pojazd> pojazdy;
    ASSERT_TRUE(baza.Pojazdy(pojazdy, blad));
    // at() throws on an empty list, so a lost vehicle fails the test instead of reading past the
    // end.
    EXPECT_EQ(pojazdy.at(0).NrRejestracyjny, "WX' OR '1'='1");
}

// A change of the list is written whole or not at all; a name longer than the editors allow is
// refused by the database too.
TEST_F(BazaSqlTest, ZmianyMiejscWJednejTransakcji) {
    BazaSql baza(plik);
    ASSERT_TRUE(baza.Otworz(blad)) << blad;
    Miejsce a{0, "Baza", 52, 21, 150}, b{0, "Sklep", 52.1, 21, 150};
    ASSERT_TRUE(baza.ZapiszMiejsce(a, blad));
    ASSERT_TRUE(baza.ZapiszMiejsce(b, blad));
    const std::string zaDluga(static_cast<std::size_t>(NajdluzszaNazwaMiejsca) + 1, 'x');
    a.Nazwa = "Baza główna";
    // The batch is changed places, new places, then keys to delete. Only the new one is invalid,
    // so a rename of a or a deletion of b that outlived the refusal would show in the list below.
    EXPECT_FALSE(baza.ZmienMiejsca({{a}, {{0, zaDluga, 52.2, 21, 80}}, {b.Id}}, blad));
    EXPECT_EQ(blad, ZaDlugaNazwaMiejsca);
    std::vector<Miejsce> miejsca;
    ASSERT_TRUE(baza.Miejsca(miejsca, blad));
    ASSERT_EQ(miejsca.size(), 2u); // nothing of it kept
    EXPECT_EQ(miejsca[0].Nazwa, "Baza");

    // The same batch with a valid name: two places, plus one added, minus one deleted, leaves two.
    ASSERT_TRUE(baza.ZmienMiejsca({{a}, {{0, "Stacja", 52.2, 21, 80}}, {b.Id}}, blad)) << blad;
    ASSERT_TRUE(baza.Miejsca(miejsca, blad));
    ASSERT_EQ(miejsca.size(), 2u);
    EXPECT_EQ(miejsca[0].Nazwa, "Baza główna");
    EXPECT_EQ(miejsca[1].Nazwa, "Stacja");
    Miejsce c{0, zaDluga, 52, 21, 150};
    EXPECT_FALSE(baza.ZapiszMiejsce(c, blad));
    Pojazd p{0, std::string(NajdluzszyNumerRejestracyjny + 1, '7'), "", "", 0};
    EXPECT_FALSE(baza.ZapiszPojazd(p, blad));
    EXPECT_EQ(blad, "Numer rejestracyjny może mieć najwyżej 20 znaków!");
    EXPECT_FALSE(baza.ZapiszAdnotacje(1, "2024-05-01 08:00:00",
                                      {std::string(NajdluzszyCel + 1, 'c'), "", false}, blad));
    // Zajeta tells a database held by another from a refused value. A caller that retries while it
    // is true must not repeat a save that can never succeed.
    EXPECT_FALSE(baza.Zajeta());
}

// Another connection holds the file with BEGIN EXCLUSIVE: every call gives up after the bounded
// wait and says in Polish who holds the database; once it lets go, the same call succeeds.
TEST_F(BazaSqlTest, BazaZajetaPrzezInnePolaczenieDajeKomunikatIPozwalaPonowic) {
    // druga stays closed here; opening it is the first case in the table, so it happens while the
    // lock is held.
    BazaSql baza(plik), druga(plik);
    ASSERT_TRUE(baza.Otworz(blad)) << blad;
    const struct {
        const char* Opis;
        std::function<bool(std::string&)> Wywolanie;
        // The object whose Zajeta the loop asks, since the first case calls druga and the others
        // baza.
        const BazaSql* Ktora = nullptr;
    } przypadki[] = {
        {"otwarcie drugiej kopii", [&](std::string& b) { return druga.Otworz(b); }, &druga},
        {"odczyt miejsc",
         [&](std::string& b) {
             std::vector<Miejsce> m;
             return baza.Miejsca(m, b);
         },
         &baza},
        {"zapis miejsca",
         [&](std::string& b) {
             // Made anew on each call, so the retry after the lock is released starts from Id 0
             // again.
             Miejsce m{0, "Baza", 52, 21, 150};
             return baza.ZapiszMiejsce(m, b);
         },
         &baza},
        {"zapis pojazdu",
         [&](std::string& b) {
             Pojazd p{0, "WX 1", "", "", 0};
             return baza.ZapiszPojazd(p, b);
         },
         &baza},
    };
    QSqlDatabase obca = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "obca");
    obca.setDatabaseName(QString::fromStdString(plik));
    ASSERT_TRUE(obca.open());
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.Opis);
        QSqlQuery q(obca);
        // The exclusive lock is taken at once and shuts out readers too, which is why reading the
        // places is expected to fail like the saves.
        ASSERT_TRUE(q.exec("BEGIN EXCLUSIVE"));
        blad.clear();
        EXPECT_FALSE(c.Wywolanie(blad));
        // rfind with position 0 tests only the beginning: the message must start with this text,
        // and more may follow.
        EXPECT_EQ(blad.rfind(BazaSql::ZajetaTekst, 0), 0u) << blad;
        EXPECT_EQ(blad.find("locked"), std::string::npos) << blad;
        EXPECT_TRUE(c.Ktora->Zajeta());
        ASSERT_TRUE(q.exec("COMMIT"));
        EXPECT_TRUE(c.Wywolanie(blad)) << blad;
        // The flag describes the latest call, so a success has to clear it.
        EXPECT_FALSE(c.Ktora->Zajeta());
    }
    obca.close();
    // Assigning an empty handle drops the last reference to the connection, which must happen
    // before it is removed by name.
    obca = QSqlDatabase();
    QSqlDatabase::removeDatabase("obca");
}

TEST_F(BazaSqlTest, DrugiPojazdOTymSamymNumerzeJestOdrzucony) {
    BazaSql baza(plik);
    ASSERT_TRUE(baza.Otworz(blad)) << blad;
    Pojazd a{0, "WX 12345", "Skoda", "", 0}, b{0, "WX 12345", "Fiat", "", 0};
    ASSERT_TRUE(baza.ZapiszPojazd(a, blad));
    EXPECT_FALSE(baza.ZapiszPojazd(b, blad));
    EXPECT_EQ(blad, "Pojazd WX 12345 jest już w bazie.");
    // A refused save leaves the key at 0, so the object still counts as new.
    EXPECT_EQ(b.Id, 0);
    // a holds the key from its first save, so saving it again updates that row.
    a.StanLicznika = 15000;
    EXPECT_TRUE(baza.ZapiszPojazd(a, blad)) << blad; // its own number is no conflict
}

TEST_F(BazaSqlTest, UszkodzonyPlikDajeKomunikatIZostajeNietkniety) {
    const QByteArray smieci(4096, '\x5a');
    Zapisz(smieci);
    BazaSql baza(plik);
    EXPECT_FALSE(baza.Otworz(blad));
    EXPECT_NE(blad.find("Plik: " + plik), std::string::npos) << blad;
    // The file line alone takes 6 characters for its label plus the path, so passing 8 means that
    // at least 3 characters of other text are there.
    EXPECT_GT(blad.size(), plik.size() + 8) << blad; // the driver's own reason comes first
    EXPECT_EQ(Bajty(), smieci);
    std::vector<Miejsce> miejsca;
    // After a failed open, reading, saving and archiving must each return false, and the bytes are
    // compared once more at the end.
    EXPECT_FALSE(baza.Miejsca(miejsca, blad)); // and nothing else is tried on it
    Miejsce m{0, "Baza", 52, 21, 150};
    EXPECT_FALSE(baza.ZapiszMiejsce(m, blad));
    WynikArchiwizacji w;
    EXPECT_FALSE(baza.Archiwizuj(1, plik, w, blad));
    EXPECT_EQ(Bajty(), smieci);
}

TEST_F(BazaSqlTest, PlikNowszejWersjiNieJestRuszany) {
    {
        BazaSql baza(plik);
        ASSERT_TRUE(baza.Otworz(blad)) << blad;
    }
    // The number must stay above BazaSql::WersjaSchematu for the file to count as newer; the
    // expected message quotes it.
    Sql("UPDATE wersja_schematu SET wersja = 7");
    BazaSql baza(plik);
    EXPECT_FALSE(baza.Otworz(blad));
    EXPECT_EQ(blad.rfind("Baza danych pochodzi z nowszej wersji programu (schemat 7).", 0), 0u)
        << blad;
}

TEST_F(BazaSqlTest, PlikKtoregoNieMoznaUtworzycDajeKomunikat) {
    // Neither folder exists in the fresh temporary one, so SQLite cannot create the file there.
    BazaSql baza(QDir(katalog.path()).filePath("brak/folder/Trasograf.db").toStdString());
    EXPECT_FALSE(baza.Otworz(blad));
    EXPECT_NE(blad.find("brak/folder/Trasograf.db"), std::string::npos) << blad;
}

TEST_F(BazaSqlTest, NowaBazaMaSchematBiezacejWersji) {
    {
        BazaSql baza(plik);
        ASSERT_TRUE(baza.Otworz(blad)) << blad;
        EXPECT_TRUE(baza.Otworz(blad)); // once open, it stays so
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "sprawdz");
    db.setDatabaseName(QString::fromStdString(plik));
    ASSERT_TRUE(db.open());
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("SELECT wersja FROM wersja_schematu"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), BazaSql::WersjaSchematu);
        // The version table holds exactly one row.
        EXPECT_FALSE(q.next());
        for (const char* t : {"pojazdy", "miejsca", "adnotacje", "archiwum_bloki", "archiwum_dni"})
            EXPECT_TRUE(db.tables().contains(QString::fromLatin1(t))) << t;
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("sprawdz");
}

// A file of the first schema, from before the archive, keeps its vehicles and gains the archive.
TEST_F(BazaSqlTest, PlikPierwszejWersjiDostajeArchiwumIZachowujePojazdy) {
    // One statement per call, since Qt's SQLite driver refuses several at once. The first call
    // creates the file.
    for (const char* sql :
         {"CREATE TABLE wersja_schematu (wersja INTEGER NOT NULL)",
          "INSERT INTO wersja_schematu (wersja) VALUES (1)",
          "CREATE TABLE pojazdy (id INTEGER NOT NULL PRIMARY KEY,"
          " nr_rejestracyjny VARCHAR(20) NOT NULL UNIQUE, marka_model VARCHAR(100) NOT NULL,"
          " kierowca VARCHAR(100) NOT NULL, stan_licznika INTEGER NOT NULL)",
          "CREATE TABLE miejsca (id INTEGER NOT NULL PRIMARY KEY, nazwa VARCHAR(100) NOT NULL,"
          " szerokosc DOUBLE PRECISION NOT NULL, dlugosc DOUBLE PRECISION NOT NULL,"
          " promien INTEGER NOT NULL)",
          "CREATE TABLE adnotacje (pojazd INTEGER NOT NULL REFERENCES pojazdy (id),"
          " poczatek CHAR(19) NOT NULL, cel VARCHAR(200) NOT NULL, kierowca VARCHAR(100) NOT"
          " NULL, prywatny SMALLINT NOT NULL, PRIMARY KEY (pojazd, poczatek))",
          "INSERT INTO pojazdy VALUES (4, 'WX 1', 'Fiat', 'Ola', 100)"})
        Sql(sql);
    BazaSql baza(plik);
    ASSERT_TRUE(baza.Otworz(blad)) << blad;
    std::vector<Pojazd> pojazdy;
    ASSERT_TRUE(baza.Pojazdy(pojazdy, blad)) << blad;
    ASSERT_EQ(pojazdy.size(), 1u);
    // Key 4 could not come from numbering a lone vehicle afresh, so it shows that the row was
    // kept.
    EXPECT_EQ(pojazdy[0].Id, 4);
    std::vector<DzienTrasy> dni;
    // A missing archive table would make this query fail; success with an empty list means the
    // table was added and holds nothing for this vehicle.
    EXPECT_TRUE(baza.DniArchiwum(4, 20240101, 20241231, dni, blad)) << blad;
    EXPECT_TRUE(dni.empty());
}

} // namespace
} // namespace trasograf
