#include "ui/Aplikacja.h"

#include "ui/Glify.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

#include <clocale>

namespace trasograf {

namespace {
// Qt's own texts (the buttons of a message box, the file dialogs) in Polish: the program's
// are Polish whatever the system's language. Beside the program first, where an installation
// that ships its own Qt keeps them; then Qt's own folder.
QTranslator* ZaladujTlumaczenieQt() {
    static QTranslator tlumaczenie;
    if (!tlumaczenie.isEmpty())
        return &tlumaczenie;
    const QStringList miejsca = {
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString& miejsce : miejsca)
        if (tlumaczenie.load(QStringLiteral("qtbase_pl"), miejsce)) {
            QCoreApplication::installTranslator(&tlumaczenie);
            return &tlumaczenie;
        }
    return nullptr;
}
} // namespace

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

const QTranslator* TlumaczenieQt() {
    return ZaladujTlumaczenieQt();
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
    ZaladujTlumaczenieQt();
}

} // namespace trasograf
