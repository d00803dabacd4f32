// Starts the simulated recorder for an end-to-end test and stops it when the test ends.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

// Usage:
//   UruchomionySymulator sym({"--pozycje", "100"});
//   ASSERT_FALSE(sym.Sciezka().isEmpty()) << sym.Bledy().toStdString();
//   ... map COM1 to sym.Sciezka() in Rejestrator.ini ...
class UruchomionySymulator {
public:
    explicit UruchomionySymulator(const QStringList& argumenty = {}, int czekajMs = 5000) {
        proces_.setProgram(Program());
        proces_.setArguments(argumenty);
        proces_.setProcessChannelMode(QProcess::SeparateChannels);
        proces_.start();
        if (!proces_.waitForStarted(czekajMs)) {
            return;
        }
        // The device path is the first line on stdout, printed once the pty is ready.
        QDeadlineTimer termin(czekajMs);
        while (!proces_.canReadLine() && !termin.hasExpired() &&
               proces_.state() == QProcess::Running) {
            proces_.waitForReadyRead(static_cast<int>(std::max<qint64>(termin.remainingTime(), 1)));
        }
        if (proces_.canReadLine()) {
            sciezka_ = QString::fromLocal8Bit(proces_.readLine()).trimmed();
        }
    }

    ~UruchomionySymulator() { Zatrzymaj(); }

    UruchomionySymulator(const UruchomionySymulator&) = delete;
    UruchomionySymulator& operator=(const UruchomionySymulator&) = delete;

    // The pseudo-terminal's device path; empty when the program did not start.
    const QString& Sciezka() const { return sciezka_; }
    bool Dziala() const { return proces_.state() == QProcess::Running; }
    // What the program wrote on stderr so far (its option errors, or --dziennik events).
    QString Bledy() { return bledy_ += QString::fromUtf8(proces_.readAllStandardError()); }

    void Zatrzymaj() {
        if (proces_.state() == QProcess::NotRunning) {
            return;
        }
        proces_.terminate(); // SIGTERM: the program removes its symlink and ends
        if (!proces_.waitForFinished(3000)) {
            proces_.kill();
            proces_.waitForFinished(3000);
        }
    }

    static QString Program() {
        QString katalog = qEnvironmentVariable("TRASOGRAF_BUILD_DIR");
        if (katalog.isEmpty()) {
            // The test programs live in <build>/tests.
            katalog = QCoreApplication::applicationDirPath() + QStringLiteral("/..");
        }
        return QDir::cleanPath(katalog + QStringLiteral("/tools/symulator-rejestratora"));
    }

private:
    QProcess proces_;
    QString sciezka_;
    QString bledy_;
};
