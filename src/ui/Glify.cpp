/*
 * Paints the toolbar's icons and the program's own icon with QPainter, from coordinates written in
 * the code. IkonaGlifu has Obraz prepare a transparent pixmap and a scaled painter, and Obraz
 * hands that painter to Rysuj, which picks the shapes by the Glif value; this runs twice, for the
 * normal and the disabled look. IkonaProgramu works apart from them and repeats one drawing at
 * several sizes. No state is kept between calls, so an icon is painted anew at each request.
 */
#include "ui/Glify.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>

namespace trasograf {

namespace {
// Draws in a square of 18 by 18 units; the caller sets the scale. Later shapes cover earlier ones,
// so the order within a case matters, and a pen or brush stays in force until the next one is set.
void Rysuj(QPainter& p, Glif g) {
    const QColor ciemny(40, 40, 40);
    p.setPen(QPen(ciemny, 1.2));
    switch (g) {
    case Glif::Otworz: // folder
        p.setBrush(QColor(240, 200, 80));
        p.drawPolygon(QPolygonF({{2, 5}, {7, 5}, {9, 7}, {16, 7}, {16, 15}, {2, 15}}));
        p.setBrush(QColor(255, 225, 120));
        p.drawPolygon(QPolygonF({{4, 9}, {18, 9}, {16, 15}, {2, 15}}));
        break;
    case Glif::Zapisz: // diskette
        p.setBrush(QColor(60, 90, 170));
        p.drawRect(QRectF(2.5, 2.5, 13, 13));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 3, 8, 5));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(5, 11, 8, 4.5));
        break;
    case Glif::Eksport: // text page with an arrow
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 1.5, 10, 14));
        // y takes 5, 8 and 11, which makes three lines of text; the next value, 14, is past the
        // limit.
        for (int y = 5; y <= 12; y += 3)
            p.drawLine(QPointF(4.5, y), QPointF(10.5, y));
        p.setPen(QPen(QColor(0, 130, 0), 2));
        p.drawLine(QPointF(10, 12), QPointF(17, 12));
        p.drawLine(QPointF(14, 9), QPointF(17, 12));
        p.drawLine(QPointF(14, 15), QPointF(17, 12));
        break;
    case Glif::Szukaj: // magnifier
        p.setBrush(QColor(200, 230, 255));
        p.drawEllipse(QRectF(2, 2, 10, 10));
        p.setPen(QPen(ciemny, 2.5));
        p.drawLine(QPointF(10.5, 10.5), QPointF(16.5, 16.5));
        break;
    case Glif::Polacz: // plug and socket
        p.setBrush(QColor(90, 90, 90));
        p.drawRect(QRectF(1.5, 6.5, 6, 5));
        p.drawRect(QRectF(10.5, 5.5, 6, 7));
        p.setPen(QPen(ciemny, 1.5));
        p.drawLine(QPointF(7.5, 7.5), QPointF(10.5, 7.5));
        p.drawLine(QPointF(7.5, 10.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(16.5, 9), QPointF(18, 9));
        break;
    case Glif::Wczytaj: // recorder with a down arrow
        p.setBrush(QColor(60, 60, 60));
        p.drawRoundedRect(QRectF(1.5, 1.5, 15, 6), 1.5, 1.5);
        p.setPen(QPen(QColor(0, 90, 200), 2.2));
        p.drawLine(QPointF(9, 8), QPointF(9, 16));
        p.drawLine(QPointF(5.5, 12.5), QPointF(9, 16));
        p.drawLine(QPointF(12.5, 12.5), QPointF(9, 16));
        break;
    case Glif::Raport: // bar chart
        p.setBrush(QColor(0, 128, 0));
        p.drawRect(QRectF(2.5, 9.5, 3.5, 6));
        p.setBrush(QColor(200, 60, 40));
        p.drawRect(QRectF(7.5, 4.5, 3.5, 11));
        p.setBrush(QColor(40, 80, 200));
        p.drawRect(QRectF(12.5, 7.5, 3.5, 8));
        break;
    case Glif::Kasuj: // memory chip crossed out
        p.setBrush(QColor(70, 70, 70));
        p.drawRect(QRectF(3.5, 4.5, 11, 9));
        p.setPen(QPen(QColor(210, 0, 0), 2.4));
        p.drawLine(QPointF(2, 2), QPointF(16, 16));
        p.drawLine(QPointF(16, 2), QPointF(2, 16));
        break;
    case Glif::Ustawienia: { // gear
        p.setBrush(QColor(150, 150, 160));
        QPainterPath zebatka;
        // Eight teeth, 45 degrees apart: one rectangle standing 4 to 8 units above the centre (9,
        // 9), turned about it. Save and restore keep the turns from adding up.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(9, 9);
            p.rotate(45.0 * i);
            p.drawRect(QRectF(-1.5, -8, 3, 4));
            p.restore();
        }
        // With a radius of 6 the disc hides the inner ends of the teeth, which begin at 4, so it
        // has to come after them.
        p.drawEllipse(QRectF(3, 3, 12, 12));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(6.5, 6.5, 5, 5));
        break;
    }
    case Glif::Mapa: { // folded map with a route across it
        const QPolygonF arkusz({{1.5, 3.5},
                                {6, 1.5},
                                {12, 3.5},
                                {16.5, 1.5},
                                {16.5, 14.5},
                                {12, 16.5},
                                {6, 14.5},
                                {1.5, 16.5}});
        p.setBrush(QColor(235, 230, 200));
        p.drawPolygon(arkusz);
        p.setPen(QPen(QColor(150, 150, 130), 0.8));
        // The folds join corners of the sheet at x = 6 and x = 12, so they must move along with
        // arkusz.
        p.drawLine(QPointF(6, 1.5), QPointF(6, 14.5));
        p.drawLine(QPointF(12, 3.5), QPointF(12, 16.5));
        QPainterPath trasa(QPointF(3, 13));
        trasa.cubicTo(QPointF(6, 6), QPointF(10, 13), QPointF(15, 5));
        p.setPen(QPen(QColor(210, 30, 30), 1.8, Qt::SolidLine, Qt::RoundCap));
        // drawPath fills as well as strokes; without this the open curve would be filled with the
        // sheet's colour.
        p.setBrush(Qt::NoBrush);
        p.drawPath(trasa);
        break;
    }
    case Glif::Dopasuj: { // four corners drawn in round a route
        p.setPen(QPen(ciemny, 1.6));
        // An entry is a corner and the direction of its two arms, 4 units long and pointing
        // inwards: {16, 2, -1, 1} draws to (12, 2) and to (16, 6).
        for (const auto& [x, y, dx, dy] : {std::array<double, 4>{2, 2, 1, 1},
                                           {16, 2, -1, 1},
                                           {2, 16, 1, -1},
                                           {16, 16, -1, -1}}) {
            p.drawLine(QPointF(x, y), QPointF(x + 4 * dx, y));
            p.drawLine(QPointF(x, y), QPointF(x, y + 4 * dy));
        }
        QPainterPath trasa(QPointF(5, 12));
        trasa.cubicTo(QPointF(7, 5), QPointF(11, 13), QPointF(13, 6));
        p.setPen(QPen(QColor(210, 30, 30), 1.8, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(trasa);
        break;
    }
    }
}

