// The window's download through the system's serial port, for a run that puts the simulated
// recorder behind a port (tests/e2e/pobieranie_wine.sh: COM5 of a Wine prefix): the port's
// name in TRASOGRAF_PORT_SYMULATORA, and the downloaded file is copied to
// TRASOGRAF_PLIK_OKNA for the script to compare with the Linux program's. And the port layer
// behind a device that talks without end (TRASOGRAF_PORT_MOWIACY: the letters a to z over
// and over, then the device goes away).

#include "app/KatalogTestowy.h"
#include "platform/PortSzeregowy.h"
#include "ui/Program.h"
#include "ui/RTMain.h"

#include <QFile>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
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
    OknoGlowne calosc(katalog.Sciezka());
    TRTKontrlFrm& okno = calosc.Glowne;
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

// A handler that keeps a delivery (a message box's event loop) while the device talks on:
// nothing is announced inside it, the bytes wait in the bounded buffer, and once it returns
// they come out in order, with none lost, until the device goes away.
TEST(OdczytPrzezPort, UrzadzenieMowiaceWCzasieDostawy) {
    const std::string port = qEnvironmentVariable("TRASOGRAF_PORT_MOWIACY").toStdString();
    if (port.empty())
        GTEST_SKIP() << "no talking device behind a port (tests/e2e/pobieranie_wine.sh)";
    std::string odebrane;
    std::size_t najwiecejZaleglych = 0;
    bool wDostawie = false;
    bool pierwsza = true;
    int zagniezdzone = 0;
    int utraty = 0;
    PortSzeregowy* wsk = nullptr;
    PortSzeregowy urzadzenie([&](int) { return port; },
                             [&](std::string_view b) {
                                 zagniezdzone += wDostawie ? 1 : 0;
                                 odebrane.append(b);
                                 if (!pierwsza)
                                     return;
                                 pierwsza = false;
                                 wDostawie = true;
                                 for (int i = 0; i < 200; ++i) {
                                     QTest::qWait(2);
                                     najwiecejZaleglych =
                                         std::max(najwiecejZaleglych, wsk->Zalegle());
                                 }
                                 wDostawie = false;
                             },
                             [&] { ++utraty; });
    wsk = &urzadzenie;
    ASSERT_TRUE(urzadzenie.Otworz()) << urzadzenie.OpisBleduOtwarcia();
    ASSERT_TRUE(urzadzenie.PodniesDTR());
    ASSERT_TRUE(QTest::qWaitFor([&] { return utraty > 0; }, 120000)) << odebrane.size();
    QTest::qWait(50);
    EXPECT_EQ(utraty, 1);
    EXPECT_FALSE(urzadzenie.Otwarty());
    EXPECT_EQ(zagniezdzone, 0);
    EXPECT_LE(najwiecejZaleglych, 4096u);
    EXPECT_GT(najwiecejZaleglych, 0u) << "the device talked on behind the handler";
    // What the device sent before the port opened may be gone; after that, every letter.
    EXPECT_GT(odebrane.size(), 100'000u);
    std::size_t przerwa = 0;
    for (std::size_t i = 1; i < odebrane.size() && przerwa == 0; ++i)
        if (odebrane[i] != (odebrane[i - 1] == 'z' ? 'a' : odebrane[i - 1] + 1))
            przerwa = i;
    EXPECT_EQ(przerwa, 0u) << "of " << odebrane.size() << ": "
                           << odebrane.substr(przerwa > 10 ? przerwa - 10 : 0, 20);
}

} // namespace
} // namespace trasograf::testy
