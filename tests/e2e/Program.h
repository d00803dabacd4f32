// The real program started as its own process, with its own data folder and home, on Qt's VNC
// platform, and a VNC client just able to press keys on it.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace trasograf::testy {

// Drives the program from outside: it runs as a child process whose screen is a VNC server on a
// loopback port, and key presses reach it over that connection. Program picks the port, passes it
// in the environment, starts the process and then connects its client, so Uruchomiony must be true
// before keys are sent. The constants are X keysyms, the codes RFB key events carry; a plain
// letter such as 'n' is its own code.
inline constexpr std::uint32_t KlawiszCtrl = 0xffe3;
inline constexpr std::uint32_t KlawiszAlt = 0xffe9;
inline constexpr std::uint32_t KlawiszF4 = 0xffc1;
inline constexpr std::uint32_t KlawiszEnter = 0xff0d;
inline constexpr std::uint32_t KlawiszEsc = 0xff1b;

// A free TCP port on this machine, for the program's VNC server.
inline int WolnyPort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t d = sizeof a;
    int port = 0;
    // The port in the address is still 0, which lets the system choose a free one; getsockname
    // reads the choice back. If either call fails, the result stays 0.
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &d) == 0)
        port = ntohs(a.sin_port);
    // Released before returning, so that the program can bind the same number.
    close(s);
    return port;
}

// Just enough of a VNC client (RFB 3.3, no security) to press keys.
class KlientVnc {
public:
    // The server may not be listening yet when the process has just started, so refused
    // connections are retried until the time is up. The greeting is tried once, on the first
    // connection made.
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
            // Keeps the destructor from closing the same descriptor again.
            fd_ = -1;
            QTest::qWait(50);
        }
        return false;
    }
    ~KlientVnc() {
        if (fd_ >= 0)
            close(fd_);
    }
    // The modifier goes down first and up last. 's' with KlawiszCtrl sends four events: Ctrl down,
    // s down, s up, Ctrl up.
    void Nacisnij(std::uint32_t klawisz, std::uint32_t zKlawiszem = 0) {
        if (zKlawiszem)
            Klawisz(zKlawiszem, true);
        Klawisz(klawisz, true);
        Klawisz(klawisz, false);
        if (zKlawiszem)
            Klawisz(zKlawiszem, false);
    }

private:
    // TCP may deliver a message in pieces, so this loops until n bytes are in; a closed connection
    // or an error gives false.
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
        // In RFB 3.3 the server alone picks the security type, and 1 means none. The length 4 is
        // explicit because the text starts with zero bytes. The byte sent back asks for a shared
        // session.
        if (!Czytaj(4, b) || b != std::string("\0\0\0\1", 4) || !Pisz(std::string(1, '\1')))
            return false;
        if (!Czytaj(24, b))
            return false;
        // The last four of the 24 bytes hold the name's length, high byte first. The name is read
        // only to empty the stream.
        const auto dlugoscNazwy = static_cast<std::size_t>(
            (static_cast<unsigned char>(b[20]) << 24) | (static_cast<unsigned char>(b[21]) << 16) |
            (static_cast<unsigned char>(b[22]) << 8) | static_cast<unsigned char>(b[23]));
        return Czytaj(dlugoscNazwy, b);
    }
    void Klawisz(std::uint32_t k, bool wcisniety) {
        std::string m(8, '\0');
        m[0] = 4; // KeyEvent
        m[1] = wcisniety ? 1 : 0;
        // High byte first: KlawiszCtrl, 0xffe3, goes out as 00 00 ff e3.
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
    Program(const QString& daneXdg, const QString& dom, const QStringList& argumenty = {},
            const QString& katalogPracy = {}) {
        port_ = WolnyPort();
        QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
        srodowisko.insert(QStringLiteral("XDG_DATA_HOME"), daneXdg);
        srodowisko.insert(QStringLiteral("HOME"), dom);
        // Replaces the "offscreen" value that the end-to-end main sets for its own process and
        // that would otherwise be inherited.
        srodowisko.insert(QStringLiteral("QT_QPA_PLATFORM"),
                          QStringLiteral("vnc:port=%1:size=800x600").arg(port_));
        proces_.setProcessEnvironment(srodowisko);
        proces_.setProgram(Sciezka());
        proces_.setArguments(argumenty);
        if (!katalogPracy.isEmpty())
            proces_.setWorkingDirectory(katalogPracy);
        proces_.start();
        // No connection is tried when the process failed to start.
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
        // Waits for the process to be gone, so the files it leaves no longer change when the test
        // reads them.
        proces_.waitForFinished(3000);
    }
    bool Zakonczony(int ms) {
        // The state comes first because waitForFinished returns false for a process that has
        // already ended.
        return proces_.state() == QProcess::NotRunning || proces_.waitForFinished(ms);
    }
    int KodWyjscia() const { return proces_.exitCode(); }
    // Reads stderr and consumes it, so each call returns only what came since the last.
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

} // namespace trasograf::testy
