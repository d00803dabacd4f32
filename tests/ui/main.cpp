// The window tests run offscreen, so they need one QApplication.

#include "Nasluch.h"
#include "ui/Aplikacja.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // TRASOGRAF_EKRAN: a test that looks at a real display runs itself again under one.
    if (!qEnvironmentVariableIsSet("TRASOGRAF_EKRAN"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplikacja(argc, argv);
#ifdef _WIN32
    // Offscreen on Windows sees none of the system's faces: it is given the files of the
    // folder TRASOGRAF_CZCIONKI names (under Wine, Liberation Sans: Arial's metrics).
    const QDir czcionki(qEnvironmentVariable("TRASOGRAF_CZCIONKI"));
    for (const QString& plik : czcionki.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(czcionki.filePath(plik));
#endif
    trasograf::PrzygotujAplikacje(); // as the program does at start
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new trasograf::testy::StrazNasluchu);
    return RUN_ALL_TESTS();
}
