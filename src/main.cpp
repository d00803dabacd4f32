// Trasograf: the companion program of a GPS vehicle route recorder.

#include "platform/KatalogRoboczy.h"
#include "platform/PortSzeregowy.h"
#include "ui/About.h"
#include "ui/Aplikacja.h"
#include "ui/Ewidencja.h"
#include "ui/FiltrDan.h"
#include "ui/Kalndrz.h"
#include "ui/Przejazdy.h"
#include "ui/RTMain.h"
#include "ui/Raport.h"
#include "ui/Ustaw.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[]) {
    QApplication aplikacja(argc, argv);
    trasograf::PrzygotujAplikacje();

    // The windows are created once, in this order, and reused.
    trasograf::TRTKontrlFrm glowne(trasograf::KatalogRoboczy());
    trasograf::TUstawFrm ustawienia(&glowne);
    trasograf::TAboutBox oProgramie(&glowne);
    trasograf::TFiltrFrm filtr(&glowne);
    trasograf::TRaportFrm raport(&glowne);
    trasograf::TKalendarzFrm kalendarz(&glowne);
    trasograf::TPrzejazdyFrm przejazdy(&glowne);
    trasograf::TEwidencjaFrm ewidencja(&przejazdy);
    glowne.UstawOknoOProgramie(&oProgramie);
    glowne.Logika().Stan().Okna.Raport = &raport;
    glowne.Logika().Stan().Okna.Ustawienia = &ustawienia;
    ustawienia.UstawSciezkiPortow([&glowne](int n) { return glowne.Port().Sciezka(n); });
    filtr.Podlacz(glowne.Logika());
    kalendarz.Podlacz(glowne.Logika());
    przejazdy.Podlacz(glowne.Logika().Przejazdy(), ewidencja);

    if (const QScreen* ekran = glowne.screen())
        glowne.move(ekran->availableGeometry().center() - glowne.rect().center());
    glowne.show();
    return QApplication::exec();
}
