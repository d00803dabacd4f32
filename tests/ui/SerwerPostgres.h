#pragma once
// A PostgreSQL server of the test's own: a fresh cluster made by initdb in a temporary folder,
// started by pg_ctl listening on a Unix socket in that folder only (listen_addresses=''), and
// stopped and removed with the object. As root the server runs as the system's postgres user,
// since PostgreSQL refuses to run as root. Given a password, the server asks every connection
// for it (scram-sha-256, the socket included), so that a client must supply it.

#include "platform/BazaSql.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

#include <string>

namespace trasograf::testy {

class SerwerPostgres {
public:
    explicit SerwerPostgres(const std::string& haslo = {}) {
#ifdef _WIN32
        powod_ = "the tests start a PostgreSQL server of their own on POSIX only";
        return;
#endif
        const QStringList wersje = QDir(QStringLiteral("/usr/lib/postgresql"))
                                       .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& w : wersje)
            if (QFile::exists(QStringLiteral("/usr/lib/postgresql/%1/bin/pg_ctl").arg(w)))
                bin_ = QStringLiteral("/usr/lib/postgresql/%1/bin/").arg(w);
        if (bin_.isEmpty() || !katalog_.isValid()) {
            powod_ = "PostgreSQL (Debian postgresql) is not installed";
            return;
        }
#ifndef _WIN32
        if (::geteuid() == 0) {
            const passwd* pw = ::getpwnam("postgres");
            if (!pw ||
                ::chown(katalog_.path().toLocal8Bit().constData(), pw->pw_uid, pw->pw_gid) != 0) {
                powod_ = "running as root without a postgres user to run the server";
                return;
            }
            jako_ = {QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")};
        }
#endif
        QStringList initdb = {QStringLiteral("-D"),       Dane(),
                              QStringLiteral("-U"),       QStringLiteral("trasograf"),
                              QStringLiteral("-E"),       QStringLiteral("UTF8"),
                              QStringLiteral("--no-sync")};
        if (haslo.empty()) {
            initdb << QStringLiteral("-A") << QStringLiteral("trust");
        } else {
            // The superuser's password, read by initdb from a file of the server's user.
            QFile plik(katalog_.filePath(QStringLiteral("haslo")));
            if (!plik.open(QIODevice::WriteOnly) ||
                plik.write(QByteArray::fromStdString(haslo + "\n")) < 0) {
                powod_ = "the password file could not be written";
                return;
            }
            plik.close();
#ifndef _WIN32
            if (::geteuid() == 0) {
                const passwd* pw = ::getpwnam("postgres");
                if (!pw || ::chown(plik.fileName().toLocal8Bit().constData(), pw->pw_uid,
                                   pw->pw_gid) != 0) {
                    powod_ = "the password file could not be given to the postgres user";
                    return;
                }
            }
#endif
            initdb << QStringLiteral("-A") << QStringLiteral("scram-sha-256")
                   << QStringLiteral("--pwfile=%1").arg(plik.fileName());
        }
        if (!Uruchom(QStringLiteral("initdb"), initdb)) {
            powod_ = "initdb failed";
            return;
        }
        dziala_ = Start();
        if (!dziala_)
            powod_ = "pg_ctl start failed";
    }
    ~SerwerPostgres() {
        if (dziala_)
            Stop();
    }
    SerwerPostgres(const SerwerPostgres&) = delete;
    SerwerPostgres& operator=(const SerwerPostgres&) = delete;

    bool Dziala() const {
        return dziala_;
    }
    const std::string& Powod() const {
        return powod_;
    }

    SerwerBazy Polaczenie() const {
        return {katalog_.path().toStdString(), 5432, "postgres", "trasograf", ""};
    }

    // The server ends at once, as a machine switched off would end it.
    bool Stop(bool odRazu = false) {
        dziala_ = !Uruchom(QStringLiteral("pg_ctl"),
                           {QStringLiteral("-D"), Dane(), QStringLiteral("-m"),
                            odRazu ? QStringLiteral("immediate") : QStringLiteral("fast"),
                            QStringLiteral("-w"), QStringLiteral("stop")});
        return !dziala_;
    }
    bool Start() {
        dziala_ = Uruchom(
            QStringLiteral("pg_ctl"),
            {QStringLiteral("-D"), Dane(), QStringLiteral("-l"), katalog_.filePath("dziennik"),
             QStringLiteral("-o"),
             QStringLiteral("-c listen_addresses='' -k %1 -c fsync=off").arg(katalog_.path()),
             QStringLiteral("-w"), QStringLiteral("start")});
        return dziala_;
    }

private:
    QString Dane() const {
        return katalog_.filePath(QStringLiteral("dane"));
    }
    bool Uruchom(const QString& program, const QStringList& argumenty) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        if (jako_.isEmpty())
            p.start(bin_ + program, argumenty);
        else
            p.start(QStringLiteral("runuser"), jako_ + QStringList{bin_ + program} + argumenty);
        // Bounded: a server that neither starts nor stops within a minute fails the test.
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit &&
               p.exitCode() == 0;
    }

    QTemporaryDir katalog_;
    QString bin_;
    QStringList jako_;
    bool dziala_ = false;
    std::string powod_;
};

} // namespace trasograf::testy
