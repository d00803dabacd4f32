#include "platform/KanalKopii.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

namespace trasograf {

namespace {
constexpr int CzasOdpowiedziMs = 5000;
constexpr qint64 NajdluzszaSciezka = 64 * 1024;
constexpr char Potwierdzenie[] = "OK\n";
} // namespace

QString NazwaKanalu(const std::string& katalogRoboczy) {
    QString uzytkownik = qEnvironmentVariable("USER");
    if (uzytkownik.isEmpty())
        uzytkownik = qEnvironmentVariable("USERNAME");
    const QByteArray klucz = uzytkownik.toUtf8() + '\n' +
                             QDir::cleanPath(QString::fromStdString(katalogRoboczy)).toUtf8();
    const QString nazwa =
        QStringLiteral("trasograf-") +
        QString::fromLatin1(
            QCryptographicHash::hash(klucz, QCryptographicHash::Sha256).toHex().left(24));
#ifdef Q_OS_WIN
    return nazwa; // a pipe of the session, its access limited to the user by UserAccessOption
#else
    // In the user's own runtime folder (0700), not the shared /tmp, where another user could
    // have made a socket of that name first and taken the files handed over.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? nazwa : QDir(folder).filePath(nazwa);
#endif
}

Przekazanie PrzekazDzialajacejKopii(const std::string& katalogRoboczy, const std::string& plik) {
    QLocalSocket gniazdo;
    gniazdo.connectToServer(NazwaKanalu(katalogRoboczy));
    if (!gniazdo.waitForConnected(CzasOdpowiedziMs))
        return gniazdo.error() == QLocalSocket::SocketTimeoutError ? Przekazanie::BrakOdpowiedzi
                                                                   : Przekazanie::BrakKanalu;
    gniazdo.write(QByteArray::fromStdString(plik) + '\n');
    if (!gniazdo.waitForBytesWritten(CzasOdpowiedziMs))
        return Przekazanie::BrakOdpowiedzi;
    QByteArray odpowiedz;
    const QDeadlineTimer termin(CzasOdpowiedziMs);
    while (!odpowiedz.contains('\n') && !termin.hasExpired() &&
           gniazdo.waitForReadyRead(static_cast<int>(termin.remainingTime())))
        odpowiedz += gniazdo.readAll();
    return odpowiedz == Potwierdzenie ? Przekazanie::Przyjete : Przekazanie::BrakOdpowiedzi;
}

KanalKopii::KanalKopii(const std::string& katalogRoboczy,
                       std::function<void(const std::string&)> odebrano)
    : odebrano_(std::move(odebrano)), serwer_(std::make_unique<QLocalServer>()) {
    // Other users cannot connect to hand this window files.
    serwer_->setSocketOptions(QLocalServer::UserAccessOption);
    const QString nazwa = NazwaKanalu(katalogRoboczy);
    // A socket left by a killed copy: this copy owns the working folder now.
    QLocalServer::removeServer(nazwa);
    if (!serwer_->listen(nazwa))
        return;
    connect(serwer_.get(), &QLocalServer::newConnection, this, &KanalKopii::Polaczenie);
}

KanalKopii::~KanalKopii() = default;

bool KanalKopii::Slucha() const {
    return serwer_ && serwer_->isListening();
}

void KanalKopii::Zamknij() {
    if (serwer_)
        serwer_->close();
}

void KanalKopii::Polaczenie() {
    while (QLocalSocket* gniazdo = serwer_->nextPendingConnection()) {
        connect(gniazdo, &QLocalSocket::disconnected, gniazdo, &QObject::deleteLater);
        connect(gniazdo, &QLocalSocket::readyRead, this, [this, gniazdo] {
            if (gniazdo->bytesAvailable() > NajdluzszaSciezka) {
                gniazdo->abort();
                return;
            }
            if (!gniazdo->canReadLine())
                return;
            QByteArray wiersz = gniazdo->readLine();
            wiersz.chop(1);
            gniazdo->write(Potwierdzenie);
            gniazdo->disconnectFromServer();
            // The open may ask questions: the other start is answered first.
            QTimer::singleShot(0, this, [this, plik = wiersz.toStdString()] { odebrano_(plik); });
        });
    }
}

} // namespace trasograf
