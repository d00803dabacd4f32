// The recorder commands of the real program against the simulated recorder on a
// pseudo-terminal: the status, the download (the same file as the window's, a download cut
// short, Ctrl+C, the progress bar), the erase, the interval, and ports that cannot be used.

#include "TestCli.h"

#include "e2e/Symulator.h"
#include "link/BlokiTestowe.h"
#include "platform/BazaSql.h"
#include "platform/WlasnoscPlikow.h"
#include "ui/Program.h"
#include "ui/RTMain.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSerialPort>
#include <QTest>

#include <algorithm>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace trasograf::testy {
namespace {

const int OFFSET = 2; // hours: OffsetUTC=8 in the settings below

std::vector<RekordSurowy> RekordyPamieci(const std::string& plik) {
    const std::string b = Czytaj(plik);
    std::vector<RekordSurowy> r(b.size() / 16);
    for (std::size_t i = 0; i < r.size(); ++i)
        std::memcpy(r[i].data(), b.data() + 16 * i, 16);
    return r;
}

std::string Bajty(const std::vector<TPozycja>& rekordy) {
    return std::string(reinterpret_cast<const char*>(rekordy.data()),
                       rekordy.size() * sizeof(TPozycja));
}

class RejestratorCli : public TestCli {
protected:
    // The simulated recorder with these options, mapped to COM1 of the settings; its memory
    // saved for the expected file.
    void Uruchom(QStringList opcje) {
        opcje << QStringLiteral("--zapisz") << QString::fromStdString(Plik("pamiec.bin"))
              << QStringLiteral("--dziennik");
        sym = std::make_unique<UruchomionySymulator>(opcje);
        ASSERT_FALSE(sym->Sciezka().isEmpty()) << sym->Bledy().toStdString();
        Ustawienia("[Polaczenie]\nPort=COM1\nCOM1=" + Urzadzenie() +
                   "\n[Rejestrator]\nOffsetUTC=8\n");
    }
    std::string Urzadzenie() const { return sym->Sciezka().toStdString(); }
    // The records a download of the first `ile` stored positions must write.
    std::vector<TPozycja> Wzor(std::size_t ile = SIZE_MAX) const {
        auto r = RekordyPamieci(Plik("pamiec.bin"));
        if (ile < r.size())
            r.resize(ile);
        return Akceptowane(r, OFFSET);
    }
    // What the recorder logged, once it has logged each of `oczekiwane` (its last lines may
    // still be on their way when a command ends).
    std::string Dziennik(std::initializer_list<const char*> oczekiwane) {
        (void)QTest::qWaitFor(
            [&] {
                const QString d = sym->Bledy();
                return std::all_of(oczekiwane.begin(), oczekiwane.end(),
                                   [&](const char* o) { return d.contains(QString::fromUtf8(o)); });
            },
            10000);
        return sym->Bledy().toStdString();
    }

    std::unique_ptr<UruchomionySymulator> sym;
};

TEST_F(RejestratorCli, StanTekstemIJsonem) {
    Uruchom({"--pozycje", "123", "--pojemnosc", "16000", "--okres", "6"});
    WynikCli w = Cli({"stan"});
    EXPECT_EQ(w.Kod, 0) << w.Bledy;
    EXPECT_EQ(w.Bledy, "");
    EXPECT_EQ(w.Wyjscie, "Zajętość pamięci: 00123 pozycji\n"
                         "Pojemność pamięci: 16000 pozycji\n"
                         "Okres rejestracji: 1 min.\n"
                         "Wolna pamięć: 99%\n"
                         "Średni odcinek rejestracji: co 1 km\n"
                         "Średni zasięg (dla V=60km/h): 16000 km\n"
                         "Pamięć zapełni się po ok. 265 godz. jazdy\n"); // 15877 min.

    w = Cli({"stan", "--json", "--port", "COM1"});
    EXPECT_EQ(w.Kod, 0) << w.Bledy;
    EXPECT_EQ(std::count(w.Wyjscie.begin(), w.Wyjscie.end(), '\n'), 1);
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(w.Wyjscie)).object();
    EXPECT_EQ(o["pozycje"].toDouble(), 123);
    EXPECT_EQ(o["pojemnosc"].toDouble(), 16000);
    EXPECT_EQ(o["kod_okresu"].toString(), "6");
    EXPECT_EQ(o["okres_s"].toDouble(), 60);
    EXPECT_EQ(o["wolna_pamiec_proc"].toDouble(), 99);
    EXPECT_EQ(o["odcinek_km"].toDouble(), 1);
    EXPECT_EQ(o["zasieg_km"].toDouble(), 16000);
    EXPECT_EQ(o["zapelnienie_s"].toDouble(), (16000 - 123) * 60);
    // The device given on the command line instead of the settings' mapping.
    Ustawienia("[Rejestrator]\nOffsetUTC=8\n");
    w = Cli({"stan", "--port", Urzadzenie()});
    EXPECT_EQ(w.Kod, 0) << w.Bledy;
    EXPECT_EQ(w.Wyjscie.rfind("Zajętość pamięci: 00123 pozycji\n", 0), 0u) << w.Wyjscie;
}

