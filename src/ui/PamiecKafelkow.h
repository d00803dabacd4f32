#pragma once
// The map's decoded tiles, kept for drawing and bounded by the bytes of their pixels: what a
// tile server sends can make neither one picture nor all of them together large.

#include "app/interfejsy/Kafelki.h"

#include <QByteArray>
#include <QCache>
#include <QImage>

#include <optional>

namespace trasograf {

// The picture of a tile's bytes, ready to draw; nothing when they do not declare a tile's
// size (read from the header, before anything is decoded) or do not decode.
std::optional<QImage> ObrazKafelka(const QByteArray& bajty);

class PamiecKafelkow {
public:
    // 64 tiles of 256 x 256, a full screen's worth; the least recently drawn go first.
    static constexpr qsizetype NajwiecejBajtow = 64LL * BokKafelka * BokKafelka * 4;

    explicit PamiecKafelkow(qsizetype najwiecejBajtow = NajwiecejBajtow)
        : obrazy_(najwiecejBajtow) {}

    void Dodaj(const Kafelek& k, QImage obraz);
    const QImage* Obraz(const Kafelek& k) const { return obrazy_.object(Klucz(k)); }
    void Wyczysc() { obrazy_.clear(); }
    int Liczba() const { return static_cast<int>(obrazy_.count()); }
    qsizetype Bajtow() const { return obrazy_.totalCost(); }

private:
    static quint64 Klucz(const Kafelek& k) {
        return (quint64(k.Z) << 56) | (quint64(k.X) << 28) | quint64(k.Y);
    }

    QCache<quint64, QImage> obrazy_;
};

} // namespace trasograf
