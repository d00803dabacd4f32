#pragma once
// What differs between the engines behind BazaSql, and nothing else: the Qt driver, the
// archive table's storage clause, and how an error says the database is held by another
// writer or the server is gone. Every other statement is the same text on both.

#include <QString>

class QSqlError;

namespace trasograf {

enum class RodzajBazy { Sqlite, Postgresql };

class DialektSql {
public:
    explicit DialektSql(RodzajBazy rodzaj) : rodzaj_(rodzaj) {}

    RodzajBazy Rodzaj() const { return rodzaj_; }
    bool Serwer() const { return rodzaj_ == RodzajBazy::Postgresql; }
    QString Sterownik() const;
    // The Debian package that brings the driver, for the message when it is missing.
    const char* PakietSterownika() const;
    // Appended to a table whose primary key is all it is looked up by: SQLite then keeps the
    // rows in the key's own tree instead of beside it, halving the archive on disk.
    const char* TabelaBezIdWiersza() const;
    // Appended to a SELECT inside a transaction: the rows read stay the transaction's until it
    // ends. SQLite needs none, since its writer holds the whole file.
    const char* BlokadaWiersza() const;
    // Another connection holds what the statement needs (SQLite's busy or locked file, the
    // server's lock wait given up or a transaction chosen to yield).
    bool Zajety(const QSqlError& e) const;

private:
    RodzajBazy rodzaj_;
};

} // namespace trasograf
