#include "platform/KatalogRoboczy.h"

#include <QDir>
#include <QStandardPaths>

namespace trasograf {

std::string KatalogRoboczy() {
    QString baza = qEnvironmentVariable("XDG_DATA_HOME");
    if (baza.isEmpty())
        baza = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString katalog = QDir(baza).filePath(QStringLiteral("Trasograf"));
    QDir().mkpath(katalog);
    return QDir::toNativeSeparators(katalog + QLatin1Char('/')).toStdString();
}

} // namespace trasograf
