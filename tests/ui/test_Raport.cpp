// The statistics window: captions, value labels, colours and closing.

#include "ui/Raport.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace trasograf {
namespace {

// Fills the statistics window with ready texts and checks its captions, its value labels and the
// colour of the highest speed. Przyklad makes one set of texts, Wypelnij puts it into the labels,
// and the tests find each label by its object name, while Podpisy gathers those without one. Pokaz
// blocks until the window closes, so the click that closes it is queued beforehand.
TekstyRaportu Przyklad(bool ponadLimit) {
    TekstyRaportu t;
    t.StartRprtLbl = "01/05/2002 08:00:00";
    t.StopRprtLbl = "01/05/2002 10:00:00";
    t.DlugOkresuLbl = "0 dni 2 godz. 0 min. ";
    t.DlugTrasyLbl = "1,234.5 km";
    t.ZuzPaliwaLbl = "123.5 litrów";
    t.KosztPrzejLbl = "469.1 zł";
    t.SrPredkZPostojLbl = "617 km/h";
    // Text and flag change together, but they are separate inputs: the window is told of the
    // excess and the sample keeps the two consistent.
    t.MaxPredkLbl = ponadLimit ? "131 km/h" : "130 km/h";
    t.MaxPredkPonadLimit = ponadLimit;
    return t;
}

QStringList Podpisy(const QWidget& okno) {
    QStringList w;
    // Value labels have object names and fixed captions have none, so a caption given a name would
    // drop out of this list.
    for (const QLabel* l : okno.findChildren<QLabel*>())
        if (l->objectName().isEmpty())
            w << l->text();
    return w;
}

TEST(OknoRaportu, PodpisyIEtykietyWartosci) {
    TRaportFrm okno;
    EXPECT_EQ(okno.windowTitle(), "Statystyka trasy");
    EXPECT_EQ(okno.size(), QSize(468, 261));
    const QStringList podpisy = Podpisy(okno);
    for (const char* p : {"Za okres od:", "do:", "Długość okresu:", "Przybliżona długość trasy:",
                          "Przybliżone zużycie paliwa:", "Koszt przejazdu:",
                          "Prędkość średnia z postojami:", "Prędkość maksymalna :"})
        EXPECT_TRUE(podpisy.contains(QString::fromUtf8(p))) << p;
    okno.Wypelnij(Przyklad(false));
    const struct {
        const char* Nazwa;
        const char* Tekst;
    } etykiety[] = {
        {"StartRprtLbl", "01/05/2002 08:00:00"},    {"StopRprtLbl", "01/05/2002 10:00:00"},
        {"DlugOkresuLbl", "0 dni 2 godz. 0 min. "}, {"DlugTrasyLbl", "1,234.5 km"},
        {"ZuzPaliwaLbl", "123.5 litrów"},           {"KosztPrzejLbl", "469.1 zł"},
        {"SrPredkZPostojLbl", "617 km/h"},          {"MaxPredkLbl", "130 km/h"}};
    for (const auto& e : etykiety) {
        const auto* l = okno.findChild<QLabel*>(QString::fromLatin1(e.Nazwa));
        ASSERT_TRUE(l) << e.Nazwa;
        EXPECT_EQ(l->text(), QString::fromUtf8(e.Tekst)) << e.Nazwa;
        EXPECT_TRUE(l->font().bold()) << e.Nazwa;
    }
    EXPECT_EQ(okno.MaxPredkLbl->palette().color(QPalette::WindowText), QColor(0, 0, 128));
}

TEST(OknoRaportu, PredkoscPonad130JestBordowaAZamknijZamykaOkno) {
    TRaportFrm okno;
    okno.Wypelnij(Przyklad(true));
    // Qt applies a widget's style when it is polished, normally at the first show. The palette is
    // read before that, so the polishing is forced.
    okno.ensurePolished();
    okno.MaxPredkLbl->ensurePolished();
    EXPECT_EQ(okno.MaxPredkLbl->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    // Filled again without the excess, the label must go back to navy; a colour left over from the
    // previous route would show here.
    okno.Wypelnij(Przyklad(false));
    okno.MaxPredkLbl->ensurePolished();
    EXPECT_EQ(okno.MaxPredkLbl->palette().color(QPalette::WindowText), QColor(0, 0, 128));

    bool byloWidoczne = false;
    // Runs inside Pokaz, and records the visibility before the click hides the window.
    QTimer::singleShot(0, &okno, [&] {
        byloWidoczne = okno.isVisible();
        okno.findChild<QPushButton*>(QStringLiteral("ZamknijBtn"))->click();
    });
    okno.Pokaz(Przyklad(true)); // returns once closed
    EXPECT_TRUE(byloWidoczne);
    EXPECT_FALSE(okno.isVisible());
    EXPECT_EQ(okno.findChild<QPushButton*>(QStringLiteral("ZamknijBtn"))->text(), "&Zamknij");
}

} // namespace
} // namespace trasograf