// The window and the command line download the same memory, damaged blocks and silences
// included, from two recorders started alike: the files are the same, byte for byte.
TEST_F(RejestratorCli, PobierzZapisujeToSamoCoOkno) {
    const QStringList usterki = {"--pozycje", "200",     "--ziarno", "7",       "--zla-suma-co",
                                 "5",         "--cisza", "3:100",    "--cisza", "7:0"};
    // The window first, in a working folder of its own.
    KatalogTestowy okienny;
    std::string plikOkna;
    {
        UruchomionySymulator symOkna(usterki);
        ASSERT_FALSE(symOkna.Sciezka().isEmpty());
        std::ofstream(okienny.Plik("Rejestrator.ini"))
            << "[Polaczenie]\nPort=COM1\nCOM1=" << symOkna.Sciezka().toStdString()
            << "\n[Rejestrator]\nOffsetUTC=8\n";
        OknoGlowne calosc(okienny.Sciezka());
        TRTKontrlFrm& okno = calosc.Glowne;
        okno.PodmianaKomunikatu = [](const std::string&, const std::string& t, Ikona, Przyciski) {
            ADD_FAILURE() << t;
            return Odpowiedz::OK;
        };
        const StanRejestratora& r = okno.Logika().Stan().Rejestrator;
        okno.Logika().PolaczMnClick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return r.Polaczony; }, 5000));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !okno.EtykietaPanelu(Etykieta::ZajPamLbl)->text().isEmpty(); }, 5000));
        okno.Logika().WczytajDaneMnClick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return r.Stan != StanLacza::Odczyt; }, 30000));
        plikOkna = Czytaj(okienny.Plik("dane.tmp"));
    }
    Uruchom(usterki);
    const WynikCli w = Cli({"pobierz", "-o", Plik("wtorek.trs")});
    EXPECT_EQ(w.Kod, 0) << w.Bledy;
    EXPECT_EQ(w.Wyjscie, "");
    EXPECT_EQ(w.Bledy, "trasograf-cli: zapisano plik " + Plik("wtorek.trs") +
                           " (ilość pozycji: 200)\n"); // no progress bar without a terminal
    EXPECT_EQ(plikOkna.size(), 200 * sizeof(TPozycja));
    EXPECT_EQ(Czytaj(Plik("wtorek.trs")), plikOkna);
    EXPECT_EQ(Czytaj(Plik("wtorek.trs")), Bajty(Wzor()));
    const std::string dziennik =
        Dziennik({"odczyt zakończony", "zła suma", "cisza po 100 bajtach"});
    // The last block's ACK reached the recorder before the port closed.
    EXPECT_NE(dziennik.find("odczyt zakończony"), std::string::npos) << dziennik;
    EXPECT_NE(dziennik.find("zła suma"), std::string::npos) << dziennik;
    EXPECT_NE(dziennik.find("cisza po 100 bajtach"), std::string::npos) << dziennik;
}

TEST_F(RejestratorCli, OdczytPrzerwanyBledemZostawiaPotwierdzone) {
    Uruchom({"--pozycje", "200", "--blad-w-odczycie", "5:0"});
    std::ofstream(Plik("trasa.trs")) << "stary";
    const WynikCli w = Cli({"pobierz", "-o", Plik("trasa.trs"), "--offset", "+2"});
    EXPECT_EQ(w.Kod, 3) << w.Bledy;
    EXPECT_EQ(Czytaj(Plik("trasa.trs")), Bajty(Wzor(64))); // four blocks were confirmed
    EXPECT_EQ(w.Bledy, "trasograf-cli: zapisano plik " + Plik("trasa.trs") +
                           " (ilość pozycji: 64, dane niekompletne)\n");
    EXPECT_EQ(Zawartosc(), (std::vector<std::string>{"pamiec.bin", "trasa.trs"}));
}

