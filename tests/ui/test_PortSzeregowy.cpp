// The serial port layer on a real pseudo-terminal: DTR on a device without modem lines,
// failures, all ready bytes in one pass, bytes sent while a handler shows a message, and the
// device going away.

#include "platform/PortSzeregowy.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <pty.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#endif

namespace trasograf {
namespace {

TEST(PortSzeregowy, BrakujaceUrzadzenieNieJestDostepne) {
    QTemporaryDir katalog;
    for (const std::string& sciezka : {katalog.filePath(QStringLiteral("brak")).toStdString(),
                                       std::string(), std::string("/dev/null")}) {
        PortSzeregowy port([&](int) { return sciezka; }, nullptr, nullptr);
        EXPECT_FALSE(port.Otworz()) << sciezka;
        EXPECT_FALSE(port.Otwarty());
    }
}

TEST(BladPortu, BrakUrzadzeniaZNazwa) {
    QTemporaryDir katalog;
    const std::string brak = katalog.filePath(QStringLiteral("ttyUSB9")).toStdString();
    PortSzeregowy port([&](int) { return brak; }, nullptr, nullptr);
    ASSERT_FALSE(port.Otworz());
    const BladPortu b = port.PrzyczynaBledu();
    EXPECT_EQ(b.Rodzaj, RodzajBleduPortu::BrakUrzadzenia);
    EXPECT_EQ(b.Urzadzenie, brak);
}

#ifdef _WIN32
// A COM port Windows does not have, and what Windows' answers name: a port held by another
// program reads "access denied" there.
TEST(BladPortu, PortComKtoregoNieMa) {
    PortSzeregowy port([](int) { return std::string("COM199"); }, nullptr, nullptr);
    ASSERT_FALSE(port.Otworz());
    EXPECT_EQ(port.PrzyczynaBledu().Rodzaj, RodzajBleduPortu::BrakUrzadzenia);
    EXPECT_EQ(port.PrzyczynaBledu().Urzadzenie, "COM199");
}

TEST(BladPortu, OdpowiedziWindows) {
    const struct {
        QSerialPort::SerialPortError Blad;
        RodzajBleduPortu Rodzaj;
    } przypadki[] = {
        {QSerialPort::DeviceNotFoundError, RodzajBleduPortu::BrakUrzadzenia},
        {QSerialPort::PermissionError, RodzajBleduPortu::Zajety},
        {QSerialPort::OpenError, RodzajBleduPortu::Nieznany},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(RozpoznajBladPortu("COM3", p.Blad).Rodzaj, p.Rodzaj) << p.Blad;
}
#else // the rest needs a pseudo-terminal

// A pseudo-terminal whose far end the test holds.
// Waits, without running the event loop, until the device side of the pseudo-terminal holds
// `n` bytes to read (the kernel hands them over on its own schedule).
bool CzekajNaBajty(const std::string& sciezka, int n) {
    const int fd = ::open(sciezka.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    const auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int gotowe = 0;
    while ((::ioctl(fd, FIONREAD, &gotowe) != 0 || gotowe < n) &&
           std::chrono::steady_clock::now() < koniec)
        std::this_thread::yield();
    ::close(fd);
    return gotowe >= n;
}

struct Pty {
    int Glowny = -1;
    std::string Sciezka;
    Pty() {
        int podrzedny = -1;
        char nazwa[256] = {};
        if (openpty(&Glowny, &podrzedny, nazwa, nullptr, nullptr) == 0) {
            Sciezka = nazwa;
            ::close(podrzedny);
            ::fcntl(Glowny, F_SETFL, ::fcntl(Glowny, F_GETFL) | O_NONBLOCK);
        }
    }
    ~Pty() { Zamknij(); }
    void Zamknij() {
        if (Glowny >= 0)
            ::close(Glowny);
        Glowny = -1;
    }
    void Pisz(std::string_view b) const {
        ASSERT_EQ(::write(Glowny, b.data(), b.size()), static_cast<ssize_t>(b.size()));
    }
};

// A port whose DTR line answers as the test says.
class PortZDtr : public PortSzeregowy {
public:
    using PortSzeregowy::PortSzeregowy;
    bool Wynik = false;
    QSerialPort::SerialPortError Blad = QSerialPort::NoError;
    int Proby = 0;

protected:
    bool UstawDTR(QSerialPort::SerialPortError& blad) override {
        ++Proby;
        blad = Blad;
        return Wynik;
    }
};

TEST(PortSzeregowy, DtrNaUrzadzeniuBezLiniiModemuToSukces) {
    Pty pty;
    ASSERT_FALSE(pty.Sciezka.empty());
    struct Przypadek {
        bool Wynik;
        QSerialPort::SerialPortError Blad;
        bool Oczekiwany;
    };
    const Przypadek tabela[] = {
        {true, QSerialPort::NoError, true},
        {false, QSerialPort::UnsupportedOperationError, true}, // a pty: no modem lines
        {false, QSerialPort::PermissionError, false},
        {false, QSerialPort::ResourceError, false},
        {false, QSerialPort::UnknownError, false},
    };
    for (const Przypadek& p : tabela) {
        PortZDtr port([&](int) { return pty.Sciezka; }, nullptr, nullptr);
        port.Wynik = p.Wynik;
        port.Blad = p.Blad;
        ASSERT_TRUE(port.Otworz());
        EXPECT_EQ(port.PodniesDTR(), p.Oczekiwany) << static_cast<int>(p.Blad);
        EXPECT_TRUE(port.Otwarty());
        port.Zamknij();
        EXPECT_FALSE(port.PodniesDTR()) << "a closed port raises nothing";
    }
}

TEST(PortSzeregowy, PrawdziwyPtyOtwieraSieZDtr) {
    Pty pty;
    PortSzeregowy port([&](int) { return pty.Sciezka; }, nullptr, nullptr);
    ASSERT_TRUE(port.Otworz());
    EXPECT_TRUE(port.PodniesDTR());
    port.Zamknij();
    port.Zamknij(); // closing a closed port does nothing
    EXPECT_FALSE(port.Otwarty());
}

TEST(PortSzeregowy, WszystkieGotoweBajtyWJednymPrzebieguIUtrata) {
    Pty pty;
    std::vector<std::string> odczyty;
    int utraty = 0;
    PortSzeregowy port([&](int) { return pty.Sciezka; },
                       [&](std::string_view b) { odczyty.emplace_back(b); }, [&] { ++utraty; });
    ASSERT_TRUE(port.Otworz());
    // One write: the pseudo-terminal hands two writes over to the far side on its own
    // schedule, so on a busy machine a second one may land after the first read.
    pty.Pisz("00123, 16000\r\n6\r\n");
    ASSERT_TRUE(CzekajNaBajty(pty.Sciezka, 17)); // all waiting before the event loop reads
    ASSERT_TRUE(QTest::qWaitFor([&] { return !odczyty.empty(); }, 5000));
    std::string razem;
    for (const auto& o : odczyty)
        razem += o;
    EXPECT_EQ(razem, "00123, 16000\r\n6\r\n");
    EXPECT_EQ(odczyty.size(), 1u);

    port.Wyslij("?M");
    char bufor[8] = {};
    ASSERT_TRUE(QTest::qWaitFor([&] { return ::read(pty.Glowny, bufor, 2) == 2; }, 5000));
    EXPECT_EQ(std::string(bufor, 2), "?M");

    pty.Zamknij(); // the far end goes away
    ASSERT_TRUE(QTest::qWaitFor([&] { return utraty > 0; }, 5000));
    QCoreApplication::processEvents(); // whatever else the loss queued
    EXPECT_EQ(utraty, 1);
    EXPECT_FALSE(port.Otwarty());
}

// A handler that opens a message box runs the event loop inside a delivery of bytes, and Qt
// announces nothing new until it returns: what the device keeps sending meanwhile waits in a
// bounded buffer, and comes out whole and in order once the handler returns.
TEST(PortSzeregowy, UrzadzenieMowiaceWCzasieKomunikatu) {
    Pty pty;
    ASSERT_FALSE(pty.Sciezka.empty());
    std::string wyslane, odebrane;
    const auto piszDalej = [&] {
        char kawalek[8192];
        for (std::size_t i = 0; i < sizeof kawalek; ++i)
            kawalek[i] = static_cast<char>('a' + (wyslane.size() + i) % 26);
        const ssize_t n = ::write(pty.Glowny, kawalek, sizeof kawalek); // may find no room
        if (n > 0)
            wyslane.append(kawalek, static_cast<std::size_t>(n));
    };
    std::size_t najwiecejZaleglych = 0;
    bool komunikat = false;
    PortSzeregowy* wsk = nullptr;
    PortSzeregowy port([&](int) { return pty.Sciezka; },
                       [&](std::string_view b) {
                           odebrane.append(b);
                           if (komunikat)
                               return;
                           komunikat = true;
                           // The open message box: 8 KiB written 200 times, 1.6 MB in all.
                           for (int i = 0; i < 200; ++i) {
                               piszDalej();
                               QTest::qWait(1);
                               najwiecejZaleglych = std::max(najwiecejZaleglych, wsk->Zalegle());
                           }
                       },
                       nullptr);
    wsk = &port;
    ASSERT_TRUE(port.Otworz());
    piszDalej();
    ASSERT_TRUE(QTest::qWaitFor([&] { return komunikat; }, 5000));
    EXPECT_LE(najwiecejZaleglych, 4096u);
    EXPECT_GT(najwiecejZaleglych, 0u) << "the device wrote on behind the message box";
    ASSERT_TRUE(QTest::qWaitFor([&] { return odebrane.size() >= wyslane.size(); }, 5000))
        << odebrane.size() << " of " << wyslane.size();
    EXPECT_TRUE(odebrane == wyslane);
}

// Why an opening failed, as the program tells the user.

std::vector<gid_t> grupy() {
    std::vector<gid_t> g(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    if (!g.empty() && ::getgroups(static_cast<int>(g.size()), g.data()) < 0)
        g.clear();
    return g;
}

std::string TenProgram() {
    std::ifstream f("/proc/self/comm");
    std::string nazwa;
    std::getline(f, nazwa);
    return nazwa + " (PID " + std::to_string(::getpid()) + ")";
}

TEST(BladPortu, UdaneOtwarcieNieMaPrzyczyny) {
    Pty pty;
    PortSzeregowy port([&](int) { return pty.Sciezka; }, nullptr, nullptr);
    EXPECT_EQ(port.PrzyczynaBledu().Rodzaj, RodzajBleduPortu::Nieznany) << "nothing tried yet";
    ASSERT_TRUE(port.Otworz());
    EXPECT_EQ(port.PrzyczynaBledu().Rodzaj, RodzajBleduPortu::Nieznany);
}

// QSerialPort takes the device with a lock file: a second opening is refused and names the
// program that holds it (here this one).
TEST(BladPortu, DrugieOtwarcieTegoSamegoUrzadzenia) {
    Pty pty;
    PortSzeregowy pierwszy([&](int) { return pty.Sciezka; }, nullptr, nullptr);
    PortSzeregowy drugi([&](int) { return pty.Sciezka; }, nullptr, nullptr);
    ASSERT_TRUE(pierwszy.Otworz());
    EXPECT_FALSE(drugi.Otworz());
    const BladPortu b = drugi.PrzyczynaBledu();
    EXPECT_EQ(b.Rodzaj, RodzajBleduPortu::Zajety);
    EXPECT_EQ(b.Urzadzenie, pty.Sciezka);
    EXPECT_EQ(b.Program, TenProgram());
    pierwszy.Zamknij();
    EXPECT_TRUE(drugi.Otworz()) << "free again once the first one lets go";
}

// Runs the test's body with the rights of the unprivileged account "nobody".
class JakoNobody {
public:
    JakoNobody() {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody || ::geteuid() != 0)
            return;
        grupy_.resize(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
        if (::getgroups(static_cast<int>(grupy_.size()), grupy_.data()) < 0)
            return;
        dziala_ = ::setgroups(0, nullptr) == 0 && ::setegid(nobody->pw_gid) == 0 &&
                  ::seteuid(nobody->pw_uid) == 0;
    }
    ~JakoNobody() {
        if (::geteuid() != 0) {
            [[maybe_unused]] const int a = ::seteuid(0);
        }
        [[maybe_unused]] const int b = ::setegid(0);
        [[maybe_unused]] const int c = ::setgroups(grupy_.size(), grupy_.data());
    }
    bool Dziala() const { return dziala_; }

private:
    std::vector<gid_t> grupy_;
    bool dziala_ = false;
};

// A device whose group may use it, and a user outside that group: the group and the remedy.
TEST(BladPortu, BrakUprawnienNazywaGrupe) {
    Pty pty;
    ASSERT_FALSE(pty.Sciezka.empty());
    std::string grupa;
    std::unique_ptr<JakoNobody> jako;
    if (::geteuid() == 0) {
        const group* dialout = ::getgrnam("dialout");
        ASSERT_NE(dialout, nullptr);
        ASSERT_EQ(::chown(pty.Sciezka.c_str(), 0, dialout->gr_gid), 0);
        ASSERT_EQ(::chmod(pty.Sciezka.c_str(), 0660), 0);
        grupa = "dialout";
        jako = std::make_unique<JakoNobody>();
        ASSERT_TRUE(jako->Dziala());
    } else {
        // Our own device, shut to its owner but open to its group, which we are not in.
        struct stat st {};
        ASSERT_EQ(::stat(pty.Sciezka.c_str(), &st), 0);
        const group* g = ::getgrgid(st.st_gid);
        const std::vector<gid_t> moje = grupy();
        if (!g || ::getegid() == st.st_gid ||
            std::find(moje.begin(), moje.end(), st.st_gid) != moje.end())
            GTEST_SKIP() << "this account is in the pseudo-terminal's group; run as root";
        grupa = g->gr_name;
        ASSERT_EQ(::chmod(pty.Sciezka.c_str(), 0060), 0);
    }
    PortSzeregowy port([&](int) { return pty.Sciezka; }, nullptr, nullptr);
    EXPECT_FALSE(port.Otworz());
    const BladPortu b = port.PrzyczynaBledu();
    jako.reset();
    EXPECT_EQ(b.Rodzaj, RodzajBleduPortu::BrakUprawnien);
    EXPECT_EQ(b.Grupa, grupa);
    EXPECT_FALSE(b.WGrupie);
    EXPECT_EQ(TekstNiedostepnegoPortu(1, b), "Brak uprawnień do portu COM1 (" + pty.Sciezka +
                                                 ")!\n\nDodaj swoje konto do grupy " + grupa +
                                                 " poleceniem: sudo usermod -aG " + grupa +
                                                 " $USER, a następnie zaloguj się ponownie.");
}

// A program that takes the device for itself (TIOCEXCL) without a lock file: the system
// answers "busy" to everyone else but root.
TEST(BladPortu, WylacznoscBezPlikuBlokady) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to open the device as another user";
    Pty pty;
    ASSERT_EQ(::chmod(pty.Sciezka.c_str(), 0666), 0);
    const int wlasny = ::open(pty.Sciezka.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(wlasny, 0);
    ASSERT_EQ(::ioctl(wlasny, TIOCEXCL), 0);
    BladPortu b;
    {
        JakoNobody jako;
        ASSERT_TRUE(jako.Dziala());
        PortSzeregowy port([&](int) { return pty.Sciezka; }, nullptr, nullptr);
        EXPECT_FALSE(port.Otworz());
        b = port.PrzyczynaBledu();
    }
    ::close(wlasny);
    EXPECT_EQ(b.Rodzaj, RodzajBleduPortu::Zajety);
    EXPECT_EQ(b.Urzadzenie, pty.Sciezka);
}
#endif

} // namespace
} // namespace trasograf
