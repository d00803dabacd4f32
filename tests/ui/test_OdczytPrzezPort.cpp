// The window's download through the system's serial port, for a run that puts the simulated
// recorder behind a port (tests/e2e/pobieranie_wine.sh: COM5 of a Wine prefix): the port's
// name in TRASOGRAF_PORT_SYMULATORA, and the downloaded file is copied to
// TRASOGRAF_PLIK_OKNA for the script to compare with the Linux program's.

#include "app/KatalogTestowy.h"
#include "ui/RTMain.h"

#include <QFile>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace trasograf::testy {
namespace {

TEST(OdczytPrzezPort, OknoPobieraPamiecZSymulatora) {
    const QString port = qEnvironmentVariable("TRASOGRAF_PORT_SYMULATORA");
    const QString wynik = qEnvironmentVariable("TRASOGRAF_PLIK_OKNA");
    if (port.isEmpty() || wynik.isEmpty())
        GTEST_SKIP() << "no simulated recorder behind a port (tests/e2e/pobieranie_wine.sh)";
    KatalogTestowy katalog;
    // COM1 of the window is the port the script named; offset +2 h, as the script gives the
    // command line.
    std::ofstream(katalog.Plik("Rejestrator.ini"))
        << "[Polaczenie]\nPort=COM1\nCOM1=" << port.toStdString()
        << "\n[Rejestrator]\nOffsetUTC=8\n";
    TRTKontrlFrm okno(katalog.Sciezka());
    std::vector<std::string> komunikaty;
    okno.PodmianaKomunikatu = [&](const std::string& tytul, const std::string& tekst, Ikona,
                                  Przyciski) {
        komunikaty.push_back(tytul + "|" + tekst);
        return Odpowiedz::OK;
    };
    okno.show();
    const auto& rejestrator = okno.Logika().Stan().Rejestrator;

    okno.Logika().PolaczMnClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rejestrator.Polaczony; }, 20000))
        << okno.PanelPaska(0)->text().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return okno.Dostepna(Kontrolka::WczytajDaneMn); }, 20000));
    okno.Logika().WczytajDaneMnClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rejestrator.Stan != StanLacza::Odczyt; }, 120000));
    EXPECT_EQ(okno.PanelPaska(1)->text().toStdString(), "Odczyt danych zakończony");
    EXPECT_TRUE(komunikaty.empty()) << komunikaty.front();

    QFile::remove(wynik);
    EXPECT_TRUE(QFile::copy(QString::fromStdString(katalog.Plik("dane.tmp")), wynik));
}

} // namespace
} // namespace trasograf::testy