// Ctrl+C while the blocks arrive: the file holds every confirmed record, status 130. On a
// terminal the progress bar shows the positions and the time left.
TEST_F(RejestratorCli, CtrlCZachowujePotwierdzoneRekordy) {
    Uruchom({"--pozycje", "3000", "--tempo"});
    OpcjeCli o = Opcje({"pobierz", "-o", Plik("trasa.trs")});
    o.BledyNaTerminalu = true;
    ProcesCli cli(o);
    ASSERT_TRUE(cli.CzekajNaBledy(
        [](const std::string& b) { return b.find("pozostało ok.") != std::string::npos; }, 20000))
        << cli.Bledy();
    cli.Sygnal(SIGINT);
    const WynikCli w = cli.Zakoncz();
    EXPECT_EQ(w.Kod, 130) << w.Bledy;
    EXPECT_NE(w.Bledy.find("\rPobieranie [#"), std::string::npos);
    EXPECT_NE(w.Bledy.find("/3000 pozycji, pozostało ok. 0:"), std::string::npos);
    const auto rekordy = CzytajPlik(Plik("trasa.trs"));
    ASSERT_GT(rekordy.size(), 0u);
    ASSERT_LT(rekordy.size(), 3000u);
    EXPECT_EQ(rekordy.size() % 16, 0u);
    EXPECT_TRUE(TeSameRekordy(rekordy, Wzor(rekordy.size())));
    // The bar is wiped before the last line.
    EXPECT_NE(w.Bledy.find("\rtrasograf-cli: zapisano plik " + Plik("trasa.trs") +
                           " (ilość pozycji: " + std::to_string(rekordy.size()) +
                           ", dane niekompletne)\r\n"),
              std::string::npos)
        << w.Bledy;
    EXPECT_EQ(Zawartosc(), (std::vector<std::string>{"pamiec.bin", "trasa.trs"}));
}

// Outside a download a signal ends the command at once, its working files removed.
TEST_F(RejestratorCli, CtrlCPozaOdczytemKonczyOdRazu) {
    Uruchom({"--pozycje", "100", "--milcz", "?M2"}); // the recorder falls silent after "?M"
    ProcesCli cli(Opcje({"pobierz", "-o", Plik("trasa.trs")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sym->Bledy().contains("polecenie ?M"); }, 5000));
    EXPECT_EQ(Zawartosc().size(), 2u); // the recorder's memory and the working folder
    cli.Sygnal(SIGTERM);
    const WynikCli w = cli.Zakoncz();
    EXPECT_EQ(w.Kod, 128 + SIGTERM);
    EXPECT_EQ(w.Bledy, "");
    EXPECT_EQ(Zawartosc(), (std::vector<std::string>{"pamiec.bin"}));
}

// Killed in the middle of a download (SIGKILL: no handler runs): the window's next start finds
// the run's folder through the working folder, offers its confirmed positions as its own
// interrupted download, and removes the rest of the run.
TEST_F(RejestratorCli, ZabityOdczytOfiarowanyPrzezOknoPrzyStarcie) {
    // Four blocks arrive, then the recorder falls silent for good: a download that runs on.
    Uruchom({"--pozycje", "200", "--cisza-na-stale", "5"});
    const std::string roboczy = Dane() + "/Trasograf/";
    std::string danePrzebiegu;
    {
        ProcesCli cli(Opcje({"pobierz", "-o", Plik("trasa.trs")}));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (const auto& e : std::filesystem::directory_iterator(katalog.Plik("")))
                    if (e.path().filename().string().rfind(".trasograf-cli-", 0) == 0)
                        danePrzebiegu = e.path().string() + "/dane.tmp";
                std::error_code b;
                return !danePrzebiegu.empty() &&
                       std::filesystem::file_size(danePrzebiegu, b) == 64 * RozmiarPozycji;
            },
            15000));
        cli.Sygnal(SIGKILL);
        (void)cli.Zakoncz();
    }
    ASSERT_EQ(Zawartosc().size(), 2u) << "the recorder's memory and the run's folder";

    OknoGlowne calosc(roboczy);
    TRTKontrlFrm& okno = calosc.Glowne;
    std::vector<std::string> pytania;
    okno.PodmianaKomunikatu = [&](const std::string&, const std::string& t, Ikona, Przyciski) {
        pytania.push_back(t);
        return Odpowiedz::Tak;
    };
    EXPECT_EQ(PrzejmijPorzucone(roboczy, roboczy), 1);
    okno.Logika().PoStarcie(std::nullopt);
    ASSERT_EQ(pytania.size(), 1u);
    EXPECT_NE(pytania[0].find("Odczyt nie został ukończony: trasa zawiera 64 z 200 pozycji"),
              std::string::npos)
        << pytania[0];
    const StanTrasy& t = okno.Logika().Stan().Trasa;
    EXPECT_EQ(t.IloscPozycji, 64);
    EXPECT_TRUE(t.TrasaNiezapisana);
    EXPECT_TRUE(TeSameRekordy(CzytajPlik(t.PlikDanych), Wzor(64)));
    EXPECT_EQ(Zawartosc(), (std::vector<std::string>{"pamiec.bin"}));
    for (const auto& e : std::filesystem::directory_iterator(roboczy))
        EXPECT_NE(e.path().extension(), ".przebieg") << e.path();
}

