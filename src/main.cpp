// Trasograf: the companion program of a GPS vehicle route recorder.

#include "app/Argumenty.h"
#include "platform/KatalogRoboczy.h"
#include "ui/Aplikacja.h"
#include "ui/Program.h"

#include <QApplication>
#include <QFile>
#include <QLockFile>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

std::vector<std::string> ArgumentyQt() {
    QStringList lista = QCoreApplication::arguments();
    std::vector<std::string> wynik;
    for (qsizetype i = 1; i < lista.size(); ++i)
        wynik.push_back(QFile::encodeName(lista[i]).toStdString());
    return wynik;
}

} // namespace

int main(int argc, char* argv[]) {
    // Help and version are printed before Qt starts: they need no display.
    const trasograf::ArgumentyStartu wstepne = trasograf::CzytajArgumenty(
        std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (wstepne.Dzialanie == trasograf::DzialanieStartu::Pomoc) {
        std::fputs(trasograf::TekstPomocy().c_str(), stdout);
        return 0;
    }
    if (wstepne.Dzialanie == trasograf::DzialanieStartu::Wersja) {
        std::fputs(trasograf::TekstWersji().c_str(), stdout);
        return 0;
    }

    QApplication aplikacja(argc, argv);
    // Read again once Qt has taken its own options (-platform and the like) out.
    const trasograf::ArgumentyStartu argumenty = trasograf::CzytajArgumenty(ArgumentyQt());
    if (argumenty.Dzialanie == trasograf::DzialanieStartu::Blad) {
        std::fputs(trasograf::TekstBledu(argumenty.Blad).c_str(), stderr);
        return 2;
    }
    trasograf::PrzygotujAplikacje();

    const std::string katalog = trasograf::KatalogRoboczy();
    // The copy of the program that holds the lock owns the working files; a crashed copy
    // leaves a stale lock, which the next one takes over. Held for the whole run.
    QLockFile blokada(QFile::decodeName(QByteArray::fromStdString(katalog + "trasograf.lock")));
    blokada.setStaleLockTime(0);
    const bool jedyny = blokada.tryLock(0);

    trasograf::Program program(katalog);
    trasograf::TRTKontrlFrm& glowne = program.Glowne;
    if (const QScreen* ekran = glowne.screen())
        glowne.move(ekran->availableGeometry().center() - glowne.rect().center());
    glowne.show();

    std::optional<std::string> plik;
    if (argumenty.Dzialanie == trasograf::DzialanieStartu::Otworz)
        plik = argumenty.Plik;
    // Once the event loop runs, so that questions and messages stand over the shown window.
    QTimer::singleShot(0, &glowne,
                       [&glowne, plik, jedyny] { glowne.Logika().PoStarcie(plik, !jedyny); });
    return QApplication::exec();
}
