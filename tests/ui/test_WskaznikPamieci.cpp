// The memory gauge's percentage reads at any value: white over the maroon bar, black over the
// silver rest.

#include "ui/WskaznikPamieci.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

namespace trasograf {
namespace {

enum class Odcien { Czarny, Bialy };

// How many pixels of the area are nearly black or nearly white (maroon and silver are neither).
int Pikseli(const QImage& obraz, const QRect& obszar, Odcien odcien) {
    int n = 0;
    for (int y = obszar.top(); y <= obszar.bottom(); ++y)
        for (int x = obszar.left(); x <= obszar.right(); ++x) {
            const QColor c = obraz.pixelColor(x, y);
            const int jasny = std::max({c.red(), c.green(), c.blue()});
            const int ciemny = std::min({c.red(), c.green(), c.blue()});
            if (odcien == Odcien::Czarny ? jasny < 90 : ciemny > 215)
                ++n;
        }
    return n;
}

TEST(WskaznikPamieci, ProcentCzytelnyNaPaskuINaTle) {
    WskaznikPamieci w;
    w.resize(129, 19);
    for (const int procent : {0, 50, 100}) {
        w.setValue(procent);
        const QImage obraz = w.grab().toImage();
        const int polowa = w.width() / 2;
        // The text straddles the middle: its left half over the bar at 50 % and above.
        const QRect lewa(polowa - 20, 3, 20, w.height() - 6);
        const QRect prawa(polowa, 3, 20, w.height() - 6);
        if (procent >= 50) {
            EXPECT_GT(Pikseli(obraz, lewa, Odcien::Bialy), 3) << procent;
            EXPECT_EQ(Pikseli(obraz, lewa, Odcien::Czarny), 0) << procent << ": black on maroon";
        } else {
            EXPECT_GT(Pikseli(obraz, lewa, Odcien::Czarny), 3) << procent;
        }
        if (procent == 100)
            EXPECT_EQ(Pikseli(obraz, prawa, Odcien::Czarny), 0) << "black on maroon";
        else
            EXPECT_GT(Pikseli(obraz, prawa, Odcien::Czarny), 3) << procent;
    }
}

} // namespace
} // namespace trasograf
