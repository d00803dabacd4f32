// The download report's window and its menu item, and the free-memory gauge's hint.

#include "ui/OknoRaportuOdczytu.h"
#include "ui/Program.h"
#include "ui/RTMain.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace trasograf {
namespace {

// Checks that the download report's window shows, row by row, the descriptions and values
// WierszeRaportu makes from a report, and that its copy button puts the text of TekstRaportu on
// the clipboard. The second test builds the real main window, hands the report window to its logic
// and drives the menu item, then checks the hint of the gauge. Each test builds its own windows,
// so neither depends on the other.
TEST(TRaportOdczytuFrm, WierszeRaportuIKopia) {
    TRaportOdczytuFrm okno;
    EXPECT_EQ(okno.windowTitle().toStdString(), "Raport odczytu");
    RaportOdczytu r;
    r.Poczatek = 45000.5;
    // Times here are in days: 3.0 / 86400 is three seconds, so the download ends three seconds
    // after it starts.
    r.Koniec = r.Poczatek + 3.0 / 86400;
    r.Port = 1;
    r.Zapowiedziane = 100;
    r.Odebrane = 100;
    r.Zapisane = 97;
    r.LimitCiszy = 15;
    r.Prognoza = "Pamięć zapełni się po ok. 37 godz. jazdy";
    const auto wiersze = WierszeRaportu(r);
    // The rows exist before the window is filled; the loop below uses one index for both lists, so
    // their lengths must agree first.
    ASSERT_EQ(okno.Wiersze(), static_cast<int>(wiersze.size()));
    okno.Wypelnij(r);
    for (int i = 0; i < okno.Wiersze(); ++i) {
        EXPECT_EQ(okno.Podpis(i)->text().toStdString(), wiersze[static_cast<std::size_t>(i)].Opis);
        EXPECT_EQ(okno.Wartosc(i)->text().toStdString(),
                  wiersze[static_cast<std::size_t>(i)].Wartosc);
    }
    // The forecast is the last row of the report.
    EXPECT_EQ(okno.Wartosc(okno.Wiersze() - 1)->text().toStdString(),
              "Pamięć zapełni się po ok. 37 godz. jazdy");
    okno.KopiujBtn()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), TekstRaportu(r));
}

TEST(TRaportOdczytuFrm, PozycjaMenuWidokIPodpowiedzWskaznika) {
    QTemporaryDir katalog;
    OknoGlowne calosc(QDir(katalog.path()).filePath("").toStdString() + "/");
    TRTKontrlFrm& glowne = calosc.Glowne;
    TRaportOdczytuFrm okno(&glowne);
    glowne.Logika().PodlaczOkna({nullptr, nullptr, nullptr, nullptr, &okno});
    QAction* a = glowne.Akcja(Kontrolka::RaportOdczytuMn);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text().toStdString(), "Raport &odczytu");
    EXPECT_FALSE(a->isEnabled()) << "no download yet";
    const QMenu* widok = glowne.menuBar()->findChild<QMenu*>(QStringLiteral("WidokMn"));
    ASSERT_NE(widok, nullptr);
    EXPECT_TRUE(widok->actions().contains(a));
    EXPECT_TRUE(widok->menuAction()->isVisible());
    bool pokazane = false;
    // Runs only if trigger() enters an event loop, as a modal dialog would: it notes that the
    // window is up and closes it, so the test cannot hang there.
    QTimer::singleShot(0, &okno, [&] {
        pokazane = okno.isVisible();
        okno.accept();
    });
    a->setEnabled(true); // as after a download; the report itself is there only after one
    a->trigger();
    EXPECT_FALSE(pokazane) << "no report to show";

    glowne.UstawPodpowiedzWskaznika("Wolne: 10 z 600 pozycji");
    EXPECT_EQ(glowne.Wskaznik()->toolTip().toStdString(), "Wolne: 10 z 600 pozycji");
}

} // namespace
} // namespace trasograf
