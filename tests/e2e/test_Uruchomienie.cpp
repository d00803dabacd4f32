// The real program's command line: help and version without a display, wrong arguments, a
// route file named at start, and a second copy started beside a running one.

#include "app/KatalogTestowy.h"
#include "app/ZnacznikOdczytu.h"
#include "e2e/Program.h"
#include "route/TPozycja.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace trasograf::testy {
namespace {

namespace fs = std::filesystem;

struct Wynik {
    int Kod = -1;
    std::string Wyjscie, Bledy;
};

// Without any display: the platform named does not exist.
Wynik Uruchom(const QStringList& argumenty) {
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("brak-ekranu"));
    p.setProcessEnvironment(e);
    p.start(Program::Sciezka(), argumenty);
    if (!p.waitForFinished(10000))
        p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

std::string Tresc(const std::string& plik) {
    std::ifstream f(plik);
    return {std::istreambuf_iterator<char>(f), {}};
}

TEST(UruchomienieE2E, PomocWersjaIBledneArgumenty) {
    if (!fs::exists(Program::Sciezka().toStdString()))
        GTEST_SKIP() << "the program is not built";
    Wynik w = Uruchom({QStringLiteral("--help")});
    EXPECT_EQ(w.Kod, 0) << w.Bledy;
    EXPECT_EQ(w.Wyjscie.rfind("Użycie: trasograf [PLIK.trs]\n", 0), 0u) << w.Wyjscie;
    w = Uruchom({QStringLiteral("--version")});
    EXPECT_EQ(w.Kod, 0) << w.Bledy;
    EXPECT_EQ(w.Wyjscie, "Trasograf 1.0\n");
    // Errors are found once Qt has started, so they take a platform that exists.
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(e);
    for (const QStringList& argumenty : {QStringList{"a.trs", "b.trs"}, QStringList{"--mapa"}}) {
        p.start(Program::Sciezka(), argumenty);
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitCode(), 2);
        const std::string bledy = p.readAllStandardError().toStdString();
        EXPECT_NE(bledy.find("trasograf: "), std::string::npos) << bledy;
        EXPECT_NE(bledy.find("trasograf --help"), std::string::npos) << bledy;
    }
}

// Started with a route file (as the file manager does through Exec=trasograf %f) while another
// copy of the program runs with an unsaved download: the file opens and joins the recent
// list; the running copy's download is neither offered nor erased.
TEST(UruchomienieE2E, PlikZArgumentuObokDzialajacegoProgramu) {
    if (!fs::exists(Program::Sciezka().toStdString()))
        GTEST_SKIP() << "the program is not built";
    KatalogTestowy glowny;
    const std::string xdg = glowny.Plik("dane"), dom = glowny.Plik("dom");
    const std::string katalog = xdg + "/Trasograf/";
    fs::create_directories(katalog);
    fs::create_directories(dom + "/trasy");
    const std::string trasa = dom + "/trasy/wtorek.trs";
    {
        std::ofstream f(trasa, std::ios::binary);
        TPozycja p;
        p.Data.Ustaw("13/05/02");
        p.Godzina.Ustaw("08:00:00");
        p.Szerokosc.Ustaw("5213.4567N");
        p.Dlugosc.Ustaw("2101.2345E");
        p.Predkosc.Ustaw("50");
        for (int i = 0; i < 3; ++i)
            f.write(reinterpret_cast<const char*>(&p), sizeof p);
    }

    Program pierwszy(QString::fromStdString(xdg), QString::fromStdString(dom));
    if (!pierwszy.Uruchomiony())
        GTEST_SKIP() << "no display for the program: " << pierwszy.Blad().toStdString();
    // The first copy's download, as it stands while it runs.
    std::ofstream(katalog + "dane.tmp", std::ios::binary) << std::string(90, '\x01');
    ZapiszZnacznik(katalog, {"01/05/2003, godz. 14:05", false});

    Program drugi(QString::fromStdString(xdg), QString::fromStdString(dom),
                  {QStringLiteral("wtorek.trs")}, QString::fromStdString(dom + "/trasy"));
    ASSERT_TRUE(drugi.Uruchomiony());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return Tresc(katalog + "Rejestrator.ini").find("Plik1=" + trasa + "\n") !=
                   std::string::npos;
        },
        10000))
        << Tresc(katalog + "Rejestrator.ini");
    drugi.Klawiatura().Nacisnij(KlawiszF4, KlawiszAlt);
    ASSERT_TRUE(drugi.Zakonczony(5000)) << "a question stands in the second copy";
    EXPECT_EQ(drugi.KodWyjscia(), 0) << drugi.Wyjscie().toStdString();
    EXPECT_EQ(fs::file_size(katalog + "dane.tmp"), 90u);
    EXPECT_TRUE(CzytajZnacznik(katalog));
}

} // namespace
} // namespace trasograf::testy
