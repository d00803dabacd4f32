// Trasograf: the companion program of a GPS vehicle route recorder.

#include "platform/KatalogRoboczy.h"
#include "platform/PortSzeregowy.h"
#include "ui/About.h"
#include "ui/FiltrDan.h"
#include "ui/Glify.h"
#include "ui/Kalndrz.h"
#include "ui/RTMain.h"
#include "ui/Raport.h"
#include "ui/Ustaw.h"

#include <QApplication>
#include <QScreen>

#include <clocale>

int main(int argc, char* argv[]) {
    QApplication aplikacja(argc, argv);
    // Qt takes the user's locale for the C library too; the program reads and writes every
    // number with "." as its decimal separator, whatever the region (e.g. 3.8 zł under pl_PL).
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Trasograf"));
    QApplication::setWindowIcon(trasograf::IkonaProgramu());

    // The windows are created once, in this order, and reused.
    trasograf::TRTKontrlFrm glowne(trasograf::KatalogRoboczy());
    trasograf::TUstawFrm ustawienia(&glowne);
    trasograf::TAboutBox oProgramie(&glowne);
    trasograf::TFiltrFrm filtr(&glowne);
    trasograf::TRaportFrm raport(&glowne);
    trasograf::TKalendarzFrm kalendarz(&glowne);
    glowne.UstawOknoOProgramie(&oProgramie);
    glowne.Logika().Stan().Okna.Raport = &raport;
    glowne.Logika().Stan().Okna.Ustawienia = &ustawienia;
    ustawienia.UstawSciezkiPortow([&glowne](int n) { return glowne.Port().Sciezka(n); });
    filtr.Podlacz(glowne.Logika());
    kalendarz.Podlacz(glowne.Logika());

    if (const QScreen* ekran = glowne.screen())
        glowne.move(ekran->availableGeometry().center() - glowne.rect().center());
    glowne.show();
    return QApplication::exec();
}
