#include "ui/Aplikacja.h"

#include "ui/Glify.h"

#include <QApplication>
#include <QFont>

#include <clocale>

namespace trasograf {

// The windows have fixed sizes drawn for a narrow 8-point face, Arial's metrics; Liberation
// Sans (installed with the program on Linux) and Arimo have the same. Every Windows has Arial;
// the others stand in where it is missing (under Wine, for one).
const QStringList& RodzinyCzcionki() {
#ifdef Q_OS_WIN
    static const QStringList rodziny = {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                        QStringLiteral("Arimo"), QStringLiteral("Segoe UI")};
#else
    static const QStringList rodziny = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                        QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")};
#endif
    return rodziny;
}

void PrzygotujAplikacje() {
    // Qt takes the user's locale for the C library too; the program reads and writes every
    // number with "." as its decimal separator, whatever the region (e.g. 3.8 zł under pl_PL).
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Trasograf"));
    QApplication::setWindowIcon(IkonaProgramu());
    QFont czcionka = QApplication::font();
    czcionka.setFamilies(RodzinyCzcionki());
    czcionka.setPixelSize(11);
    QApplication::setFont(czcionka);
}

} // namespace trasograf
