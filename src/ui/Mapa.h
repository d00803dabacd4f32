#pragma once
// The map window TMapaFrm: the track of the current view on a map over base map tiles, with
// the speed chart under it. It draws what MapaTrasy holds and forwards every event there.

#include "app/MapaTrasy.h"
#include "app/interfejsy/IOknoMapy.h"
#include "ui/PamiecKafelkow.h"

#include <QImage>
#include <QWidget>

#include <array>

class QLabel;
class QTimer;
class QSplitter;
class QToolButton;

namespace trasograf {

class LogikaGlowna;
class MapaTrasy;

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
    void RysujKafelki(class QPainter& p);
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

// The speed over time of the current view, in the track's colours.
class PoleWykresu : public QWidget {
    Q_OBJECT

public:
    PoleWykresu(QWidget* rodzic = nullptr);
    void Podlacz(MapaTrasy* mapa) { mapa_ = mapa; }

    // The plotting area, and the moment at x and the x of a moment over it.
    QRect Obszar() const;
    qint64 CzasW(double x, const QRect& o) const;
    double XCzasu(qint64 t, const QRect& o) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    MapaTrasy* mapa_ = nullptr;
    QPointF nacisk_, ostatni_;
    bool wcisniety_ = false, przeciagany_ = false;
};

class TMapaFrm : public QWidget, public IOknoMapy {
    Q_OBJECT

public:
    explicit TMapaFrm(QWidget* rodzic = nullptr);

    // Hands the window to the map's behaviour.
    void Podlacz(LogikaGlowna& logika);

    PoleMapy* Mapa() const { return mapa_; }
    PoleWykresu* Wykres() const { return wykres_; }
    QLabel* PanelStanu(int panel) const { return panele_[static_cast<std::size_t>(panel)]; }
    QToolButton* PrzyciskDopasuj() const { return dopasuj_; }

    // IOknoMapy
    void Pokaz(const std::optional<GeometriaOkna>& miejsce) override;
    bool Otwarte() const override { return isVisible(); }
    void Zamknij() override { close(); }
    GeometriaOkna Geometria() const override;
    void UstawTytul(const std::string& tytul) override;
    void UstawPanel(int panel, const std::string& tekst) override;
    void Odswiez() override;
    bool PokazKafelek(const Kafelek& k, const std::string& bajty) override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    MapaTrasy* logika_ = nullptr;
    PoleMapy* mapa_;
    PoleWykresu* wykres_;
    QSplitter* podzial_;
    QToolButton* dopasuj_;
    std::array<QLabel*, 3> panele_{};
};

} // namespace trasograf
