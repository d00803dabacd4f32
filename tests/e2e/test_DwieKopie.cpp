// Two starts of the real program in one working folder, and the real program ended by SIGTERM.
// The processes run on Qt's offscreen platform, which listens on no address; what they do is
// read from the files they leave.

#include "app/KatalogTestowy.h"
#include "app/obliczenia/ZnacznikOdczytu.h"
#include "e2e/Program.h"
#include "route/TPozycja.h"

#include <QLockFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace trasograf::testy {
namespace {

namespace fs = std::filesystem;

std::string Tresc(const std::string& plik) {
    std::ifstream f(plik, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

void ZapiszBajty(const std::string& plik, std::size_t ile) {
    std::ofstream(plik, std::ios::binary) << std::string(ile, '\x01');
}

// The names in a folder that the program keeps only while it runs, or that a killed writer
// leaves: locks, view, import and hidden temporary files, sockets.
std::vector<std::string> Pozostalosci(const std::string& folder) {
    std::vector<std::string> w;
    std::error_code e;
    for (const auto& p : fs::directory_iterator(folder, e)) {
        const std::string n = p.path().filename().string();
        if (n.ends_with(".lock") || n == "danefiltr.tmp" || n == "import.tmp" || n[0] == '.' ||
            n.starts_with("trasograf-") || n.ends_with(".przebieg"))
            w.push_back(n);
    }
    std::sort(w.begin(), w.end());
    return w;
}

// The real program, offscreen, with its own data folder, home and temporary folder.
class ProgramBezEkranu {
public:
    ProgramBezEkranu(const KatalogTestowy& k, const QStringList& argumenty = {},
                     const std::string& katalogPracy = {}) {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(k.Plik("dane")));
        e.insert(QStringLiteral("HOME"), QString::fromStdString(k.Plik("dom")));
        e.insert(QStringLiteral("TMPDIR"), QString::fromStdString(k.Plik("tmp")));
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        proces_.setProcessEnvironment(e);
        proces_.setProgram(Program::Sciezka());
        proces_.setArguments(argumenty);
        if (!katalogPracy.empty())
            proces_.setWorkingDirectory(QString::fromStdString(katalogPracy));
        proces_.start();
        uruchomiony_ = proces_.waitForStarted(5000);
    }
    ~ProgramBezEkranu() {
        if (proces_.state() != QProcess::NotRunning) {
            proces_.kill();
            proces_.waitForFinished(3000);
        }
    }
    bool Uruchomiony() const { return uruchomiony_; }
    void Sygnal(int s) { ::kill(static_cast<pid_t>(proces_.processId()), s); }
    bool Zakonczony(int ms) {
        return proces_.state() == QProcess::NotRunning || proces_.waitForFinished(ms);
    }
    // Ended by itself with status 0, not by a signal.
    bool ZakonczonyPoprawnie() const {
        return proces_.exitStatus() == QProcess::NormalExit && proces_.exitCode() == 0;
    }
    std::string Bledy() { return proces_.readAllStandardError().toStdString(); }

private:
    QProcess proces_;
    bool uruchomiony_ = false;
};

class DwieKopieE2E : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(Program::Sciezka().toStdString()))
            GTEST_SKIP() << "the program is not built";
        for (const char* f : {"dane/Trasograf", "dom/trasy", "tmp"})
            fs::create_directories(glowny.Plik(f));
    }
    bool Czekaj(const std::function<bool()>& warunek) { return QTest::qWaitFor(warunek, 15000); }

    KatalogTestowy glowny;
    const std::string katalog = glowny.Plik("dane/Trasograf/");
    const std::string tmp = glowny.Plik("tmp");
};

// A second start with a route file (the file manager's "open with", a relative name) hands
// it to the running copy and ends without a window; the running copy opens it. SIGTERM then
// closes the running copy as its window's close does, leaving nothing of its run behind.
TEST_F(DwieKopieE2E, DrugiStartOddajePlikDzialajacejKopiiASigtermNicNieZostawia) {
    const std::string trasa = glowny.Plik("dom/trasy/wtorek.trs");
    {
        std::ofstream f(trasa, std::ios::binary);
        TPozycja p;
        p.Data.Ustaw("13/05/02");
        p.Godzina.Ustaw("08:00:00");
        p.Szerokosc.Ustaw("5213.4567N");
        p.Dlugosc.Ustaw("2101.2345E");
        p.Predkosc.Ustaw("50");
        for (int i = 0; i < 3; ++i)
            f.write(reinterpret_cast<const char*>(&p), sizeof p);
    }
    ProgramBezEkranu pierwszy(glowny);
    ASSERT_TRUE(pierwszy.Uruchomiony());
    ASSERT_TRUE(Czekaj([&] { return fs::exists(katalog + "trasograf.lock"); }));

    ProgramBezEkranu drugi(glowny, {QStringLiteral("wtorek.trs")}, glowny.Plik("dom/trasy"));
    ASSERT_TRUE(drugi.Zakonczony(15000)) << "the second start opened a window of its own";
    EXPECT_TRUE(drugi.ZakonczonyPoprawnie()) << drugi.Bledy();
    ASSERT_TRUE(Czekaj([&] {
        return Tresc(katalog + "Rejestrator.ini").find("Plik1=" + trasa + "\n") !=
               std::string::npos;
    })) << "the running copy did not open the file: "
        << Tresc(katalog + "Rejestrator.ini");
    EXPECT_FALSE(fs::exists(katalog + "kopia-2"));

    pierwszy.Sygnal(SIGTERM);
    ASSERT_TRUE(pierwszy.Zakonczony(10000));
    EXPECT_TRUE(pierwszy.ZakonczonyPoprawnie()) << pierwszy.Bledy();
    EXPECT_EQ(Pozostalosci(katalog), std::vector<std::string>{});
    EXPECT_EQ(Pozostalosci(tmp), std::vector<std::string>{}) << "the channel's socket";
    EXPECT_FALSE(fs::exists(katalog + "dane.tmp"));
}

