// The channel a second start hands its file over: only the user who runs the program reaches
// it, and a name taken by someone else cannot catch the files.

#include "platform/KanalKopii.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

namespace trasograf {
namespace {

TEST(KanalKopii, PlikTrafiaDoDzialajacejKopiiPrzezGniazdoWFolderzeUzytkownika) {
    QTemporaryDir katalog;
    ASSERT_TRUE(katalog.isValid());
    const std::string folder = katalog.path().toStdString() + "/";
#ifndef Q_OS_WIN
    // Not the shared temporary folder: the user's runtime folder, which only the user enters.
    const QString nazwa = NazwaKanalu(folder);
    const QString wlasny = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    ASSERT_FALSE(wlasny.isEmpty());
    EXPECT_EQ(QFileInfo(nazwa).absolutePath(), QDir(wlasny).absolutePath()) << nazwa.toStdString();
    EXPECT_EQ(QFileInfo(wlasny).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                   QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
#endif
    EXPECT_EQ(PrzekazDzialajacejKopii(folder, "/a.trs"), Przekazanie::BrakKanalu);
    std::vector<std::string> odebrane;
    KanalKopii kanal(folder, [&](const std::string& p) { odebrane.push_back(p); });
    ASSERT_TRUE(kanal.Slucha());
    // Another folder is another channel.
    EXPECT_NE(NazwaKanalu(folder), NazwaKanalu(folder + "inny/"));
    // A second start blocks while it hands over: here it runs beside this event loop.
    bool przyjete = false;
    std::thread drugi([&] {
        przyjete = PrzekazDzialajacejKopii(folder, "/trasy/wtorek.trs") == Przekazanie::Przyjete;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !odebrane.empty(); }, 10000));
    drugi.join();
    EXPECT_TRUE(przyjete);
    EXPECT_EQ(odebrane, std::vector<std::string>{"/trasy/wtorek.trs"});
}

} // namespace
} // namespace trasograf
