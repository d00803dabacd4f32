// The devices of the computer: stable names under /dev/serial/by-id, and the list itself.

#include "platform/ListaUrzadzen.h"
#include "platform/PlikIni.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace trasograf {
namespace {

namespace fs = std::filesystem;

TEST(ListaUrzadzen, NazwaStalaZKataloguById) {
#ifdef _WIN32
    GTEST_SKIP() << "/dev/serial/by-id is Linux's; Windows names its ports COMn";
#endif
    QTemporaryDir katalog;
    const fs::path dev = katalog.filePath(QStringLiteral("dev")).toStdString();
    const fs::path byId = dev / "serial" / "by-id";
    fs::create_directories(byId);
    std::ofstream(dev / "ttyUSB0").put('x');
    std::ofstream(dev / "ttyUSB1").put('x');
    fs::create_symlink("../../ttyUSB0", byId / "usb-Prolific_USB-Serial-if00-port0");
    // Two names for one device: always the same one of them.
    fs::create_symlink("../../ttyUSB1", byId / "usb-b-if00");
    fs::create_symlink("../../ttyUSB1", byId / "usb-a-if00");
    EXPECT_EQ(NazwaStala((dev / "ttyUSB0").string(), byId.string()),
              (byId / "usb-Prolific_USB-Serial-if00-port0").string());
    EXPECT_EQ(NazwaStala((dev / "ttyUSB1").string(), byId.string()),
              (byId / "usb-a-if00").string());
    std::ofstream(dev / "ttyACM0").put('x');
    EXPECT_EQ(NazwaStala((dev / "ttyACM0").string(), byId.string()), "") << "no stable name";
    EXPECT_EQ(NazwaStala((dev / "ttyACM9").string(), byId.string()), "") << "no device";
    EXPECT_EQ(NazwaStala((dev / "ttyUSB0").string(), (dev / "brak").string()), "");
}

// The system is asked again only when a watched folder changed.
TEST(ListaUrzadzen, PonownyOdczytPoZmianieKatalogu) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no device folders to watch: its list is read every time";
#endif
    QTemporaryDir katalog;
    const std::string dev = katalog.path().toStdString();
    ListaUrzadzen lista({dev, dev + "/serial/by-id"});
    const auto pierwsza = lista.Urzadzenia();
    EXPECT_EQ(lista.Urzadzenia().size(), pierwsza.size());
    EXPECT_EQ(lista.Odczyty(), 1);
    std::ofstream(dev + "/ttyUSB0").put('x'); // a device node comes
    lista.Urzadzenia();
    EXPECT_EQ(lista.Odczyty(), 2);
    fs::create_directories(dev + "/serial/by-id"); // its by-id name follows
    lista.Urzadzenia();
    lista.Urzadzenia();
    EXPECT_EQ(lista.Odczyty(), 3);
}

TEST(ListaUrzadzen, SystemowaListaMaSciezkiINazwy) {
    ListaUrzadzen lista;
    for (const UrzadzenieSzeregowe& u : lista.Urzadzenia()) {
        EXPECT_FALSE(u.Nazwa.empty());
#ifndef _WIN32
        // Shown beside mapped paths, it is a path too (Windows names both COMn).
        EXPECT_EQ(u.Nazwa.rfind("/dev/", 0), 0u) << u.Nazwa;
#endif
        EXPECT_TRUE(lista.Istnieje(u.Sciezka)) << u.Sciezka;
    }
#ifdef _WIN32
    EXPECT_FALSE(lista.Istnieje("COM199"));
    EXPECT_EQ(SciezkaDomyslnaPortu(3), "COM3");
#else
    EXPECT_FALSE(lista.Istnieje("/dev/ttyUSB-brak"));
    EXPECT_EQ(SciezkaDomyslnaPortu(3), "/dev/ttyS2");
#endif
}

} // namespace
} // namespace trasograf
