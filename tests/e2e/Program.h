// The real program started as its own process, with its own data folder and home, on a virtual
// X display of this machine only, and a keyboard that types on it through the X test extension.
#pragma once

#include "Nasluch.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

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

// The keysym's name as xdotool takes it: the named keys above, or the character itself.
inline QString NazwaKlawisza(std::uint32_t k) {
    switch (k) {
    case KlawiszCtrl:
        return QStringLiteral("ctrl");
    case KlawiszAlt:
        return QStringLiteral("alt");
    case KlawiszF4:
        return QStringLiteral("F4");
    case KlawiszEnter:
        return QStringLiteral("Return");
    case KlawiszEsc:
        return QStringLiteral("Escape");
    default:
        return QString(QChar(static_cast<char16_t>(k)));
    }
}

// Xvfb on a display of its own that only this machine's local clients can reach (no TCP, a
// cookie of its own), with openbox so that focus comes back to the main window after a dialog.
class EkranX {
public:
    EkranX() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString xauth = QStandardPaths::findExecutable(QStringLiteral("xauth"));
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        xdotool_ = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (xvfb.isEmpty() || xauth.isEmpty() || openbox.isEmpty() || xdotool_.isEmpty() ||
            !katalog_.isValid()) {
            blad_ = QStringLiteral("Xvfb, xauth, openbox or xdotool missing");
            return;
        }
        const QString ciasteczko = katalog_.filePath(QStringLiteral("Xauthority"));
        QFile(ciasteczko).open(QIODevice::WriteOnly); // xauth warns of a file it has to create
        // A free display number: another server's lock file, or a lost race, moves us on.
        for (int proba = 0; proba < 20 && nazwa_.isEmpty(); ++proba) {
            const int numer = 100 + static_cast<int>(QRandomGenerator::global()->bounded(800));
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(numer)))
                continue;
            const QString ekran = QStringLiteral(":%1").arg(numer);
            const QString klucz = QString::fromLatin1(
                QByteArray::number(QRandomGenerator::system()->generate64(), 16) +
                QByteArray::number(QRandomGenerator::system()->generate64(), 16));
            if (QProcess::execute(xauth, {QStringLiteral("-q"), QStringLiteral("-f"), ciasteczko,
                                          QStringLiteral("add"), ekran, QStringLiteral("."),
                                          klucz.rightJustified(32, QLatin1Char('0'))}) != 0)
                break;
            serwer_.setProgram(xvfb);
            // -noreset: without it the server resets as its last client leaves (the probe
            // below), and a program connecting in that moment is refused.
            serwer_.setArguments({ekran, QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                                  QStringLiteral("tcp"), QStringLiteral("-auth"), ciasteczko,
                                  QStringLiteral("-screen"), QStringLiteral("0"),
                                  QStringLiteral("1024x768x24")});
            serwer_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            serwer_.setStandardOutputFile(QProcess::nullDevice());
            serwer_.start();
            srodowisko_ = QProcessEnvironment::systemEnvironment();
            srodowisko_.insert(QStringLiteral("DISPLAY"), ekran);
            srodowisko_.insert(QStringLiteral("XAUTHORITY"), ciasteczko);
            if (serwer_.waitForStarted(5000) && CzekajNaSerwer(numer))
                nazwa_ = ekran;
            else
                Zatrzymaj(serwer_);
        }
        if (nazwa_.isEmpty()) {
            blad_ = QStringLiteral("Xvfb did not start");
            return;
        }
        menedzer_.setProcessEnvironment(srodowisko_);
        menedzer_.setStandardOutputFile(QProcess::nullDevice());
        menedzer_.setStandardErrorFile(QProcess::nullDevice());
        menedzer_.start(openbox, {QStringLiteral("--sm-disable")});
        menedzer_.waitForStarted(5000);
    }
    ~EkranX() {
        Zatrzymaj(menedzer_);
        Zatrzymaj(serwer_);
    }
    EkranX(const EkranX&) = delete;
    EkranX& operator=(const EkranX&) = delete;

    bool Gotowy() const { return !nazwa_.isEmpty(); }
    QString Blad() const { return blad_; }
    // DISPLAY and XAUTHORITY of this display, over the test's own environment.
    QProcessEnvironment Srodowisko() const { return srodowisko_; }
    long PidSerwera() const { return static_cast<long>(serwer_.processId()); }

    // xdotool with this display; true when it succeeded.
    bool Xdotool(const QStringList& argumenty, QString* wyjscie = nullptr) const {
        QProcess p;
        p.setProcessEnvironment(srodowisko_);
        p.start(xdotool_, argumenty);
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished(1000);
            return false;
        }
        if (wyjscie)
            *wyjscie = QString::fromUtf8(p.readAllStandardOutput());
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    // A visible window of the process shows on this display.
    bool MaOkno(long pid) const {
        QString okna;
        return Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                        QStringLiteral("--pid"), QString::number(pid)},
                       &okna) &&
               !okna.trimmed().isEmpty();
    }
    // The key, with a held modifier, into the window that has the focus.
    void Nacisnij(std::uint32_t klawisz, std::uint32_t zKlawiszem = 0) const {
        QString kombinacja = NazwaKlawisza(klawisz);
        if (zKlawiszem)
            kombinacja = NazwaKlawisza(zKlawiszem) + QLatin1Char('+') + kombinacja;
        Xdotool(
            {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20"), kombinacja});
        QTest::qWait(20);
    }

private:
    // Our server answers on the display: its lock file names our process, so that a server of
    // someone else's that took the same number in the meantime is never mistaken for ours.
    bool CzekajNaSerwer(int numer) const {
        QFile blokada(QStringLiteral("/tmp/.X%1-lock").arg(numer));
        QDeadlineTimer termin(10000);
        while (!termin.hasExpired() && serwer_.state() == QProcess::Running) {
            if (blokada.open(QIODevice::ReadOnly)) {
                const bool nasz = blokada.readAll().trimmed().toLongLong() == serwer_.processId();
                blokada.close();
                if (nasz && Xdotool({QStringLiteral("getdisplaygeometry")}))
                    return serwer_.state() == QProcess::Running;
            }
            QTest::qWait(50);
        }
        return false;
    }
    static void Zatrzymaj(QProcess& p) {
        if (p.state() == QProcess::NotRunning)
            return;
        p.terminate();
        if (!p.waitForFinished(3000)) {
            p.kill();
            p.waitForFinished(3000);
        }
    }

    QTemporaryDir katalog_;
    QString xdotool_, nazwa_, blad_;
    QProcessEnvironment srodowisko_;
    QProcess serwer_, menedzer_;
};

// The program itself, with its own data folder and home, on a display of its own.
class Program {
public:
    Program(const QString& daneXdg, const QString& dom, const QStringList& argumenty = {},
            const QString& katalogPracy = {}) {
        if (!ekran_.Gotowy())
            return;
        QProcessEnvironment srodowisko = ekran_.Srodowisko();
        srodowisko.insert(QStringLiteral("XDG_DATA_HOME"), daneXdg);
        srodowisko.insert(QStringLiteral("HOME"), dom);
        srodowisko.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        proces_.setProcessEnvironment(srodowisko);
        proces_.setProgram(Sciezka());
        proces_.setArguments(argumenty);
        if (!katalogPracy.isEmpty())
            proces_.setWorkingDirectory(katalogPracy);
        proces_.start();
        uruchomiony_ = proces_.waitForStarted(5000) && CzekajNaOkno();
        if (uruchomiony_) {
            for (const long pid : {static_cast<long>(proces_.processId()), ekran_.PidSerwera()})
                for (const std::string& gniazdo : NasluchPozaPetla(pid))
                    ADD_FAILURE() << "process " << pid << " listens beyond loopback: " << gniazdo;
        }
    }
    ~Program() {
        if (proces_.state() != QProcess::NotRunning) {
            proces_.kill();
            proces_.waitForFinished(3000);
        }
    }
    // Started, with its window shown; otherwise Wyjscie() or Blad() says why.
    bool Uruchomiony() const { return uruchomiony_; }
    QString Blad() const {
        if (!ekran_.Gotowy())
            return ekran_.Blad();
        return Wyjscie() + (proces_.state() == QProcess::NotRunning
                                ? QStringLiteral(" (ended with %1)").arg(proces_.exitCode())
                                : QStringLiteral(" (no window shown)"));
    }
    const EkranX& Klawiatura() const { return ekran_; }
    // SIGKILL: no handler, no destructor, no exit step runs.
    void Zabij() {
        proces_.kill();
        proces_.waitForFinished(3000);
    }
    bool Zakonczony(int ms) {
        return proces_.state() == QProcess::NotRunning || proces_.waitForFinished(ms);
    }
    int KodWyjscia() const { return proces_.exitCode(); }
    QString Wyjscie() const { return QString::fromUtf8(proces_.readAllStandardError()); }

    static QString Sciezka() {
        QString katalog = qEnvironmentVariable("TRASOGRAF_BUILD_DIR");
        if (katalog.isEmpty())
            katalog = QCoreApplication::applicationDirPath() + QStringLiteral("/..");
        return QDir::cleanPath(katalog + QStringLiteral("/trasograf"));
    }

private:
    bool CzekajNaOkno() {
        QDeadlineTimer termin(15000);
        while (!termin.hasExpired() && proces_.state() == QProcess::Running) {
            if (ekran_.MaOkno(static_cast<long>(proces_.processId())))
                return true;
            QTest::qWait(50);
        }
        return false;
    }

    EkranX ekran_; // first built, last gone: the program leaves before its display
    mutable QProcess proces_;
    bool uruchomiony_ = false;
};

} // namespace trasograf::testy
