// The real program killed in the middle of a download, then started again in the same working
// folder: it offers the route back; Yes shows it unsaved and saves it as "trasa1.trs", No
// removes it. The program runs on Qt's VNC platform, and the test types on it as a VNC client.

#include "app/KatalogTestowy.h"
#include "app/ZnacznikOdczytu.h"
#include "e2e/Symulator.h"
#include "link/BlokiTestowe.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace trasograf::testy {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t KlawiszCtrl = 0xffe3;
constexpr std::uint32_t KlawiszAlt = 0xffe9;
constexpr std::uint32_t KlawiszF4 = 0xffc1;
constexpr std::uint32_t KlawiszEnter = 0xff0d;
constexpr std::uint32_t KlawiszEsc = 0xff1b;

// A free TCP port on this machine, for the program's VNC server.
int WolnyPort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t d = sizeof a;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &d) == 0)
        port = ntohs(a.sin_port);
    close(s);
    return port;
}

// Just enough of a VNC client (RFB 3.3, no security) to press keys.
class KlientVnc {
public:
    bool Polacz(int port, int czekajMs = 10000) {
        QDeadlineTimer termin(czekajMs);
        while (!termin.hasExpired()) {
            fd_ = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(static_cast<std::uint16_t>(port));
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0)
                return Powitanie();
            close(fd_);
            fd_ = -1;
            QTest::qWait(50);
        }
        return false;
    }
    ~KlientVnc() {
        if (fd_ >= 0)
            close(fd_);
    }
    void Nacisnij(std::uint32_t klawisz, std::uint32_t zKlawiszem = 0) {
        if (zKlawiszem)
            Klawisz(zKlawiszem, true);
        Klawisz(klawisz, true);
        Klawisz(klawisz, false);
        if (zKlawiszem)
            Klawisz(zKlawiszem, false);
    }

private:
    bool Czytaj(std::size_t n, std::string& b) {
        b.resize(n);
        std::size_t m = 0;
        while (m < n) {
            const ssize_t r = read(fd_, b.data() + m, n - m);
            if (r <= 0)
                return false;
            m += static_cast<std::size_t>(r);
        }
        return true;
    }
    bool Pisz(const std::string& b) {
        // A program gone (killed by the test) must not take the test with it by SIGPIPE.
        return send(fd_, b.data(), b.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(b.size());
    }
    bool Powitanie() {
        std::string b;
        if (!Czytaj(12, b) || b.rfind("RFB ", 0) != 0 || !Pisz("RFB 003.003\n"))
            return false;
        if (!Czytaj(4, b) || b != std::string("\0\0\0\1", 4) || !Pisz(std::string(1, '\1')))
            return false;
        if (!Czytaj(24, b))
            return false;
        const auto dlugoscNazwy = static_cast<std::size_t>(
            (static_cast<unsigned char>(b[20]) << 24) | (static_cast<unsigned char>(b[21]) << 16) |
            (static_cast<unsigned char>(b[22]) << 8) | static_cast<unsigned char>(b[23]));
        return Czytaj(dlugoscNazwy, b);
    }
    void Klawisz(std::uint32_t k, bool wcisniety) {
        std::string m(8, '\0');
        m[0] = 4; // KeyEvent
        m[1] = wcisniety ? 1 : 0;
        for (int i = 0; i < 4; ++i)
            m[static_cast<std::size_t>(4 + i)] = static_cast<char>(k >> (24 - 8 * i));
        Pisz(m);
        QTest::qWait(20);
    }

    int fd_ = -1;
};