// A disk that refuses the download: the name asked for keeps its old file.
TEST_F(RejestratorCli, OdczytNaPelnyDyskNieNadpisujePliku) {
    Uruchom({"--pozycje", "200"});
    std::ofstream(Plik("trasa.trs")) << "stary";
    OpcjeCli o = Opcje({"pobierz", "-o", Plik("trasa.trs")});
    o.LimitPliku = 1000;
    const WynikCli w = UruchomCli(o);
    EXPECT_EQ(w.Kod, 1);
    EXPECT_NE(w.Bledy.find(Plik("trasa.trs") + ": Błąd dostępu do pliku!"), std::string::npos)
        << w.Bledy;
    EXPECT_NE(w.Bledy.find(Plik("trasa.trs") + ": plik nie został zapisany\n"), std::string::npos)
        << w.Bledy;
    EXPECT_EQ(Czytaj(Plik("trasa.trs")), "stary");
    EXPECT_EQ(Zawartosc(), (std::vector<std::string>{"pamiec.bin", "trasa.trs"}));
}

TEST_F(RejestratorCli, KasujBezTakNiczegoNieWysyla) {
    Uruchom({"--pozycje", "100"});
    WynikCli w = Cli({"kasuj"});
    EXPECT_EQ(w.Kod, 2);
    EXPECT_EQ(sym->Bledy().toStdString(), ""); // not even opened
    w = Cli({"stan"});
    EXPECT_EQ(w.Wyjscie.rfind("Zajętość pamięci: 00100 pozycji\n", 0), 0u) << w.Wyjscie;
    const std::string dziennik = Dziennik({"polecenie ?P"});
    EXPECT_NE(dziennik.find("polecenie ?P"), std::string::npos);
    EXPECT_EQ(dziennik.find("#D"), std::string::npos) << dziennik;
}

TEST_F(RejestratorCli, KasujZTakPotemPustaPamiec) {
    Uruchom({"--pozycje", "100"});
    WynikCli w = Cli({"kasuj", "--tak"});
    EXPECT_EQ(w.Kod, 0) << w.Bledy;
    EXPECT_EQ(w.Bledy, "trasograf-cli: Pamięć rejestratora skasowana!\n");
    EXPECT_NE(Dziennik({"polecenie #D"}).find("polecenie #D"), std::string::npos);
    w = Cli({"stan"});
    EXPECT_EQ(w.Wyjscie.rfind("Zajętość pamięci: 00000 pozycji\n", 0), 0u) << w.Wyjscie;
    w = Cli({"kasuj", "--tak"});
    EXPECT_EQ(w.Kod, 0);
    EXPECT_EQ(w.Bledy, "trasograf-cli: pamięć rejestratora jest już pusta\n");
    w = Cli({"pobierz", "-o", Plik("trasa.trs")});
    EXPECT_EQ(w.Kod, 1);
    EXPECT_EQ(w.Bledy, "trasograf-cli: COM1 (" + Urzadzenie() +
                           "): pamięć rejestratora jest pusta: nie ma czego pobrać\n");
    EXPECT_FALSE(std::filesystem::exists(Plik("trasa.trs")));
}

