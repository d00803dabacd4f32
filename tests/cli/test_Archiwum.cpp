// trasograf-cli's archive commands as a user runs them: downloads added under a vehicle, the
// days of a month, a span written back as a route; on the SQLite file and, through [Baza] of
// Rejestrator.ini, on a PostgreSQL server of the test's own.

#include "TestCli.h"

#include "analysis/Rekordy.h"
#include "platform/BazaSql.h"
#include "ui/SerwerPostgres.h"

#include <QSqlDatabase>

namespace trasograf::testy {
namespace {

// Ten records a minute apart from `godzina`:`minuta` on 2 May 2024, moving at 60 km/h.
std::vector<TPozycja> Odczyt(int godzina, int minuta) {
    // `minuta` must be at most 50, because nothing carries minute 60 over into the next hour.
    std::vector<TPozycja> r;
    for (int i = 0; i < 10; ++i) {
        char czas[16], szer[16];
        std::snprintf(czas, sizeof czas, "%02d:%02d:00", godzina, minuta + i);
        // The latitude depends on the minute alone, so two downloads give the same place for the
        // same minute: 08:05 is 5200.0500N in both Odczyt(8, 0) and Odczyt(8, 5). Each step is
        // 0.01 of a minute of arc, about 18.5 m.
        std::snprintf(szer, sizeof szer, "5200.%04dN", 100 * (minuta + i));
        r.push_back(Poz("02/05/24", czas, i == 0 ? "0" : "60", i == 0, szer));
    }
    return r;
}

// Every test starts with an SQLite archive in its own folder that holds one vehicle and no
// records, at the path the program derives from XDG_DATA_HOME.
class ArchiwumCli : public TestCli {
protected:
    // A skip or a fatal failure here keeps the test's body from running. The PostgreSQL tests pass
    // through it too, so they need the SQLite driver as well as their own.
    void SetUp() override {
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
            GTEST_SKIP() << "the Qt SQLite driver (libqt6sql6-sqlite) is not installed";
        // SQLite creates a missing database file but not its folder, so the folder has to come
        // first.
        std::filesystem::create_directories(Dane() + "/Trasograf");
        BazaSql baza(Dane() + "/Trasograf/" + PlikBazy);
        DodajPojazd(baza);
    }
    // Takes the open-to-be database as a parameter so that the SQLite file and a server get the
    // same vehicle. A failed ASSERT leaves only this helper, not the test that called it.
    static void DodajPojazd(BazaSql& baza) {
        std::string blad;
        ASSERT_TRUE(baza.Otworz(blad)) << blad;
        Pojazd p{0, "WX 12345", "Skoda", "Jan", 0};
        ASSERT_TRUE(baza.ZapiszPojazd(p, blad)) << blad;
    }
    // Two downloads overlapping by five minutes, added, then the month and a span read back.
    void DwaOdczytyIZakres() {
        // The first file covers 08:00 to 08:09 and the second 08:05 to 08:14, so 08:05 to 08:09 is
        // in both.
        ZapiszRekordy(Plik("a.trs"), Odczyt(8, 0));
        ZapiszRekordy(Plik("b.trs"), Odczyt(8, 5));
        WynikCli w = Cli({"archiwum", "dodaj", Plik("a.trs"), "--pojazd", "WX 12345"});
        ASSERT_EQ(w.Kod, 0) << w.Bledy;
        EXPECT_EQ(w.Wyjscie, "Pozycje trasy: 10\nDodane do archiwum: 10\nJuż w archiwum: 0\n");
        w = Cli({"archiwum", "dodaj", Plik("b.trs"), "--pojazd=WX 12345"});
        ASSERT_EQ(w.Kod, 0) << w.Bledy;
        // The second file's 08:05 is its opening record, with speed 0, while the archive already
        // holds 08:05 at 60 km/h. It still counts among the five already there, so a record need
        // not match in every field to be a duplicate.
        EXPECT_EQ(w.Wyjscie, "Pozycje trasy: 10\nDodane do archiwum: 5\nJuż w archiwum: 5\n");

        w = Cli({"archiwum", "dni", "--pojazd", "WX 12345", "--miesiac", "2024-05"});
        ASSERT_EQ(w.Kod, 0) << w.Bledy;
        // Fifteen records make 14 steps of about 18.5 m, some 0.26 km, printed as 0.3.
        EXPECT_EQ(w.Wyjscie, "Dzień\tPozycje\tDroga [km]\n02/05/2024\t15\t0.3\nRazem\t15\t0.3\n");
        // A month without records is no error text: the header and a zero total are still printed.
        w = Cli({"archiwum", "dni", "--pojazd", "WX 12345", "--miesiac", "2024-06"});
        EXPECT_EQ(w.Wyjscie, "Dzień\tPozycje\tDroga [km]\nRazem\t0\t0.0\n");

        // The start is inclusive, and an end given as a bare date takes in that whole day: 08:03
        // to 08:14 is 12 records. Were the end read as midnight, nothing would be left.
        w = Cli({"archiwum", "trasa", "--pojazd", "WX 12345", "--od", "02/05/2024 08:03:00", "--do",
                 "02/05/2024", "-o", Plik("zakres.trs")});
        ASSERT_EQ(w.Kod, 0) << w.Bledy;
        EXPECT_EQ(w.Wyjscie, "Pozycje: 12\n");
        const auto a = Odczyt(8, 0), b = Odczyt(8, 5);
        // Seven records from the first download, 08:03 to 08:09, then five from the second, 08:10
        // to 08:14. The shared minutes are expected as the first download wrote them, since the
        // later copies were not added.
        std::vector<TPozycja> oczekiwane(a.begin() + 3, a.end());
        oczekiwane.insert(oczekiwane.end(), b.begin() + 5, b.end());
        std::string bajty;
        for (const TPozycja& p : oczekiwane)
            bajty += Bajty(p);
        // Comparing whole files shows that the route holds the records' bytes in time order and
        // nothing before, between or after them.
        EXPECT_EQ(Czytaj(Plik("zakres.trs")), bajty);
    }
};

// No Rejestrator.ini is written here, so this also covers the archive used when no settings choose
// one.
TEST_F(ArchiwumCli, DwaOdczytyMiesiacIZakresNaSqlite) {
    DwaOdczytyIZakres();
}

// The same commands on the office's server, chosen by Rejestrator.ini alone.
TEST_F(ArchiwumCli, TeSamePoleceniaNaSerwerzeZUstawien) {
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        GTEST_SKIP() << "the Qt driver libqt6sql6-psql is not installed";
    SerwerPostgres serwer;
    if (!serwer.Dziala())
        GTEST_SKIP() << serwer.Powod();
    {
        // The block ends this connection object's life before the program is started on the same
        // database.
        BazaSql baza(serwer.Polaczenie());
        DodajPojazd(baza);
    }
    const SerwerBazy s = serwer.Polaczenie();
    Ustawienia("[Baza]\nRodzaj=postgresql\nSerwer=" + s.Serwer + "\nPort=5432\nNazwa=" + s.Nazwa +
               "\nUzytkownik=" + s.Uzytkownik + "\n");
    // SetUp has already made the SQLite file. It must go now, or the last check could not tell
    // whether the program had created one.
    std::filesystem::remove(Dane() + "/Trasograf/" + PlikBazy);
    DwaOdczytyIZakres();
    EXPECT_FALSE(std::filesystem::exists(Dane() + "/Trasograf/" + PlikBazy));
}

// A server that asks for a password: with no terminal to ask on, the run ends saying where a
// password can be given; libpq's PGPASSFILE gives it, and then the run needs nobody.
TEST_F(ArchiwumCli, SerwerZHaslemBezTerminalaMowiGdziePodacHaslo) {
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        GTEST_SKIP() << "the Qt driver libqt6sql6-psql is not installed";
    SerwerPostgres serwer("sekret-1234");
    if (!serwer.Dziala())
        GTEST_SKIP() << serwer.Powod();
    // The password is put only into the copy used to add the vehicle; the settings written below
    // leave it out, so the program has to get it elsewhere.
    SerwerBazy s = serwer.Polaczenie();
    {
        s.Haslo = "sekret-1234";
        BazaSql baza(s);
        DodajPojazd(baza);
    }
    Ustawienia("[Baza]\nRodzaj=postgresql\nSerwer=" + s.Serwer + "\nPort=5432\nNazwa=" + s.Nazwa +
               "\nUzytkownik=" + s.Uzytkownik + "\n");
    OpcjeCli o = Opcje({"archiwum", "dni", "--pojazd", "WX 12345", "--miesiac", "2024-05"});
    // The file does not exist yet, so the first run finds no password through it. The same options
    // then serve the second run, where only the file has changed.
    o.Srodowisko["PGPASSFILE"] = Plik("pgpass");
    WynikCli w = UruchomCli(o);
    EXPECT_EQ(w.Kod, 1);
    EXPECT_EQ(w.Wyjscie, "");
    for (const char* czesc :
         {"wejście nie jest terminalem", "hasła użytkownika trasograf", "~/.pgpass", "PGPASSFILE"})
        EXPECT_NE(w.Bledy.find(czesc), std::string::npos) << czesc << " in " << w.Bledy;
    EXPECT_EQ(w.Bledy.find("sekret"), std::string::npos);

    std::ofstream(Plik("pgpass")) << "*:*:*:*:sekret-1234\n";
    // On Unix libpq ignores a password file that group or others can access, so the permissions
    // are narrowed before the run.
    std::filesystem::permissions(Plik("pgpass"), std::filesystem::perms::owner_read);
    w = UruchomCli(o);
    EXPECT_EQ(w.Kod, 0) << w.Bledy;
    // Only the vehicle was added to this server, so success shows as an empty month.
    EXPECT_EQ(w.Wyjscie, "Dzień\tPozycje\tDroga [km]\nRazem\t0\t0.0\n");
}

// One failing command line with its expected outcome. Code 2 goes with a wrong command line, whose
// message ends by pointing to --help; code 1 goes with a well-formed command that could not be
// carried out.
struct PrzypadekBledu {
    const char* Nazwa;
    // "@a" stands for the path of a.trs, which is unknown when the table is built because each
    // test has its own folder.
    std::vector<std::string> Argumenty;
    int Kod;
    const char* Komunikat;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace;
// failures then show the case's name.
void PrintTo(const PrzypadekBledu& p, std::ostream* os) {
    *os << p.Nazwa;
}

// ArchiwumCli is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ArchiwumCliBledy : public ArchiwumCli, public testing::WithParamInterface<PrzypadekBledu> {};

TEST_P(ArchiwumCliBledy, JedenWierszIKod) {
    ZapiszRekordy(Plik("a.trs"), Odczyt(8, 0));
    std::vector<std::string> a = GetParam().Argumenty;
    for (std::string& s : a)
        if (s == "@a")
            s = Plik("a.trs");
    const WynikCli w = Cli(a);
    EXPECT_EQ(w.Kod, GetParam().Kod) << w.Bledy;
    // Full equality, with the prefix and newline added here, also rules out a second line of
    // errors.
    EXPECT_EQ(w.Bledy, std::string("trasograf-cli: ") + GetParam().Komunikat + "\n");
    EXPECT_EQ(w.Wyjscie, "");
}

// The cases include a month out of range (2024-13) and a well-formed date that does not exist
// (31/02/2024). Nazwa becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, ArchiwumCliBledy,
    testing::Values(
        PrzypadekBledu{"BezPojazdu",
                       {"archiwum", "dodaj", "@a"},
                       2,
                       "archiwum dodaj: brak opcji --pojazd z numerem rejestracyjnym; zobacz: "
                       "trasograf-cli archiwum dodaj --help"},
        PrzypadekBledu{"NieznanyPojazd",
                       {"archiwum", "dodaj", "@a", "--pojazd", "WX 999"},
                       1,
                       "archiwum dodaj: pojazdu WX 999 nie ma w ewidencji przebiegu (dodaj go "
                       "w oknie programu)"},
        PrzypadekBledu{"ZlyMiesiac",
                       {"archiwum", "dni", "--pojazd", "WX 12345", "--miesiac", "2024-13"},
                       2,
                       "archiwum dni: --miesiac „2024-13”: oczekiwano RRRR-MM, np. 2024-05; "
                       "zobacz: trasograf-cli archiwum dni --help"},
        PrzypadekBledu{
            "ZlaData",
            {"archiwum", "trasa", "--pojazd", "WX 12345", "--od", "31/02/2024", "-o", "x.trs"},
            2,
            "archiwum trasa: --od „31/02/2024”: oczekiwano dd/mm/rrrr albo "
            "\"dd/mm/rrrr gg:mm:ss\"; zobacz: trasograf-cli archiwum trasa --help"},
        PrzypadekBledu{"PustyZakres",
                       {"archiwum", "trasa", "--pojazd", "WX 12345", "-o", "x.trs"},
                       1,
                       "archiwum trasa: archiwum pojazdu WX 12345 nie ma pozycji w tym przedziale"},
        PrzypadekBledu{"PobierzDoArchiwumBezPojazdu",
                       {"pobierz", "-o", "x.trs", "--archiwum"},
                       2,
                       "pobierz: --archiwum wymaga opcji --pojazd z numerem rejestracyjnym; "
                       "zobacz: trasograf-cli pobierz --help"},
        PrzypadekBledu{"SamaGrupa",
                       {"archiwum"},
                       2,
                       "brak polecenia po „archiwum” (dodaj, dni, trasa); zobacz: trasograf-cli "
                       "--help"}),
    [](const auto& i) { return std::string(i.param.Nazwa); });

} // namespace
} // namespace trasograf::testy
