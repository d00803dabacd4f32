/*
 * Draws speed against time and turns mouse input into calls on the MapaTrasy given to Podlacz. The
 * plotting rectangle is computed afresh from the font and widget size for painting and for input,
 * and CzasW and XCzasu convert between its pixels and the axis moments in opposite directions.
 * Both use mapa_ unchecked, so their callers here test it first. Press, move and release share
 * wcisniety_ and przeciagany_, which make one gesture either a pan or a click.
 */
#include "ui/PoleWykresu.h"

#include "app/MapaTrasy.h"
#include "app/obliczenia/SkalaPredkosci.h"
#include "ui/ElementyMapy.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace trasograf {

using namespace elementy_mapy;

PoleWykresu::PoleWykresu(QWidget* rodzic) : QWidget(rodzic) {
    setObjectName(QStringLiteral("PoleWykresu"));
    setMinimumHeight(110);
    // Qt no longer clears the background, so paintEvent has to fill the whole widget, even while
    // mapa_ is null.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect PoleWykresu::Obszar() const {
    const QFontMetrics fm = fontMetrics();
    const int lewy = fm.horizontalAdvance(QStringLiteral("000")) + 12;
    const int gorny = fm.height() + 6;
    const int dolny = 2 * fm.height() + 8;
    // At least one pixel each way, since the conversions divide by the width and the height.
    return QRect(lewy, gorny, std::max(1, width() - lewy - 12),
                 std::max(1, height() - gorny - dolny));
}

// With the area's left at 40, a width of 600 and an axis 3600 units long, x = 190 gives Od + 900.
// An x outside the area is not clamped and gives a moment off the axis.
qint64 PoleWykresu::CzasW(double x, const QRect& o) const {
    const OsCzasu& os = mapa_->Os();
    return os.Od + std::llround((x - o.left()) / o.width() * static_cast<double>(os.Do - os.Od));
}

double PoleWykresu::XCzasu(qint64 t, const QRect& o) const {
    const OsCzasu& os = mapa_->Os();
    return o.left() +
           static_cast<double>(t - os.Od) / static_cast<double>(os.Do - os.Od) * o.width();
}