// The program itself, with its own data folder and home, on the VNC platform.
class Program {
public:
    Program(const QString& daneXdg, const QString& dom) {
        port_ = WolnyPort();
        QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
        srodowisko.insert(QStringLiteral("XDG_DATA_HOME"), daneXdg);
        srodowisko.insert(QStringLiteral("HOME"), dom);
        srodowisko.insert(QStringLiteral("QT_QPA_PLATFORM"),
                          QStringLiteral("vnc:port=%1:size=800x600").arg(port_));
        proces_.setProcessEnvironment(srodowisko);
        proces_.setProgram(Sciezka());
        proces_.start();
        uruchomiony_ = proces_.waitForStarted(5000) && klient_.Polacz(port_);
    }
    ~Program() {
        if (proces_.state() != QProcess::NotRunning) {
            proces_.kill();
            proces_.waitForFinished(3000);
        }
    }
    bool Uruchomiony() const { return uruchomiony_; }
    KlientVnc& Klawiatura() { return klient_; }
    // SIGKILL: no handler, no destructor, no exit step runs.
    void Zabij() {
        proces_.kill();
        proces_.waitForFinished(3000);
    }
    bool Zakonczony(int ms) {
        return proces_.state() == QProcess::NotRunning || proces_.waitForFinished(ms);
    }
    int KodWyjscia() const { return proces_.exitCode(); }
    QString Wyjscie() { return QString::fromUtf8(proces_.readAllStandardError()); }

    static QString Sciezka() {
        QString katalog = qEnvironmentVariable("TRASOGRAF_BUILD_DIR");
        if (katalog.isEmpty())
            katalog = QCoreApplication::applicationDirPath() + QStringLiteral("/..");
        return QDir::cleanPath(katalog + QStringLiteral("/trasograf"));
    }

private:
    QProcess proces_;
    KlientVnc klient_;
    int port_ = 0;
    bool uruchomiony_ = false;
};

std::vector<RekordSurowy> RekordyPamieci(const std::string& plik, std::size_t ile) {
    std::ifstream f(plik, std::ios::binary);
    const std::string b{std::istreambuf_iterator<char>(f), {}};
    std::vector<RekordSurowy> r(std::min(b.size() / 16, ile));
    for (std::size_t i = 0; i < r.size(); ++i)
        std::memcpy(r[i].data(), b.data() + 16 * i, 16);
    return r;
}

// Presses the keys again and again until the condition holds (the program may still be
// starting, or the command not yet enabled).
bool NaciskajAz(KlientVnc& k, std::uint32_t klawisz, std::uint32_t zKlawiszem,
                const std::function<bool()>& warunek, int ms = 15000, int coMs = 1500) {
    QDeadlineTimer termin(ms);
    while (!termin.hasExpired()) {
        k.Nacisnij(klawisz, zKlawiszem);
        if (QTest::qWaitFor(warunek, coMs))
            return true;
    }
    return false;
}

