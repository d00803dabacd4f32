// The command line's tests run the real trasograf-cli, and the window beside it where the two
// must agree, so they need one QApplication.

#include "Nasluch.h"
#include "ui/Aplikacja.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplikacja(argc, argv);
    trasograf::PrzygotujAplikacje(); // as the window's program does at start
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new trasograf::testy::StrazNasluchu);
    return RUN_ALL_TESTS();
}
