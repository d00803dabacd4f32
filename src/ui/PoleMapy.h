#pragma once
// The map of the map window: the track of the current view over base map tiles. It draws what
// MapaTrasy holds and forwards every event there.

#include "app/MapaTrasy.h"
#include "ui/PamiecKafelkow.h"

#include <QImage>
#include <QWidget>

#include <array>

class QPainter;
class QTimer;

namespace trasograf {

// The map itself: tiles or a graticule, the track coloured by speed, markers, legend, scale
// bar and attribution.
class PoleMapy : public QWidget {
    Q_OBJECT

public:
    PoleMapy(QWidget* rodzic = nullptr);
    void Podlacz(MapaTrasy* mapa) { mapa_ = mapa; }

    // Decoded tiles, a few screens' worth at most; bytes that are no tile are refused.
    bool DodajKafelek(const Kafelek& k, const QByteArray& bajty);
    void UsunKafelki() { kafelki_.Wyczysc(); }
    // The pictures go with the window; a new track wants new ones.
    void UsunObrazy();
    bool RysujeObraz() const;
    int Kafelkow() const { return kafelki_.Liczba(); }

    // Segments drawn by the last paint, for the benchmarks.
    qsizetype Odcinkow() const { return odcinkow_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void RysujKafelki(QPainter& p);
    void RysujSiatke(QPainter& p);
    void RysujSlad(QPainter& p);
    void RysujObrazy(QPainter& p);
    void RysujDalej();
    void Kropki(QPainter& p); // the finest band's points alone, while no picture is there
    void RysujZnaczniki(QPainter& p);
    void RysujPrzejazd(QPainter& p);
    void RysujZaznaczenie(QPainter& p);
    void RysujDodatki(QPainter& p);
    // A dot of each speed class, then the start and the end marker.
    static constexpr int ObrazekStartu = 16, ObrazekKonca = 17;
    const QImage& Obrazek(int rodzaj);

    MapaTrasy* mapa_ = nullptr;
    PamiecKafelkow kafelki_;
    QImage warstwa_; // the short lines of the track, plotted
    // The pictures of close views: the last one whole, and the one being drawn.
    struct Obraz {
        QImage Piksele;
        ObrazSzczegolow Opis;
    };
    Obraz gotowy_, wToku_;
    QTimer* pompa_;
    std::array<QImage, 18> obrazki_;
    QPointF nacisk_, ostatni_;
    bool wcisniety_ = false, przeciagany_ = false;
    qsizetype odcinkow_ = 0;
};

} // namespace trasograf