// The interval goes to the recorder and into the settings, as the settings dialog sends it;
// the options over the settings stay out of the file.
TEST_F(RejestratorCli, OkresUstawionyIZapisany) {
    Uruchom({"--pozycje", "100", "--okres", "2"});
    WynikCli w = Cli({"okres", "5", "--port", "COM1"});
    EXPECT_EQ(w.Kod, 0) << w.Bledy;
    EXPECT_EQ(w.Wyjscie, "Okres rejestracji: 5 min.\n");
    EXPECT_NE(Dziennik({"polecenie #P"}).find("polecenie #P"), std::string::npos);
    const std::string ini = UstawieniaTeraz();
    EXPECT_NE(ini.find("CzasInterwal=9"), std::string::npos) << ini;
    EXPECT_NE(ini.find("OffsetUTC=8"), std::string::npos) << ini;
    EXPECT_NE(ini.find("COM1=" + Urzadzenie()), std::string::npos) << ini;
    w = Cli({"stan"});
    EXPECT_NE(w.Wyjscie.find("Okres rejestracji: 5 min.\n"), std::string::npos) << w.Wyjscie;
    w = Cli({"okres", "30s"});
    EXPECT_EQ(w.Wyjscie, "Okres rejestracji: 30 sekund\n");
}

struct Awaria {
    const char* Nazwa;
    QStringList Opcje;
    std::string Komunikat; // after the port's name
};
// Its name, so that the case is named the same in every run.
void PrintTo(const Awaria& p, std::ostream* o) {
    *o << p.Nazwa;
}

class AwarieRejestratora : public RejestratorCli, public testing::WithParamInterface<Awaria> {};

