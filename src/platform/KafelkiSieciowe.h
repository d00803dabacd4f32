#pragma once
// Base map tiles over HTTP as a tile server asks its clients to fetch them: a User-Agent
// naming the program, at most two requests at once, nothing fetched beyond what the map asks
// for, and a disk cache that keeps each tile as long as the server says it stays fresh.
// What one tile may cost is bounded whatever the server does: its bytes, its whole time, and
// redirects go to the same server only.

#include "app/interfejsy/Kafelki.h"

#include <QObject>
#include <QString>

#include <deque>
#include <map>

class QNetworkAccessManager;
class QNetworkDiskCache;
class QNetworkReply;

namespace trasograf {

// $XDG_CACHE_HOME/Trasograf/ (by default ~/.cache/Trasograf/).
QString KatalogPamieciKafelkow();

class KafelkiSieciowe : public QObject, public IZrodloKafelkow {
    Q_OBJECT

public:
    static constexpr int NajwiecejNaRaz = 2;
    static constexpr int CzasOczekiwaniaMs = 20000; // of silence
    // A tile's whole fetch: a tile of 50 kB needs 14 kbit/s for it, and a server dripping its
    // bytes (each restarting the silence) holds a fetch slot no longer.
    static constexpr int CzasKafelkaMs = 30000;
    // A 512 x 512 picture stored without compression is 1 MiB: no tile needs more.
    static constexpr qint64 NajwiecejBajtow = 2LL * 1024 * 1024;

    explicit KafelkiSieciowe(const QString& katalogPamieci, int czasKafelkaMs = CzasKafelkaMs,
                             QObject* rodzic = nullptr);
    ~KafelkiSieciowe() override;

    void UstawOdbiorce(IOdbiorcaKafelkow* odbiorca) override { odbiorca_ = odbiorca; }
    void Zadaj(const std::vector<ZadanieKafelka>& zadania) override;

    int WToku() const { return static_cast<int>(wToku_.size()); }
    std::size_t Oczekujace() const { return kolejka_.size(); }

private:
    void Nastepne();
    void Zakonczone(QNetworkReply* odpowiedz, const Kafelek& k);

    const int czasKafelkaMs_;
    QNetworkAccessManager* siec_;
    QNetworkDiskCache* pamiec_;
    IOdbiorcaKafelkow* odbiorca_ = nullptr;
    std::deque<ZadanieKafelka> kolejka_;
    std::map<Kafelek, QNetworkReply*> wToku_;
};

} // namespace trasograf
