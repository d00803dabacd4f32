#pragma once
// The speed chart under the map: it draws what MapaTrasy holds and forwards every event there.

#include <QPointF>
#include <QRect>
#include <QWidget>

namespace trasograf {

class MapaTrasy;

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

} // namespace trasograf