TEST_P(AwarieRejestratora, JednaLiniaIKodJeden) {
    Uruchom(QStringList{"--pozycje", "100"} + GetParam().Opcje);
    for (const char* polecenie : {"stan", "pobierz"}) {
        std::vector<std::string> argumenty = {polecenie};
        if (polecenie == std::string("pobierz"))
            argumenty.insert(argumenty.end(), {"-o", Plik("trasa.trs")});
        const WynikCli w = Cli(argumenty);
        EXPECT_EQ(w.Kod, 1) << polecenie;
        EXPECT_EQ(w.Bledy,
                  "trasograf-cli: COM1 (" + Urzadzenie() + "): " + GetParam().Komunikat + "\n");
        EXPECT_EQ(w.Wyjscie, "");
        EXPECT_FALSE(std::filesystem::exists(Plik("trasa.trs")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, AwarieRejestratora,
    testing::Values(
        Awaria{"nie_odpowiada",
               {"--milcz", "?M1"},
               "Rejestrator nie jest podłączony! Sprawdź, czy rejestrator jest dołączony do "
               "właściwego portu COM i spróbuj ponownie."},
        Awaria{
            "error_na_okres", {"--blad", "?P"}, "rejestrator odmówił wykonania polecenia (ERROR)"},
        Awaria{"milknie_po_pierwszej_odpowiedzi",
               {"--milcz", "?M2"},
               "rejestrator przestał odpowiadać"}),
    [](const auto& i) { return std::string(i.param.Nazwa); });

TEST_F(RejestratorCli, PortKtoregoNieMa) {
    const std::string brak = Plik("brak");
    const WynikCli w = Cli({"stan", "--port", brak});
    EXPECT_EQ(w.Kod, 1);
    // The message names the device already: no prefix repeats it.
    EXPECT_EQ(w.Bledy,
              "trasograf-cli: nie można otworzyć portu: urządzenie " + brak + " nie istnieje\n");
}

TEST_F(RejestratorCli, PortZajetyPrzezInnyProgram) {
    Uruchom({"--pozycje", "100"});
    QSerialPort inny(sym->Sciezka());
    ASSERT_TRUE(inny.open(QIODevice::ReadWrite)) << inny.errorString().toStdString();
    const WynikCli w = Cli({"stan"});
    EXPECT_EQ(w.Kod, 1);
    EXPECT_EQ(w.Bledy.rfind("trasograf-cli: COM1 (" + Urzadzenie() +
                                "): nie można otworzyć portu: urządzenie " + Urzadzenie() +
                                " jest używane przez inny program: ",
                            0),
              0u)
        << w.Bledy;
    EXPECT_NE(w.Bledy.find(" (PID " + std::to_string(getpid()) + ")\n"), std::string::npos)
        << w.Bledy;
}

// The device's group and the remedy. Where the tests run as root, the device goes to the
// dialout group and the command line runs as an unprivileged user outside it; otherwise the
// device is shut to its owner, the test itself, and left open to a group it is not in.
TEST_F(RejestratorCli, PortBezUprawnien) {
    Uruchom({"--pozycje", "100"});
    OpcjeCli o = Opcje({"stan"});
    if (getuid() == 0) {
        const group* dialout = getgrnam("dialout");
        ASSERT_NE(dialout, nullptr);
        ASSERT_EQ(chown(Urzadzenie().c_str(), 0, dialout->gr_gid), 0);
        ASSERT_EQ(chmod(Urzadzenie().c_str(), 0660), 0);
        o.Uzytkownik = 65534;
        std::filesystem::permissions(katalog.Plik(""), std::filesystem::perms::all);
        std::filesystem::permissions(Dane(), std::filesystem::perms::all);
        std::filesystem::permissions(Dane() + "/Trasograf", std::filesystem::perms::all);
        std::filesystem::permissions(Dane() + "/Trasograf/Rejestrator.ini",
                                     std::filesystem::perms::all);
    }
    struct stat st {};
    ASSERT_EQ(stat(Urzadzenie().c_str(), &st), 0);
    const group* g = getgrgid(st.st_gid);
    ASSERT_NE(g, nullptr);
    if (getuid() != 0) {
        std::vector<gid_t> moje(static_cast<std::size_t>(std::max(getgroups(0, nullptr), 0)));
        moje.resize(static_cast<std::size_t>(
            std::max(getgroups(static_cast<int>(moje.size()), moje.data()), 0)));
        if (getegid() == st.st_gid || std::find(moje.begin(), moje.end(), st.st_gid) != moje.end())
            GTEST_SKIP() << "this account is in the pseudo-terminal's group; run as root";
        ASSERT_EQ(chmod(Urzadzenie().c_str(), 0060), 0);
    }
    const std::string grupa = g->gr_name;
    const WynikCli w = UruchomCli(o);
    EXPECT_EQ(w.Kod, 1);
    EXPECT_EQ(w.Bledy, "trasograf-cli: COM1 (" + Urzadzenie() +
                           "): nie można otworzyć portu: brak uprawnień do " + Urzadzenie() +
                           " (grupa " + grupa + "). Dodaj swoje konto do grupy " + grupa +
                           " poleceniem: sudo usermod -aG " + grupa +
                           " $USER, a następnie zaloguj się ponownie.\n");
}

// A script run when a car returns: the download kept in its file and in the vehicle's archive;
// an archive that refuses it (a vehicle not in the log) leaves the file whole and says how to
// add it later.
TEST_F(RejestratorCli, PobierzDoArchiwum) {
    Uruchom({"--pozycje", "150"});
    {
        std::filesystem::create_directories(Dane() + "/Trasograf");
        BazaSql baza(Dane() + "/Trasograf/" + PlikBazy);
        std::string blad;
        ASSERT_TRUE(baza.Otworz(blad)) << blad;
        Pojazd p{0, "WX 12345", "", "", 0};
        ASSERT_TRUE(baza.ZapiszPojazd(p, blad)) << blad;
    }
    WynikCli w = Cli({"pobierz", "-o", Plik("a.trs"), "--archiwum", "--pojazd", "WX 12345"});
    EXPECT_EQ(w.Kod, 0) << w.Bledy;
    EXPECT_EQ(w.Bledy, "trasograf-cli: zapisano plik " + Plik("a.trs") +
                           " (ilość pozycji: 150)\ntrasograf-cli: dodano do archiwum pojazdu "
                           "WX 12345: 150 z 150 pozycji\n");
    w = Cli({"archiwum", "trasa", "--pojazd", "WX 12345", "-o", Plik("z-archiwum.trs")});
    EXPECT_EQ(w.Kod, 0) << w.Bledy;
    EXPECT_EQ(Czytaj(Plik("z-archiwum.trs")), Czytaj(Plik("a.trs")));

    Uruchom({"--pozycje", "150"});
    w = Cli({"pobierz", "-o", Plik("b.trs"), "--archiwum", "--pojazd", "WX 999"});
    EXPECT_EQ(w.Kod, 1);
    EXPECT_NE(w.Bledy.find("trasograf-cli: archiwum: pojazdu WX 999 nie ma w ewidencji "
                           "przebiegu (dodaj go w oknie programu); trasa jest w pliku " +
                           Plik("b.trs") + ", dodaj ją później: trasograf-cli archiwum dodaj " +
                           Plik("b.trs") + " --pojazd \"WX 999\"\n"),
              std::string::npos)
        << w.Bledy;
    EXPECT_EQ(Czytaj(Plik("b.trs")), Czytaj(Plik("a.trs")));
}

} // namespace
} // namespace trasograf::testy
