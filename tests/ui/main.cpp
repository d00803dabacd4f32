// The window tests run offscreen, so they need one QApplication.

#include "Nasluch.h"
#include "ui/Aplikacja.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // TRASOGRAF_EKRAN: a test that looks at a real display runs itself again under one.
    if (!qEnvironmentVariableIsSet("TRASOGRAF_EKRAN"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplikacja(argc, argv);
    trasograf::PrzygotujAplikacje(); // as the program does at start
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new trasograf::testy::StrazNasluchu);
    return RUN_ALL_TESTS();
}
