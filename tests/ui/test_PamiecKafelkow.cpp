// The map's decoded tiles: which bytes make a tile's picture, and what they may hold together.

#include "SerwerKafelkow.h"
#include "ui/PamiecKafelkow.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <ostream>

namespace trasograf {
namespace {

// Checks which downloaded bytes ObrazKafelka turns into a picture, and that PamiecKafelkow limits
// the bytes of pixels it holds. Png and Kolorowy make tile bytes in memory, two tables give each
// case its expected outcome, and PrintTo names the case in a failure message. The cache test
// passes its pictures through ObrazKafelka first, so their size is counted in the format they are
// drawn in.
QByteArray Png(const QImage& obraz) {
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    obraz.save(&b, "PNG");
    return png;
}

// One flat colour, so any pixel can stand for the whole picture. The source is RGB32, not the
// premultiplied format expected back from the decoder.
QImage Kolorowy(int bok) {
    QImage obraz(bok, bok, QImage::Format_RGB32);
    obraz.fill(QColor(200, 230, 200));
    return obraz;
}

struct BajtyKafelka {
    const char* Nazwa;
    QByteArray Bajty;
    // False means that ObrazKafelka must return an empty optional.
    bool Obraz;
};
void PrintTo(const BajtyKafelka& b, std::ostream* os) {
    *os << b.Nazwa;
}

class ObrazZBajtow : public ::testing::TestWithParam<BajtyKafelka> {};

TEST_P(ObrazZBajtow, TylkoRozmiarKafelkaDekodowany) {
    const std::optional<QImage> obraz = ObrazKafelka(GetParam().Bajty);
    ASSERT_EQ(obraz.has_value(), GetParam().Obraz);
    if (obraz) {
        EXPECT_EQ(obraz->format(), QImage::Format_ARGB32_Premultiplied) << "ready to draw";
    }
}

// ObcietyNaglowek keeps 20 bytes of a good PNG: 8 of signature, 8 of chunk length and type, 4 of
// width, so the data ends before the height. The names become parts of test names, so they may
// hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Bajty, ObrazZBajtow,
    ::testing::Values(BajtyKafelka{"Zwykly256", Png(Kolorowy(256)), true},
                      BajtyKafelka{"GestyEkran512", Png(Kolorowy(512)), true},
                      BajtyKafelka{"Jednobitowy256", testy::PngJednobitowy(256, 256), true},
                      // 15 kB on the wire, 125 MB once decoded.
                      BajtyKafelka{"Deklaruje5600", testy::PngJednobitowy(5600, 5600), false},
                      BajtyKafelka{"Prostokat", testy::PngJednobitowy(256, 512), false},
                      BajtyKafelka{"Mniejszy", testy::PngJednobitowy(255, 255), false},
                      BajtyKafelka{"ObcietyNaglowek", Png(Kolorowy(256)).left(20), false},
                      BajtyKafelka{"NieObraz", QByteArray("<html>Not found</html>"), false}),
    [](const auto& p) { return std::string(p.param.Nazwa); });

TEST(ObrazKafelka, PikseleZwyklegoKafelkaBezZmian) {
    const std::optional<QImage> obraz = ObrazKafelka(Png(Kolorowy(256)));
    ASSERT_TRUE(obraz);
    EXPECT_EQ(obraz->size(), QSize(256, 256));
    EXPECT_EQ(obraz->pixelColor(128, 128), QColor(200, 230, 200));
}

// ---- The cache holds bytes of pixels, not a count of pictures ----

struct BokObrazow {
    const char* Nazwa;
    int Bok;
    // At 4 bytes a pixel a 256 tile takes 262,144 bytes and a 512 tile 1,048,576; 64 of the first
    // or 16 of the second both come to 16,777,216.
    int Zostaje; // of 80 added
};
void PrintTo(const BokObrazow& b, std::ostream* os) {
    *os << b.Nazwa;
}

class PamiecWBajtach : public ::testing::TestWithParam<BokObrazow> {};

TEST_P(PamiecWBajtach, NajwyzejNajwiecejBajtow) {
    PamiecKafelkow pamiec;
    QImage obraz = *ObrazKafelka(Png(Kolorowy(GetParam().Bok)));
    // The same picture goes in under 80 different keys; every entry is expected to count in full,
    // though Qt can share the pixels between copies.
    for (int x = 0; x < 80; ++x)
        pamiec.Dodaj({10, x, 7}, obraz);
    EXPECT_EQ(pamiec.Liczba(), GetParam().Zostaje);
    EXPECT_LE(pamiec.Bajtow(), PamiecKafelkow::NajwiecejBajtow);
    EXPECT_TRUE(pamiec.Obraz({10, 79, 7})) << "the newest is kept";
    EXPECT_FALSE(pamiec.Obraz({10, 0, 7})) << "the oldest went first";
    pamiec.Wyczysc();
    // Clearing must reset the byte count too, or later tiles would be dropped too early.
    EXPECT_EQ(pamiec.Bajtow(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kafelki, PamiecWBajtach,
                         ::testing::Values(BokObrazow{"Zwykle256TyleCoDotad", 256, 64},
                                           BokObrazow{"Geste512CzwartaCzesc", 512, 16}),
                         [](const auto& p) { return std::string(p.param.Nazwa); });

} // namespace
} // namespace trasograf
