// The real program's command line: help and version without a display, wrong arguments.

#include "app/KatalogTestowy.h"
#include "e2e/Program.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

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

} // namespace
} // namespace trasograf::testy
