#include "platform/KafelkiSieciowe.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

#ifndef TRASOGRAF_WERSJA
#define TRASOGRAF_WERSJA "1.0"
#endif

namespace trasograf {

namespace {
constexpr qint64 RozmiarPamieci = 200LL * 1024 * 1024;
} // namespace

QString KatalogPamieciKafelkow() {
    QString baza = qEnvironmentVariable("XDG_CACHE_HOME");
    if (baza.isEmpty())
        baza = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return QDir(baza).filePath(QStringLiteral("Trasograf")) + QLatin1Char('/');
}

KafelkiSieciowe::KafelkiSieciowe(const QString& katalogPamieci, int czasKafelkaMs, QObject* rodzic)
    : QObject(rodzic), czasKafelkaMs_(czasKafelkaMs), siec_(new QNetworkAccessManager(this)),
      pamiec_(new QNetworkDiskCache(this)) {
    pamiec_->setCacheDirectory(katalogPamieci);
    pamiec_->setMaximumCacheSize(RozmiarPamieci);
    siec_->setCache(pamiec_); // the manager takes it over
}

KafelkiSieciowe::~KafelkiSieciowe() {
    odbiorca_ = nullptr;
    for (auto& [k, odpowiedz] : wToku_) {
        // abort() emits finished at once: still connected, Zakonczone would erase from wToku_
        // while this loop walks it.
        odpowiedz->disconnect(this);
        odpowiedz->abort();
        odpowiedz->deleteLater();
    }
}

void KafelkiSieciowe::Zadaj(const std::vector<ZadanieKafelka>& zadania) {
    // Only what the map lacks now waits; what is on its way already is not asked for twice.
    kolejka_.clear();
    for (const ZadanieKafelka& z : zadania)
        if (!wToku_.count(z.K))
            kolejka_.push_back(z);
    Nastepne();
}

void KafelkiSieciowe::Nastepne() {
    while (static_cast<int>(wToku_.size()) < NajwiecejNaRaz && !kolejka_.empty()) {
        const ZadanieKafelka z = kolejka_.front();
        kolejka_.pop_front();
        QNetworkRequest zadanie(QUrl(QString::fromStdString(z.Adres)));
        zadanie.setHeader(QNetworkRequest::UserAgentHeader,
                          QStringLiteral("Trasograf/" TRASOGRAF_WERSJA));
        // The cache answers while the server's expiry allows, and asks the server again after.
        zadanie.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::PreferNetwork);
        zadanie.setTransferTimeout(CzasOczekiwaniaMs);
        // Another host was not chosen by the user, and may be anything.
        zadanie.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::SameOriginRedirectPolicy);
        QNetworkReply* odpowiedz = siec_->get(zadanie);
        // Qt stops reading the socket while this much waits, so a huge body is never taken in.
        odpowiedz->setReadBufferSize(NajwiecejBajtow + 1);
        wToku_[z.K] = odpowiedz;
        const Kafelek k = z.K;
        connect(odpowiedz, &QNetworkReply::finished, this,
                [this, odpowiedz, k] { Zakonczone(odpowiedz, k); });
        const auto ZaDuzo = [odpowiedz] {
            const QVariant dlugosc = odpowiedz->header(QNetworkRequest::ContentLengthHeader);
            if (dlugosc.toLongLong() > NajwiecejBajtow ||
                odpowiedz->bytesAvailable() > NajwiecejBajtow)
                odpowiedz->abort();
        };
        connect(odpowiedz, &QNetworkReply::metaDataChanged, this, ZaDuzo);
        connect(odpowiedz, &QNetworkReply::readyRead, this, ZaDuzo);
        // Dies with the reply, so it never fires for a tile answered.
        QTimer::singleShot(czasKafelkaMs_, odpowiedz, &QNetworkReply::abort);
    }
}

void KafelkiSieciowe::Zakonczone(QNetworkReply* odpowiedz, const Kafelek& k) {
    wToku_.erase(k);
    odpowiedz->deleteLater();
    QByteArray bajty;
    if (odpowiedz->error() == QNetworkReply::NoError) {
        bajty = odpowiedz->readAll();
    } else if (std::unique_ptr<QIODevice> zapis{pamiec_->data(odpowiedz->request().url())}) {
        // Offline or a failing server: a tile past its expiry still beats none.
        bajty = zapis->read(NajwiecejBajtow + 1);
    }
    if (bajty.size() > NajwiecejBajtow)
        bajty.clear();
    if (odbiorca_) {
        if (bajty.isEmpty())
            odbiorca_->KafelekNiedostepny(k);
        else
            odbiorca_->KafelekPobrany(k, bajty.toStdString());
    }
    Nastepne();
}

} // namespace trasograf
