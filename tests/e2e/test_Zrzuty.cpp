// With TRASOGRAF_ZRZUTY set to a folder, goes through a session as a user would (connect,
// the recorder's vehicle, download, scroll, map, trips, statistics, search, settings, about)
// and saves a picture of each window. scripts/zrzuty.sh takes the README's pictures (docs/*.png)
// from it.

#include "app/KatalogTestowy.h"
#include "e2e/Symulator.h"
#include "platform/PortSzeregowy.h"
#include "ui/Mapa.h"
#include "ui/Program.h"
#include "ui/RTMain.h"
#include "ui/SerwerKafelkow.h"
#include "ui/TabelaTrasy.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>

namespace trasograf::testy {
namespace {

// Saves the modal window that the next command opens, then closes it.
void ZrzutOknaModalnego(const QString& plik) {
    // Call this just before the command: a modal command returns only once its window closes, so
    // the timer has to be waiting beforehand and fires inside the window's own event loop. The
    // path is captured by value because this function has returned by then. If no modal window is
    // active after 300 ms, nothing is saved or closed.
    QTimer::singleShot(300, [plik] {
        if (QWidget* okno = QApplication::activeModalWidget()) {
            okno->grab().save(plik);
            // Closing the window is what lets the blocked command return and the session go on.
            okno->close();
        }
    });
}

QWidget* WidoczneOkno(const QString& nazwa) {
    for (QWidget* okno : QApplication::topLevelWidgets())
        if (okno->objectName() == nazwa && okno->isVisible())
            return okno;
    return nullptr;
}

// The same for the window of that name, modal or not.
void ZrzutOkna(const QString& nazwa, const QString& plik) {
    QTimer::singleShot(300, [nazwa, plik] {
        if (QWidget* okno = WidoczneOkno(nazwa)) {
            okno->grab().save(plik);
            okno->close();
        }
    });
}

TEST(Zrzuty, SesjaUzytkownika) {
    const QString folder = qEnvironmentVariable("TRASOGRAF_ZRZUTY");
    if (folder.isEmpty())
        GTEST_SKIP() << "TRASOGRAF_ZRZUTY not set";
    const QDir zrzuty(folder);
    KatalogTestowy katalog;
    UruchomionySymulator sym({QStringLiteral("--pozycje"), QStringLiteral("3000")});
    ASSERT_FALSE(sym.Sciezka().isEmpty());
    SerwerKafelkow kafelki; // the map's tiles from this machine only
    std::ofstream(katalog.Plik("Rejestrator.ini"))
        << "[Polaczenie]\nPort=COM1\nCOM1=" << sym.Sciezka().toStdString() << "\n"
        << "[Mapa]\nKafelki=" << kafelki.Szablon().toStdString() << "\n";

    Program program(katalog.Sciezka());
    TRTKontrlFrm& glowne = program.Glowne;
    glowne.PodmianaKomunikatu = [](auto&&...) { return Odpowiedz::OK; };
    glowne.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&glowne));

    glowne.Logika().PolaczMnClick();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return glowne.Logika().Stan().Rejestrator.Polaczony; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !glowne.EtykietaPanelu(Etykieta::ZajPamLbl)->text().isEmpty(); }, 5000));
    glowne.grab().save(zrzuty.filePath("polaczony.png"));

    // The first download from the port asks which vehicle it goes under: a new one, added.
    QTimer::singleShot(300, [&] {
        TPojazdFrm& pytanie = program.Pojazd;
        QTest::keyClicks(pytanie.Nowy(), "WA 12345");
        QTest::keyClick(pytanie.Nowy(), Qt::Key_Return);
        pytanie.grab().save(zrzuty.filePath("pojazd-rejestratora.png"));
        pytanie.accept();
    });
    glowne.Logika().WczytajDaneMnClick();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return glowne.Logika().Stan().Rejestrator.Stan != StanLacza::Odczyt; }, 60000));
    glowne.grab().save(zrzuty.filePath("okno-glowne.png"));

    glowne.Tabela()->UstawGornyWiersz(1500);
    QApplication::processEvents();
    glowne.grab().save(zrzuty.filePath("przewiniety.png"));

    glowne.Logika().MapaMnClick();
    (void)QTest::qWaitFor([&] { return program.Mapa.Mapa()->Kafelkow() >= 4; }, 5000);
    (void)QTest::qWaitFor([&] { return !program.Mapa.Mapa()->RysujeObraz(); }, 5000);
    program.Mapa.grab().save(zrzuty.filePath("mapa.png"));
    program.Mapa.close();

    ZrzutOkna(QStringLiteral("PrzejazdyFrm"), zrzuty.filePath("przejazdy.png"));
    glowne.Logika().PrzejazdyMnClick();
    ASSERT_TRUE(
        QTest::qWaitFor([] { return !WidoczneOkno(QStringLiteral("PrzejazdyFrm")); }, 5000));

    ZrzutOknaModalnego(zrzuty.filePath("statystyka.png"));
    glowne.Logika().RaportMnClick();
    ZrzutOknaModalnego(zrzuty.filePath("wyszukiwanie.png"));
    glowne.Logika().SzukajSBtnClick();
    ZrzutOknaModalnego(zrzuty.filePath("ustawienia.png"));
    glowne.Logika().UstawieniaMnClick();
    ZrzutOknaModalnego(zrzuty.filePath("raport-odczytu.png"));
    glowne.Logika().RaportOdczytuMnClick();
    ZrzutOknaModalnego(zrzuty.filePath("o-programie.png"));
    program.OProgramie.exec();
    glowne.Logika().KoniecMnClick();
}

} // namespace
} // namespace trasograf::testy
