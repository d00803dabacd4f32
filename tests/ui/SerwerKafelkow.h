/*
 * Accepts connections on the loopback address, cuts the incoming bytes into HTTP requests and
 * answers each after a delay with a drawn PNG or with status 500, or leaves it unanswered, as the
 * mode chosen at construction says. A request is noted before the mode is looked at, so a test can
 * compare what was asked even where nothing comes back. Sockets and timers work through Qt
 * signals, so the test has to keep the event loop running for requests to be read and answered. A
 * counter rises on parsing and falls on replying, and its peak is kept.
 */
#pragma once
// A tile server on the loopback address for the tile tests: it draws each tile it is asked
// for and notes what it was asked, how, and how many requests it held at once.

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

class SerwerKafelkow : public QObject {
public:
    enum class Tryb { Odpowiada, Milczy, Blad };

    struct Zapytanie {
        int Z = 0, X = 0, Y = 0;
        QByteArray UserAgent;
    };

    explicit SerwerKafelkow(Tryb tryb = Tryb::Odpowiada, int opoznienieMs = 30)
        : tryb_(tryb), opoznienie_(opoznienieMs) {
        // Port 0 lets the system pick a free port; Szablon() reads the real one back.
        serwer_.listen(QHostAddress::LocalHost, 0);
        connect(&serwer_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = serwer_.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { Czytaj(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }

    QString Szablon() const {
        // arg() fills only %1; the braces stay in the text for the client to replace with tile
        // numbers.
        return QStringLiteral("http://127.0.0.1:%1/kafelki/{z}/{x}/{y}.png")
            .arg(serwer_.serverPort());
    }
    const std::vector<Zapytanie>& Zapytania() const { return zapytania_; }
    // A tile asked for twice counts once here but twice in Zapytania().
    std::set<std::tuple<int, int, int>> Kafelki() const {
        std::set<std::tuple<int, int, int>> k;
        for (const Zapytanie& z : zapytania_)
            k.emplace(z.Z, z.X, z.Y);
        return k;
    }
    int NajwiecejNaRaz() const { return najwiecej_; }
    int Oczekujace() const { return oczekujace_; }

private:
    void Czytaj(QTcpSocket* s) {
        QByteArray& bufor = bufory_[s];
        bufor += s->readAll();
        // TCP may split a request or join several, so each complete header is cut off with its
        // 4-byte blank line and the rest waits for the next read.
        for (int koniec; (koniec = bufor.indexOf("\r\n\r\n")) >= 0;) {
            const QByteArray naglowek = bufor.left(koniec);
            bufor.remove(0, koniec + 4);
            Zapytanie z;
            const QList<QByteArray> linie = naglowek.split('\n');
            // "GET /kafelki/12/2287/1350.png HTTP/1.1" gives "", "kafelki", "12", "2287",
            // "1350.png", hence indexes 2 to 4. value() yields an empty item where one is missing,
            // which toInt() turns into 0.
            const QList<QByteArray> sciezka = linie.value(0).split(' ').value(1).split('/');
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
            // The socket is the timer's context, so no reply is written to one already destroyed.
            QTimer::singleShot(opoznienie_, s, [this, s, z] { Odpowiedz(s, z); });
        }
    }
    void Odpowiedz(QTcpSocket* s, const Zapytanie& z) {
        --oczekujace_;
        if (tryb_ == Tryb::Blad) {
            s->write("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n");
            return;
        }
        QImage obraz(256, 256, QImage::Format_RGB32);
        obraz.fill(QColor(200, 230, 200));
        {
            // The painter must finish before the image is saved, hence the block.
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
        s->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nCache-Control: max-age=86400\r\n"
                 "Content-Length: " +
                 QByteArray::number(png.size()) + "\r\n\r\n" + png);
    }

    QTcpServer serwer_;
    Tryb tryb_;
    int opoznienie_;
    std::map<QTcpSocket*, QByteArray> bufory_;
    std::vector<Zapytanie> zapytania_;
    int oczekujace_ = 0, najwiecej_ = 0;
};

} // namespace trasograf::testy
