// Trasograf: the companion program of a GPS vehicle route recorder.

#include "app/obliczenia/Argumenty.h"
#include "platform/KanalKopii.h"
#include "platform/KatalogRoboczy.h"
#include "platform/KonsolaRodzica.h"
#include "platform/ProsbaZakonczenia.h"
#include "platform/WlasnoscPlikow.h"
#include "route/ZapisAtomowy.h"
#include "ui/Aplikacja.h"
#include "ui/Program.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSessionManager>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

std::vector<std::string> ArgumentyQt() {
    QStringList lista = QCoreApplication::arguments();
    std::vector<std::string> wynik;
    for (qsizetype i = 1; i < lista.size(); ++i)
        wynik.push_back(QFile::encodeName(lista[i]).toStdString());
    return wynik;
}

// A copy that has just taken the working folder opens its channel a moment later.
constexpr int ProbyPrzekazania = 20;
constexpr int OdstepProbMs = 100;

} // namespace

int main(int argc, char* argv[]) {
    // Help and version are printed before Qt starts: they need no display.
    const trasograf::ArgumentyStartu wstepne = trasograf::CzytajArgumenty(
        std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (wstepne.Dzialanie == trasograf::DzialanieStartu::Pomoc) {
        trasograf::PiszDoKonsoliRodzica();
        std::fputs(trasograf::TekstPomocy().c_str(), stdout);
        return 0;
    }
    if (wstepne.Dzialanie == trasograf::DzialanieStartu::Wersja) {
        trasograf::PiszDoKonsoliRodzica();
        std::fputs(trasograf::TekstWersji().c_str(), stdout);
        return 0;
    }

    QApplication aplikacja(argc, argv);
    // Read again once Qt has taken its own options (-platform and the like) out.
    const trasograf::ArgumentyStartu argumenty = trasograf::CzytajArgumenty(ArgumentyQt());
    if (argumenty.Dzialanie == trasograf::DzialanieStartu::Blad) {
        trasograf::PiszDoKonsoliRodzica();
        std::fputs(trasograf::TekstBledu(argumenty.Blad).c_str(), stderr);
        return 2;
    }
    trasograf::PrzygotujAplikacje();

    const std::string katalog = trasograf::KatalogRoboczy();
    std::optional<std::string> plik;
    if (argumenty.Dzialanie == trasograf::DzialanieStartu::Otworz)
        plik = argumenty.Plik;
    // A copy already running in the working folder takes the file (its own folder differs).
    const std::string przekazany =
        plik
            ? QFile::encodeName(
                  QFileInfo(QFile::decodeName(QByteArray::fromStdString(*plik))).absoluteFilePath())
                  .toStdString()
            : std::string();
    using trasograf::Przekazanie;
    Przekazanie przekazanie = trasograf::PrzekazDzialajacejKopii(katalog, przekazany);
    if (przekazanie == Przekazanie::Przyjete)
        return 0;
    trasograf::KopiaProgramu kopia(katalog);
    for (int proba = 0;
         !kopia.Pierwsza() && przekazanie == Przekazanie::BrakKanalu && proba < ProbyPrzekazania;
         ++proba) {
        QThread::msleep(OdstepProbMs);
        przekazanie = trasograf::PrzekazDzialajacejKopii(katalog, przekazany);
        if (przekazanie == Przekazanie::Przyjete)
            return 0;
    }
    if (kopia.Katalog().empty()) {
        std::fputs("trasograf: zbyt wiele kopii programu pracuje w tym samym katalogu\n", stderr);
        return 1;
    }
    // Where the two must run side by side (the first one does not answer), each keeps to
    // its own working files.
    trasograf::TRTKontrlFrm* okno = nullptr;
    std::unique_ptr<trasograf::KanalKopii> kanal;
    if (kopia.Pierwsza())
        kanal = std::make_unique<trasograf::KanalKopii>(katalog, [&okno](const std::string& p) {
            if (okno)
                okno->OtworzZInnegoStartu(p);
        });
    (void)trasograf::PrzejmijPorzucone(katalog, kopia.Katalog());
    (void)trasograf::UsunPorzuconeTymczasowe(katalog);

    trasograf::Program program(katalog, kopia.Katalog());
    trasograf::TRTKontrlFrm& glowne = program.Glowne;
    okno = &glowne;
    glowne.show();

    // A logout or a shutdown closes as the window does, without its questions; a question
    // standing at that moment is never answered for the user, so the process ends here.
    const auto zakoncz = [&] {
        glowne.ZamknijBezPytan();
        if (kanal)
            kanal->Zamknij();
        kopia.Zwolnij();
        std::fflush(nullptr);
        std::_Exit(0);
    };
    const trasograf::ProsbaZakonczenia prosba(zakoncz);
#ifndef QT_NO_SESSIONMANAGER
    QObject::connect(&aplikacja, &QGuiApplication::commitDataRequest,
                     [&zakoncz](QSessionManager&) { zakoncz(); });
#endif

    // Once the event loop runs, so that questions and messages stand over the shown window.
    QTimer::singleShot(0, &glowne, [&glowne, plik] { glowne.Logika().PoStarcie(plik); });
    return QApplication::exec();
}