// Where a second copy must run anyway (the first one holds the working folder but does not
// answer), it works in a folder of its own: the first copy's unsaved download, marker, view
// and import files are neither offered, overwritten nor removed, at its start or its end.
TEST_F(DwieKopieE2E, KopiaObokNieodpowiadajacejPracujeNaWlasnychPlikach) {
    // This process plays the first copy: it holds the lock and keeps no channel.
    QLockFile pierwsza(QString::fromStdString(katalog + "trasograf.lock"));
    ASSERT_TRUE(pierwsza.tryLock(0));
    ZapiszBajty(katalog + "dane.tmp", 3000 * RozmiarPozycji);
    ZapiszZnacznik(katalog, {"01/05/2003, godz. 14:05", false});
    ZapiszBajty(katalog + "danefiltr.tmp", 10 * RozmiarPozycji);
    ZapiszBajty(katalog + "import.tmp", 7 * RozmiarPozycji);
    // What an earlier second copy, killed, left in its own folder.
    fs::create_directories(katalog + "kopia-2");
    ZapiszBajty(katalog + "kopia-2/danefiltr.tmp", 5 * RozmiarPozycji);

    ProgramBezEkranu drugi(glowny);
    ASSERT_TRUE(drugi.Uruchomiony());
    ASSERT_TRUE(Czekaj([&] {
        return fs::exists(katalog + "kopia-2/trasograf.lock") &&
               !fs::exists(katalog + "kopia-2/danefiltr.tmp");
    })) << "the second copy did not take a folder of its own";
    drugi.Sygnal(SIGTERM);
    ASSERT_TRUE(drugi.Zakonczony(10000));
    EXPECT_TRUE(drugi.ZakonczonyPoprawnie()) << drugi.Bledy();

    EXPECT_EQ(fs::file_size(katalog + "dane.tmp"), 3000 * RozmiarPozycji);
    EXPECT_TRUE(CzytajZnacznik(katalog));
    EXPECT_EQ(fs::file_size(katalog + "danefiltr.tmp"), 10 * RozmiarPozycji);
    EXPECT_EQ(fs::file_size(katalog + "import.tmp"), 7 * RozmiarPozycji);
    EXPECT_EQ(Pozostalosci(katalog + "kopia-2"), std::vector<std::string>{});
}

// SIGTERM while the recovery question stands: the question is not answered for the user, so
// the download stays for the next start. What the killed writers before it left (a stale
// lock, the view and import files, hidden temporary files of the settings and of a save as)
// is gone.
TEST_F(DwieKopieE2E, SigtermPrzyPytaniuOOdzyskanieZostawiaOdczyt) {
    // The lock of a copy that was killed: its process is gone.
    const pid_t zabity = fork();
    ASSERT_GE(zabity, 0);
    if (zabity == 0) {
        auto* blokada = new QLockFile(QString::fromStdString(katalog + "trasograf.lock"));
        _exit(blokada->tryLock(0) ? 0 : 1);
    }
    int stan = 0;
    ASSERT_EQ(waitpid(zabity, &stan, 0), zabity);
    ASSERT_TRUE(fs::exists(katalog + "trasograf.lock"));
    ZapiszBajty(katalog + "dane.tmp", 784 * RozmiarPozycji);
    ZapiszZnacznik(katalog, {"01/05/2003, godz. 14:05", false});
    ZapiszBajty(katalog + "danefiltr.tmp", 700 * RozmiarPozycji);
    ZapiszBajty(katalog + "import.tmp", 7 * RozmiarPozycji);
    ZapiszBajty(katalog + ".Rejestrator.ini.trasograf-0badf00d", 20);

    ProgramBezEkranu p(glowny);
    ASSERT_TRUE(p.Uruchomiony());
    ASSERT_TRUE(Czekaj([&] {
        return Pozostalosci(katalog) == std::vector<std::string>{"trasograf.lock"};
    })) << "left: "
        << ::testing::PrintToString(Pozostalosci(katalog));
    p.Sygnal(SIGTERM);
    ASSERT_TRUE(p.Zakonczony(10000));
    EXPECT_TRUE(p.ZakonczonyPoprawnie()) << p.Bledy();

    EXPECT_EQ(fs::file_size(katalog + "dane.tmp"), 784 * RozmiarPozycji);
    const auto znacznik = CzytajZnacznik(katalog);
    ASSERT_TRUE(znacznik);
    EXPECT_FALSE(znacznik->Kompletny);
    EXPECT_EQ(Pozostalosci(katalog), std::vector<std::string>{});
    EXPECT_EQ(Pozostalosci(tmp), std::vector<std::string>{});
}

} // namespace
} // namespace trasograf::testy
