#include "platform/KatalogRoboczy.h"

#include <QDir>
#include <QStandardPaths>

namespace trasograf {

std::string KatalogRoboczy() {
#ifdef Q_OS_WIN
    // The user's roaming application data, where Windows programs keep their settings.
    QString baza = qEnvironmentVariable("APPDATA");
#else
    QString baza = qEnvironmentVariable("XDG_DATA_HOME");
#endif
    if (baza.isEmpty())
        baza = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString katalog = QDir(baza).filePath(QStringLiteral("Trasograf"));
    QDir().mkpath(katalog);
    // UTF-8, as the route layer takes paths on every system (C:\Users\Michał\...).
    return QDir::toNativeSeparators(katalog + QLatin1Char('/')).toStdString();
}

} // namespace trasograf
