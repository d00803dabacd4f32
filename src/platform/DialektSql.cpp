#include "platform/DialektSql.h"

#include <QSqlError>

namespace trasograf {

QString DialektSql::Sterownik() const {
    return Serwer() ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
}

const char* DialektSql::PakietSterownika() const {
    return Serwer() ? "libqt6sql6-psql" : "libqt6sql6-sqlite";
}

const char* DialektSql::TabelaBezIdWiersza() const {
    return Serwer() ? "" : " WITHOUT ROWID";
}

const char* DialektSql::BlokadaWiersza() const {
    return Serwer() ? " FOR UPDATE" : "";
}

bool DialektSql::Zajety(const QSqlError& e) const {
    const QString kod = e.nativeErrorCode();
    if (Serwer())
        // lock_not_available, serialization_failure, deadlock_detected
        return kod == QLatin1String("55P03") || kod == QLatin1String("40001") ||
               kod == QLatin1String("40P01");
    // SQLITE_BUSY and SQLITE_LOCKED, with their extended codes.
    bool liczba = false;
    const int n = kod.toInt(&liczba) & 0xFF;
    return liczba && (n == 5 || n == 6);
}

} // namespace trasograf