void PoleWykresu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!mapa_)
        return;
    const QRect o = Obszar();
    const QFontMetrics fm = fontMetrics();
    const int szczyt = mapa_->SzczytWykresu();
    // QRect::bottom() is top + height - 1, hence the + 1. With top 20, height 200 and szczyt 100,
    // speed 0 lies at 220, 50 at 120 and 100 at 20.
    const auto Y = [&](double v) { return o.bottom() + 1 - v / szczyt * o.height(); };

    // Speed axis: a line every 20 km/h, fewer when the chart is low.
    int krok = 20;
    // The step doubles until a label fits between two lines. Height 60, szczyt 160 and a 14-pixel
    // font: 20 gives 7 pixels and 40 gives 15, both under 16; 80 gives 30 and stays.
    while (krok < szczyt && o.height() * krok / szczyt < fm.height() + 2)
        krok *= 2;
    p.setPen(QColor(40, 40, 40));
    // The unit beside the axis, right of the values, so that it never meets the top one.
    p.drawText(QRect(o.left() + 4, 0, width() - o.left() - 4, o.top() - 2),
               Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("km/h"));
    for (int v = 0; v <= szczyt; v += krok) {
        const double y = Y(v);
        p.setPen(QColor(225, 225, 225));
        p.drawLine(QPointF(o.left(), y), QPointF(o.right(), y));
        p.setPen(QColor(60, 60, 60));
        p.drawText(QRectF(0, y - fm.height() / 2.0, o.left() - 5, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
    }

    // Time axis.
    const OsCzasu& os = mapa_->Os();
    const bool jestSlad = !mapa_->Slad().Pusty();
    if (jestSlad) {
        for (const ZnacznikCzasu& z : PodzialkaCzasu(os.Od, os.Do, o.width())) {
            const double x = XCzasu(z.Czas, o);
            p.setPen(z.Dzien ? QColor(170, 170, 170) : QColor(225, 225, 225));
            p.drawLine(QPointF(x, o.top()), QPointF(x, o.bottom()));
            p.setPen(QColor(60, 60, 60));
            const QString t = Tekst(z.Etykieta);
            // Centred under its line, but kept whole at the chart's edges.
            const double szer = fm.horizontalAdvance(t);
            // The inner max keeps the upper bound from falling below 0 when the label is wider
            // than the widget; std::clamp requires ordered bounds.
            const double xt = std::clamp(x - szer / 2.0, 0.0, std::max(0.0, width() - szer - 3));
            p.drawText(QPointF(xt, o.bottom() + 3 + fm.ascent()), t);
        }
        // The span's ends, in full.
        p.setPen(QColor(90, 90, 90));
        const int yDat = o.bottom() + 5 + fm.height();
        p.drawText(QRect(o.left(), yDat, o.width(), fm.height()), Qt::AlignLeft,
                   Tekst(TekstChwili(os.Od)));
        // Do is the first moment past the axis, so the last one shown is Do - 1.
        p.drawText(QRect(o.left(), yDat, o.width(), fm.height()), Qt::AlignRight,
                   Tekst(TekstChwili(os.Do - 1)));
    }
    p.setPen(QColor(120, 120, 120));
    p.drawLine(o.bottomLeft(), o.bottomRight());
    p.drawLine(o.bottomLeft(), o.topLeft());
    if (!jestSlad)
        return;

    // The speed in the track's colours: the colour follows the height.
    QLinearGradient gradient(QPointF(0, Y(0)), QPointF(0, Y(szczyt)));
    // Stops lie at v / szczyt, within the 0 to 1 that setColorAt accepts.
    for (int v = 0; v <= szczyt; v += 10)
        gradient.setColorAt(double(v) / szczyt, Q(KolorPredkosci(v)));
    // Given the width in pixels, the result holds either columns, drawn one per pixel, or, when
    // those are empty, single records joined by lines.
    const MapaTrasy::Wykres& dane = mapa_->DaneWykresu(o.width());
    const std::vector<KolumnaWykresu>& kolumny = dane.Kolumny;
    const std::vector<RekordSladu>& rekordy = dane.Rekordy;
    p.save();
    p.setClipRect(o.adjusted(-2, -2, 2, 2));
    if (!kolumny.empty()) {
        QVector<QLineF> kreski;
        const KolumnaWykresu* poprzednia = nullptr;
        for (std::size_t c = 0; c < kolumny.size(); ++c) {
            const KolumnaWykresu& k = kolumny[c];
            // An empty column breaks the chain, so the next one is not stretched across the gap.
            if (k.Pusta()) {
                poprzednia = nullptr;
                continue;
            }
            // Neighbouring columns overlap, so that the envelope reads as one line.
            double dol = k.Min, gora = k.Max;
            if (poprzednia) {
                // After a column of 40 to 50, one of 60 to 70 is drawn from 50 to 70, so the two
                // touch.
                gora = std::max<double>(gora, poprzednia->Min);
                dol = std::min<double>(dol, poprzednia->Max);
            }
            const double x = o.left() + c + 0.5;
            // Half a pixel more at each end keeps a column of one constant speed visible.
            kreski.append(QLineF(x, Y(dol) + 0.5, x, Y(gora) - 0.5));
            poprzednia = &k;
        }
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QBrush(gradient), 1.5));
        p.drawLines(kreski);
    } else {
        QVector<QLineF> linie;
        QVector<QPointF> kropki;
        QPointF poprzedni;
        for (std::size_t i = 0; i < rekordy.size(); ++i) {
            const RekordSladu& r = rekordy[i];
            const QPointF pt(XCzasu(r.Czas, o), Y(r.Predkosc));
            // Przerwa cuts a record off from the one before. A record joined to neither neighbour
            // becomes a dot; one that starts a longer run is drawn by the next record's line.
            if (!r.Przerwa && i > 0)
                linie.append(QLineF(poprzedni, pt));
            else if (i + 1 == rekordy.size() || rekordy[i + 1].Przerwa)
                kropki.append(pt);
            poprzedni = pt;
        }
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QBrush(gradient), 2, Qt::SolidLine, Qt::FlatCap));
        p.drawLines(linie);
        p.setPen(QPen(QBrush(gradient), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawPoints(kropki);
    }
    p.restore();
    if (const auto& z = mapa_->Zaznaczenie(); z && z->Czas >= os.Od && z->Czas < os.Do) {
        const double x = XCzasu(z->Czas, o);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor(20, 20, 20), 1.5));
        p.drawLine(QPointF(x, o.top()), QPointF(x, o.bottom()));
    }
}

void PoleWykresu::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    wcisniety_ = true;
    przeciagany_ = false;
    nacisk_ = ostatni_ = e->position();
}

void PoleWykresu::mouseMoveEvent(QMouseEvent* e) {
    if (!wcisniety_ || !mapa_)
        return;
    // Once past the threshold the gesture stays a drag, even if the pointer returns. ostatni_
    // still holds the press point then, so the first shift includes the distance covered so far.
    if (!przeciagany_ && QLineF(nacisk_, e->position()).length() < Przeciagniecie)
        return;
    przeciagany_ = true;
    const double dx = e->position().x() - ostatni_.x();
    ostatni_ = e->position();
    const OsCzasu& os = mapa_->Os();
    // Dragging right gives a negative shift: 60 pixels of 600 over 3600 units pass -360.
    mapa_->PrzesunWykres(-std::llround(dx / Obszar().width() * static_cast<double>(os.Do - os.Od)));
}

void PoleWykresu::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !wcisniety_)
        return;
    wcisniety_ = false;
    if (przeciagany_ || !mapa_)
        return;
    const QRect o = Obszar();
    // A click up to 4 pixels outside the area still counts.
    if (!o.adjusted(-4, -4, 4, 4).contains(e->position().toPoint()))
        return;
    const OsCzasu& os = mapa_->Os();
    const auto tolerancja = static_cast<qint64>(
        std::ceil(MapaTrasy::PromienKlikniecia / o.width() * static_cast<double>(os.Do - os.Od)));
    mapa_->KlikNaWykresie(CzasW(e->position().x(), o), tolerancja);
}

// One notch of a common wheel is 120, so finer devices pass fractions. The event is accepted even
// when unused and does not reach the parent.
void PoleWykresu::wheelEvent(QWheelEvent* e) {
    if (mapa_ && e->angleDelta().y() != 0)
        mapa_->KolkoWykresu(CzasW(e->position().x(), Obszar()), e->angleDelta().y() / 120.0);
    e->accept();
}

} // namespace trasograf