QPixmap Obraz(Glif g, bool wylaczony) {
    QPixmap pix(36, 36);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // 36 pixels at a scale of 2 give the 18 units that Rysuj draws in, so the two numbers change
    // together.
    p.scale(2, 2);
    if (wylaczony)
        p.setOpacity(0.35);
    Rysuj(p, g);
    return pix;
}
} // namespace

QIcon IkonaGlifu(Glif g) {
    QIcon ikona;
    ikona.addPixmap(Obraz(g, false), QIcon::Normal);
    // Given a pixmap of its own for the disabled state, Qt does not derive one from the normal
    // picture.
    ikona.addPixmap(Obraz(g, true), QIcon::Disabled);
    return ikona;
}

QIcon IkonaProgramu() {
    QIcon ikona;
    for (int rozmiar : {16, 32, 41, 48, 64}) {
        QPixmap pix(rozmiar, rozmiar);
        pix.fill(Qt::transparent);
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        // The shapes below lie in a square of 64 units: at 16 pixels the scale is 0.25, and the
        // route's pen of 5 units comes out 1.25 pixels wide.
        p.scale(rozmiar / 64.0, rozmiar / 64.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1f, 0x4e, 0x8c));
        p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
        QPainterPath trasa(QPointF(10, 50));
        trasa.cubicTo(QPointF(20, 30), QPointF(30, 46), QPointF(38, 26));
        trasa.cubicTo(QPointF(44, 12), QPointF(52, 14), QPointF(54, 12));
        p.setPen(QPen(QColor(0xff, 0xd2, 0x3f), 5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(trasa);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // Both end marks are painted after the route, to cover its ends at (10, 50) and (54, 12).
        p.drawEllipse(QPointF(10, 50), 5, 5);
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(QColor(0xe8, 0x46, 0x3a));
        p.drawEllipse(QPointF(54, 12), 6, 6);
        // Painting ends before the icon takes the pixmap: copies share their data, and sharing it
        // under an active painter is to be avoided.
        p.end();
        ikona.addPixmap(pix);
    }
    return ikona;
}

} // namespace trasograf
