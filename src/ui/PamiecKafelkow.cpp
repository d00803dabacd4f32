#include "ui/PamiecKafelkow.h"

#include <QBuffer>
#include <QImageReader>

namespace trasograf {

std::optional<QImage> ObrazKafelka(const QByteArray& bajty) {
    QBuffer wejscie;
    wejscie.setData(bajty);
    wejscie.open(QIODevice::ReadOnly);
    QImageReader czytnik(&wejscie);
    const QSize rozmiar = czytnik.size();
    if (!RozmiarKafelka(rozmiar.width(), rozmiar.height()))
        return std::nullopt;
    // Should a decoder make more of it than the header said, it stops at a few tiles' worth.
    czytnik.setAllocationLimit(4);
    QImage obraz = czytnik.read();
    if (obraz.isNull() || !RozmiarKafelka(obraz.width(), obraz.height()))
        return std::nullopt;
    return obraz.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void PamiecKafelkow::Dodaj(const Kafelek& k, QImage obraz) {
    const qsizetype bajtow = obraz.sizeInBytes();
    obrazy_.insert(Klucz(k), new QImage(std::move(obraz)), bajtow);
}

} // namespace trasograf
