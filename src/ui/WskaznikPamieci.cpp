/*
 * Paints the whole progress bar itself instead of leaving it to the widget style, splitting the
 * inside into a filled and an empty part at the current value.
 */
#include "ui/WskaznikPamieci.h"

#include <QPainter>

namespace trasograf {

namespace {
const QColor Tlo(192, 192, 192);   // silver
const QColor Pasek(128, 0, 0);     // maroon
const QColor Ramka(128, 128, 128); // gray
} // namespace

WskaznikPamieci::WskaznikPamieci(QWidget* rodzic) : QProgressBar(rodzic) {
    setRange(0, 100);
    setValue(0);
    setAlignment(Qt::AlignCenter);
    setFormat(QStringLiteral("%p%"));
}

void WskaznikPamieci::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect wnetrze = rect().adjusted(1, 1, -1, -1);
    const int zakres = maximum() - minimum();
    // Multiplied before dividing, as integers: 200 pixels at 37 of 100 give 74.
    const int szerokosc = zakres > 0 ? wnetrze.width() * (value() - minimum()) / zakres : 0;
    const QRect pelny(wnetrze.left(), wnetrze.top(), szerokosc, wnetrze.height());
    // At zero width pelny.right() is left - 1, so the empty part starts at the very edge.
    const QRect pusty(pelny.right() + 1, wnetrze.top(), wnetrze.width() - szerokosc,
                      wnetrze.height());
    p.fillRect(pusty, Tlo);
    p.fillRect(pelny, Pasek);
    p.setPen(Ramka);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QString napis = text();
    for (const auto& [obszar, kolor] :
         {std::pair{pelny, QColor(Qt::white)}, std::pair{pusty, QColor(Qt::black)}}) {
        // The same text is drawn twice, so a digit crossing the boundary changes colour there.
        p.save();
        p.setClipRect(obszar);
        p.setPen(kolor);
        p.drawText(wnetrze, Qt::AlignCenter, napis);
        p.restore();
    }
}

} // namespace trasograf
