// Trasograf: the companion program of a GPS vehicle route recorder.

#include "platform/KatalogRoboczy.h"
#include "ui/Aplikacja.h"
#include "ui/Program.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[]) {
    QApplication aplikacja(argc, argv);
    trasograf::PrzygotujAplikacje();

    trasograf::Program program(trasograf::KatalogRoboczy());
    trasograf::TRTKontrlFrm& glowne = program.Glowne;
    if (const QScreen* ekran = glowne.screen())
        glowne.move(ekran->availableGeometry().center() - glowne.rect().center());
    glowne.show();
    return QApplication::exec();
}
