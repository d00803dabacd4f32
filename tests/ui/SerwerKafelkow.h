#pragma once
// A tile server on the loopback address for the tile tests: it draws each tile it is asked
// for and notes what it was asked, how, and how many requests it held at once. Its hostile
// modes serve what a tile client must survive: a picture declaring a huge size, a body that
// never ends, one that drips a byte at a time, and a redirect elsewhere.

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace trasograf::testy {

// A valid PNG of a plain picture of w x h pixels, one bit a pixel: a few kilobytes on the
// wire however large it declares itself.
inline QByteArray PngJednobitowy(int w, int h) {
    QImage obraz(w, h, QImage::Format_Mono);
    obraz.fill(1);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    obraz.save(&b, "PNG");
    return png;
}

class SerwerKafelkow : public QObject {
public:
    enum class Tryb {
        Odpowiada,
        Milczy,
        Blad,
        Olbrzym,          // a PNG declaring 5600 x 5600 pixels
        BezKonca,         // a body without a length that goes on till the client hangs up
        OlbrzymiaDlugosc, // Content-Length: 1 GiB, and the body as endless
        Kapie,            // a byte of the body every few milliseconds
        Przekierowuje,    // 302 to the address set by PrzekierujDo
    };
    // What an endless body may send in all: the test stays bounded even if no one hangs up.
    static constexpr qint64 NajwiecejWyslanych = 64LL * 1024 * 1024;
    static constexpr int KapanieCoMs = 20, KapanieBajtow = 1000;

    struct Zapytanie {
        int Z = 0, X = 0, Y = 0;
        QByteArray UserAgent;
    };

    explicit SerwerKafelkow(Tryb tryb = Tryb::Odpowiada, int opoznienieMs = 30)
        : tryb_(tryb), opoznienie_(opoznienieMs) {
        serwer_.listen(QHostAddress::LocalHost, 0);
        connect(&serwer_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = serwer_.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { Czytaj(s); });
                connect(s, &QTcpSocket::disconnected, this, [this] { ++rozlaczen_; });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }

    QString Szablon() const {
        return QStringLiteral("http://127.0.0.1:%1/kafelki/{z}/{x}/{y}.png")
            .arg(serwer_.serverPort());
    }
    // The redirect's target: a tile template, {z}, {x} and {y} filled per request.
    void PrzekierujDo(const QString& szablon) { cel_ = szablon; }
    const std::vector<Zapytanie>& Zapytania() const { return zapytania_; }
    std::set<std::tuple<int, int, int>> Kafelki() const {
        std::set<std::tuple<int, int, int>> k;
        for (const Zapytanie& z : zapytania_)
            k.emplace(z.Z, z.X, z.Y);
        return k;
    }
    int NajwiecejNaRaz() const { return najwiecej_; }
    int Oczekujace() const { return oczekujace_; }
    qint64 WyslanychBajtow() const { return wyslanych_; } // of bodies, written to the sockets
    int Rozlaczen() const { return rozlaczen_; }

private:
    void Czytaj(QTcpSocket* s) {
        QByteArray& bufor = bufory_[s];
        bufor += s->readAll();
        for (int koniec; (koniec = bufor.indexOf("\r\n\r\n")) >= 0;) {
            const QByteArray naglowek = bufor.left(koniec);
            bufor.remove(0, koniec + 4);
            Zapytanie z;
            const QList<QByteArray> linie = naglowek.split('\n');
            const QByteArray adres = linie.value(0).split(' ').value(1);
            const QList<QByteArray> sciezka = adres.split('/');
            // /kafelki/z/x/y.png
            z.Z = sciezka.value(2).toInt();
            z.X = sciezka.value(3).toInt();
            z.Y = sciezka.value(4).split('.').value(0).toInt();
            for (const QByteArray& l : linie)
                if (l.toLower().startsWith("user-agent:"))
                    z.UserAgent = l.mid(11).trimmed();
            zapytania_.push_back(z);
            najwiecej_ = std::max(najwiecej_, ++oczekujace_);
            if (tryb_ == Tryb::Milczy)
                continue;
            // A redirect's target on this very server is answered as a tile.
            const bool poPrzekierowaniu = adres.contains('?');
            QTimer::singleShot(opoznienie_, s, [this, s, z, poPrzekierowaniu] {
                Odpowiedz(s, z, poPrzekierowaniu);
            });
        }
    }
    void Odpowiedz(QTcpSocket* s, const Zapytanie& z, bool poPrzekierowaniu) {
        --oczekujace_;
        switch (poPrzekierowaniu ? Tryb::Odpowiada : tryb_) {
        case Tryb::Blad:
            s->write("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n");
            return;
        case Tryb::Olbrzym:
            Wyslij(s, PngJednobitowy(5600, 5600));
            return;
        case Tryb::BezKonca:
            s->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n\r\n");
            BezKonca(s);
            return;
        case Tryb::OlbrzymiaDlugosc:
            s->write(
                "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 1073741824\r\n\r\n");
            BezKonca(s);
            return;
        case Tryb::Kapie:
            s->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                     QByteArray::number(KapanieBajtow) + "\r\n\r\n");
            Kapie(s);
            return;
        case Tryb::Przekierowuje: {
            QString cel = cel_;
            cel.replace(QLatin1String("{z}"), QString::number(z.Z))
                .replace(QLatin1String("{x}"), QString::number(z.X))
                .replace(QLatin1String("{y}"), QString::number(z.Y));
            s->write("HTTP/1.1 302 Found\r\nLocation: " + cel.toUtf8() +
                     "\r\nContent-Length: 0\r\n\r\n");
            return;
        }
        case Tryb::Odpowiada:
        case Tryb::Milczy:
            break;
        }
        QImage obraz(256, 256, QImage::Format_RGB32);
        obraz.fill(QColor(200, 230, 200));
        {
            QPainter p(&obraz);
            p.setPen(QColor(120, 160, 120));
            p.drawRect(0, 0, 255, 255);
            p.drawText(obraz.rect(), Qt::AlignCenter,
                       QStringLiteral("%1/%2/%3").arg(z.Z).arg(z.X).arg(z.Y));
        }
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        obraz.save(&b, "PNG");
        Wyslij(s, png);
    }
    void Wyslij(QTcpSocket* s, const QByteArray& png) {
        s->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nCache-Control: max-age=86400\r\n"
                 "Content-Length: " +
                 QByteArray::number(png.size()) + "\r\n\r\n" + png);
    }
    // Writes on as the system takes the bytes, so that only the client's reading holds it back.
    void BezKonca(QTcpSocket* s) {
        static const QByteArray kawalek(64 * 1024, 'x');
        const auto Dopisz = [this, s] {
            while (s->bytesToWrite() < 4 * kawalek.size() && wyslanych_ < NajwiecejWyslanych) {
                s->write(kawalek);
                wyslanych_ += kawalek.size();
            }
            if (wyslanych_ >= NajwiecejWyslanych)
                s->disconnectFromHost();
        };
        connect(s, &QTcpSocket::bytesWritten, s, Dopisz);
        Dopisz();
    }
    void Kapie(QTcpSocket* s) {
        auto* kropla = new QTimer(s);
        connect(kropla, &QTimer::timeout, s, [this, s, kropla, n = 0]() mutable {
            s->write("x");
            ++wyslanych_;
            if (++n == KapanieBajtow)
                kropla->stop();
        });
        kropla->start(KapanieCoMs);
    }

    QTcpServer serwer_;
    Tryb tryb_;
    int opoznienie_;
    QString cel_;
    std::map<QTcpSocket*, QByteArray> bufory_;
    std::vector<Zapytanie> zapytania_;
    int oczekujace_ = 0, najwiecej_ = 0, rozlaczen_ = 0;
    qint64 wyslanych_ = 0;
};

} // namespace trasograf::testy