TEST(AwariaE2E, ZabityWCzasieOdczytuOdzyskujeTrasePoPonownymStarcie) {
    if (!fs::exists(Program::Sciezka().toStdString()))
        GTEST_SKIP() << "the program is not built";
    KatalogTestowy glowny;
    const std::string xdg = glowny.Plik("dane");
    const std::string katalog = xdg + "/Trasograf/";
    const std::string dom = glowny.Plik("dom");
    fs::create_directories(katalog);
    fs::create_directories(dom);

    // Four blocks arrive, then the recorder falls silent for good: a download that runs on.
    UruchomionySymulator sym({QStringLiteral("--pozycje"), QStringLiteral("200"),
                              QStringLiteral("--cisza-na-stale"), QStringLiteral("5"),
                              QStringLiteral("--dziennik"), QStringLiteral("--zapisz"),
                              QString::fromStdString(glowny.Plik("pamiec.bin"))});
    ASSERT_FALSE(sym.Sciezka().isEmpty()) << sym.Bledy().toStdString();
    std::ofstream(katalog + "Rejestrator.ini")
        << "[Polaczenie]\nPort=COM1\nCOM1=" << sym.Sciezka().toStdString()
        << "\n[Rejestrator]\nOffsetUTC=8\n";
    const auto wzor = Akceptowane(RekordyPamieci(glowny.Plik("pamiec.bin"), 64), "+2 godziny");
    ASSERT_EQ(wzor.size(), 64u);
    const auto dziennik = [&](const char* zdarzenie) {
        return sym.Bledy().contains(QString::fromUtf8(zdarzenie));
    };
    const auto daneTmp = katalog + "dane.tmp";

    {
        Program p(QString::fromStdString(xdg), QString::fromStdString(dom));
        if (!p.Uruchomiony())
            GTEST_SKIP() << "no VNC platform for the program: " << p.Wyjscie().toStdString();
        ASSERT_TRUE(
            NaciskajAz(p.Klawiatura(), 'n', KlawiszCtrl, [&] { return dziennik("polecenie ?M"); }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dziennik("polecenie ?P"); }, 5000));
        ASSERT_TRUE(
            NaciskajAz(p.Klawiatura(), 'w', KlawiszCtrl, [&] { return dziennik("polecenie #M"); }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dziennik("blok 5: cisza"); }, 10000));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return fs::exists(daneTmp) && fs::file_size(daneTmp) == 64 * RozmiarPozycji; },
            5000));
        p.Zabij();
    }
    // What the crash left: the four acknowledged blocks and the marker of a running download.
    EXPECT_TRUE(TeSameRekordy(CzytajPlik(daneTmp), wzor));
    const auto znacznik = CzytajZnacznik(katalog);
    ASSERT_TRUE(znacznik);
    EXPECT_FALSE(znacznik->Kompletny);
    // A copy of the same crash for the answer No.
    const std::string xdgNie = glowny.Plik("dane-nie");
    fs::create_directories(xdgNie);
    fs::copy(xdg + "/Trasograf", xdgNie + "/Trasograf", fs::copy_options::recursive);

    // Yes: the route is shown unsaved; the save command offers "trasa1.trs" and writes it.
    {
        Program p(QString::fromStdString(xdg), QString::fromStdString(dom));
        ASSERT_TRUE(p.Uruchomiony());
        const std::string zapisana = dom + "/trasa1.trs";
        // Return answers Yes once the question stands; Ctrl+S then opens the save dialog,
        // which Return confirms with its proposed name. Keys that come too early are lost
        // on the main window, or ignored while a modal box stands, so the round repeats.
        QDeadlineTimer termin(20000);
        while (!fs::exists(zapisana) && !termin.hasExpired()) {
            p.Klawiatura().Nacisnij(KlawiszEnter);
            QTest::qWait(500);
            p.Klawiatura().Nacisnij('s', KlawiszCtrl);
            QTest::qWait(700);
            p.Klawiatura().Nacisnij(KlawiszEnter);
            (void)QTest::qWaitFor([&] { return fs::exists(zapisana); }, 700);
        }
        ASSERT_TRUE(fs::exists(zapisana)) << "the route was not saved";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !CzytajZnacznik(katalog); }, 5000));
        EXPECT_TRUE(TeSameRekordy(CzytajPlik(zapisana), wzor));
        // Saved: closing asks nothing and removes the working files.
        p.Klawiatura().Nacisnij(KlawiszF4, KlawiszAlt);
        ASSERT_TRUE(p.Zakonczony(5000));
        EXPECT_EQ(p.KodWyjscia(), 0);
        EXPECT_FALSE(fs::exists(daneTmp));
    }

    // No: the route and its marker are removed while the program runs on.
    {
        Program p(QString::fromStdString(xdgNie), QString::fromStdString(dom));
        ASSERT_TRUE(p.Uruchomiony());
        const std::string katalogNie = xdgNie + "/Trasograf/";
        ASSERT_TRUE(NaciskajAz(p.Klawiatura(), KlawiszEsc, 0, [&] {
            return !fs::exists(katalogNie + "dane.tmp") && !CzytajZnacznik(katalogNie);
        }));
        EXPECT_FALSE(p.Zakonczony(200));
    }
}

} // namespace
} // namespace trasograf::testy
