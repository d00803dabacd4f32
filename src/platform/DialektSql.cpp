/*
 * Picks the SQL text, driver or error test for the engine fixed at construction; no call changes
 * the object, so order does not matter, and an empty text means the engine needs nothing there.
 */
#include "platform/DialektSql.h"

#include <QSqlError>

namespace trasograf {

QString DialektSql::Sterownik() const {
    return Serwer() ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
}

const char* DialektSql::PakietSterownika() const {
    return Serwer() ? "libqt6sql6-psql" : "libqt6sql6-sqlite";
}

// The leading space lets the clause follow the closing bracket of a CREATE TABLE directly.
const char* DialektSql::TabelaBezIdWiersza() const {
    return Serwer() ? "" : " WITHOUT ROWID";
}

const char* DialektSql::TypBajtow() const {
    return Serwer() ? "BYTEA" : "BLOB";
}

// A table name cannot be bound as a value, so it is joined into the text unquoted and must be a
// plain identifier.
std::string DialektSql::BlokadaNowychKluczy(const char* tabela) const {
    // The mode that excludes itself and every writer of the table, never its readers.
    return Serwer() ? std::string("LOCK TABLE ") + tabela + " IN SHARE ROW EXCLUSIVE MODE" : "";
}

const char* DialektSql::PoczatekTransakcji() const {
    return Serwer() ? "BEGIN" : "BEGIN IMMEDIATE";
}

// Both compare the name case-sensitively, and PostgreSQL stores unquoted names in lower case.
const char* DialektSql::CzyJestTabela() const {
    return Serwer() ? "SELECT COUNT(*) FROM information_schema.tables"
                      " WHERE table_schema = current_schema() AND table_name = ?"
                    : "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?";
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
    // The low byte is the primary code: 261 (busy during recovery) & 0xFF gives 5. Text that is no
    // number leaves `liczba` false.
    const int n = kod.toInt(&liczba) & 0xFF;
    return liczba && (n == 5 || n == 6);
}

} // namespace trasograf
