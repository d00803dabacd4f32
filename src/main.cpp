// Trasograf: the companion program of a GPS vehicle route recorder.

#include "platform/KatalogRoboczy.h"
#include "platform/ListaUrzadzen.h"
#include "platform/PlikIni.h"
#include "ui/About.h"
#include "ui/Aplikacja.h"
#include "ui/FiltrDan.h"
#include "ui/Kalndrz.h"
#include "ui/OknoRaportuOdczytu.h"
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
    trasograf::TRaportOdczytuFrm raportOdczytu(&glowne);
    const trasograf::ListaUrzadzen urzadzenia;
    glowne.UstawOknoOProgramie(&oProgramie);
    glowne.Logika().Stan().Okna.Raport = &raport;
    glowne.Logika().Stan().Okna.Ustawienia = &ustawienia;
    glowne.Logika().Stan().Okna.RaportOdczytu = &raportOdczytu;
    ustawienia.UstawSciezkiPortow(trasograf::SciezkaDomyslnaPortu);
    ustawienia.UstawListeUrzadzen(&urzadzenia);
    filtr.Podlacz(glowne.Logika());
    kalendarz.Podlacz(glowne.Logika());

    if (const QScreen* ekran = glowne.screen())
        glowne.move(ekran->availableGeometry().center() - glowne.rect().center());
    glowne.show();
    return QApplication::exec();
}
