#pragma once
// What differs between the engines behind BazaSql, and nothing else: the Qt driver, the
// archive table's storage clause, the type of raw bytes, how a transaction begins, the catalogue of
// tables, the locks of a SELECT and of a new key, and how an error says the database is held by
// another writer or the server is gone. Every other statement is the same text on both.

#include <QString>

#include <string>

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
    // The column type of a value of raw bytes.
    const char* TypBajtow() const;
    // Run before a new key is read from a table's largest: another desk's new row then waits
    // for this transaction instead of taking the same key. SQLite's writer holds the whole
    // file and needs none (empty).
    std::string BlokadaNowychKluczy(const char* tabela) const;
    // Begins a transaction that writes. SQLite's takes the file's write lock at once, waiting
    // for another writer as long as the busy timeout allows; begun plainly it would read first
    // and then fail at once, without waiting, when another writer came between.
    const char* PoczatekTransakcji() const;
    // A statement counting the tables of the one name it is given (1 or 0).
    const char* CzyJestTabela() const;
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
