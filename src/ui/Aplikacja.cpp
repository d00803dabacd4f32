#include "ui/Aplikacja.h"

#include "ui/Glify.h"

#include <QApplication>
#include <QFont>

#include <clocale>

namespace trasograf {

namespace {
// The windows have fixed sizes drawn for a narrow 8-point face; Liberation Sans (installed
// with the program) has the metrics of the face they were drawn for. The others stand in
// where it is missing.
const QStringList RodzinyCzcionki = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                     QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")};
} // namespace

void PrzygotujAplikacje() {
    // Qt takes the user's locale for the C library too; the program reads and writes every
    // number with "." as its decimal separator, whatever the region (e.g. 3.8 zł under pl_PL).
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Trasograf"));
    QApplication::setWindowIcon(IkonaProgramu());
    QFont czcionka = QApplication::font();
    czcionka.setFamilies(RodzinyCzcionki);
    czcionka.setPixelSize(11);
    QApplication::setFont(czcionka);
}

} // namespace trasograf
