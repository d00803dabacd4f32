/*
 * Keeps vehicles, places, trip annotations and archived route records in an SQL database reached
 * through Qt, either an SQLite file or a PostgreSQL server. Otworz logs in and brings the schema
 * up to date; after its first success, Gotowa reopens a lost connection by itself. Reads pass
 * Gotowa and run their query directly, while writes go through WTransakcji, which commits the
 * whole change or rolls it back. A failure returns false with its text in `blad`, and Opis also
 * raises zajeta_ when the dialect recognises a lock. The archive stores a vehicle's day as one
 * block of fixed-size records, with the day's totals in a separate table.
 */
#include "platform/BazaSql.h"

#include "analysis/BlokDnia.h"
#include "app/obliczenia/DlugosciTekstow.h"
#include "app/stan/Teksty.h"
#include "platform/LogowanieSerwera.h"
#include "route/ChwilaRekordu.h"
#include "route/Konwersje.h"
#include "route/PlikRekordow.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <map>
#include <vector>

namespace trasograf {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// One step of the schema. Migruj runs Polecenia, the archive's move where asked for, then Usun,
// and stores Wersja, all in one transaction.
struct Migracja {
    int Wersja;
    std::vector<std::string> Polecenia;
    // The archive's record rows are moved by the program between the step's statements and
    // its last ones (Usun), which drop what the step replaces.
    bool PrzeniesArchiwum = false;
    std::vector<std::string> Usun = {};
};

// Each release that changes the schema appends its step; a step is never changed once out.
std::vector<Migracja> Migracje(const DialektSql& dialekt) {
    // Migruj walks the steps in this order and skips those not above the stored version, so they
    // must stand in ascending order: a database at 1 runs 2, then 3.
    return {
        {1,
         {"CREATE TABLE wersja_schematu (wersja INTEGER NOT NULL)",
          "INSERT INTO wersja_schematu (wersja) VALUES (0)",
          "CREATE TABLE pojazdy (id INTEGER NOT NULL PRIMARY KEY,"
          " nr_rejestracyjny VARCHAR(20) NOT NULL UNIQUE, marka_model VARCHAR(100) NOT NULL,"
          " kierowca VARCHAR(100) NOT NULL, stan_licznika INTEGER NOT NULL)",
          "CREATE TABLE miejsca (id INTEGER NOT NULL PRIMARY KEY, nazwa VARCHAR(100) NOT NULL,"
          " szerokosc DOUBLE PRECISION NOT NULL, dlugosc DOUBLE PRECISION NOT NULL,"
          " promien INTEGER NOT NULL)",
          "CREATE TABLE adnotacje (pojazd INTEGER NOT NULL REFERENCES pojazdy (id),"
          " poczatek CHAR(19) NOT NULL, cel VARCHAR(200) NOT NULL, kierowca VARCHAR(100) NOT NULL,"
          " prywatny SMALLINT NOT NULL, PRIMARY KEY (pojazd, poczatek))"}},
        // A record was its moment (yyyymmddhhmmss, local) and the texts of its fields.
        {2,
         {std::string("CREATE TABLE archiwum (pojazd INTEGER NOT NULL REFERENCES pojazdy (id),"
                      " chwila BIGINT NOT NULL, szerokosc VARCHAR(10) NOT NULL,"
                      " dlugosc VARCHAR(10) NOT NULL, predkosc VARCHAR(3) NOT NULL,"
                      " wlaczenie SMALLINT NOT NULL, PRIMARY KEY (pojazd, chwila))") +
              dialekt.TabelaBezIdWiersza(),
          // Each day's records and distance, brought up to date by every archiving that adds
          // to the day, so that a month's calendar reads 31 rows, not the month's records.
          std::string("CREATE TABLE archiwum_dni (pojazd INTEGER NOT NULL REFERENCES pojazdy (id),"
                      " dzien INTEGER NOT NULL, rekordow INTEGER NOT NULL,"
                      " km DOUBLE PRECISION NOT NULL, PRIMARY KEY (pojazd, dzien))") +
              dialekt.TabelaBezIdWiersza()}},
        // A row per record cost a server more than twice the record's bytes: a vehicle's day
        // is one value now, its records as the route file holds them (analysis/BlokDnia).
        {3,
         {std::string("CREATE TABLE archiwum_bloki (pojazd INTEGER NOT NULL REFERENCES pojazdy"
                      " (id), dzien INTEGER NOT NULL, rekordy ") +
          dialekt.TypBajtow() + " NOT NULL, PRIMARY KEY (pojazd, dzien))"},
         true,
         {"DROP TABLE archiwum"}},
    };
}

// A password's bytes overwritten before its memory goes back.
void Wyzeruj(std::string& s) {
    // Written through a volatile pointer, because the compiler may drop plain stores to memory
    // that nothing reads afterwards.
    volatile char* bajt = s.data();
    for (std::size_t i = 0; i < s.size(); ++i)
        bajt[i] = 0;
    s.clear();
}

// Binds the number as 64 bits: a moment such as 20240131235959 does not fit in 32.
QVariant Liczba(std::int64_t n) {
    return QVariant::fromValue<qlonglong>(n);
}

} // namespace

// Turns the driver's error into the text for the user. A lock held by another writer raises
// zajeta_ and gives ZajetaTekst in place of the driver's words; an error with a blank text gets a
// stock sentence, so that the user still reads something.
std::string BazaSql::Opis(const QSqlError& e) {
    if (dialekt_.Zajety(e)) {
        zajeta_ = true;
        return ZajetaTekst;
    }
    const QString t = e.text().trimmed();
    return (t.isEmpty() ? QStringLiteral("nieznany błąd bazy danych") : t).toStdString();
}

// Runs one statement with `wartosci` bound to its question marks in order. The result stays in
// `q`, so the caller reads the rows or numRowsAffected from the same query, and has to take them
// before running the next statement on it.
bool BazaSql::Wykonaj(QSqlQuery& q, const char* sql, std::initializer_list<QVariant> wartosci,
                      std::string& blad) {
    // A statement without values runs as it is: a server prepares no schema changes.
    if (wartosci.size() == 0) {
        if (!q.exec(QString::fromUtf8(sql))) {
            blad = Opis(q.lastError());
            return false;
        }
        return true;
    }
    if (!q.prepare(QString::fromUtf8(sql))) {
        blad = Opis(q.lastError());
        return false;
    }
    for (const QVariant& w : wartosci)
        q.addBindValue(w);
    if (!q.exec()) {
        blad = Opis(q.lastError());
        return false;
    }
    return true;
}

// Any driver other than QPSQL is treated as SQLite. dialekt_ is chosen from sterownik_, so
// sterownik_ must stay declared before it in the class. The connection's name carries the object's
// address in hexadecimal, so two databases alive at once do not share one Qt connection.
BazaSql::BazaSql(std::string sciezka, QString sterownik)
    : sciezka_(std::move(sciezka)), sterownik_(std::move(sterownik)),
      dialekt_(sterownik_ == QStringLiteral("QPSQL") ? RodzajBazy::Postgresql : RodzajBazy::Sqlite),
      polaczenie_(QStringLiteral("Trasograf-%1").arg(reinterpret_cast<quintptr>(this), 0, 16)) {}

BazaSql::BazaSql(SerwerBazy serwer)
    : sterownik_(QStringLiteral("QPSQL")), dialekt_(RodzajBazy::Postgresql),
      serwer_(std::move(serwer)),
      polaczenie_(QStringLiteral("Trasograf-%1").arg(reinterpret_cast<quintptr>(this), 0, 16)) {}

// Ends the connection messages, so the user sees which database is meant; the password is left
// out. An empty host with port 5432 and name trasy reads "Serwer: (domyślny), port 5432, baza
// trasy".
std::string BazaSql::GdzieBaza() const {
    if (!dialekt_.Serwer())
        return "Plik: " + sciezka_;
    return "Serwer: " + (serwer_.Serwer.empty() ? std::string("(domyślny)") : serwer_.Serwer) +
           ", port " + std::to_string(serwer_.Port) + ", baza " + serwer_.Nazwa;
}

// Called after a failed statement to tell a lost connection from an ordinary error. If SELECT 1
// fails as well, the connection is closed, `blad` is replaced and true is returned; with gotowa_
// down, the next Gotowa opens again. A file database is not probed and keeps its message.
bool BazaSql::SprawdzPolaczenie(std::string& blad) {
    if (!dialekt_.Serwer() || !gotowa_)
        return false;
    QSqlDatabase db = QSqlDatabase::database(polaczenie_, false);
    {
        // The query ends with this block, before the connection it runs on is closed.
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT 1")))
            return false;
    }
    db.close();
    gotowa_ = false;
    blad = std::string(ZerwanaTekst) + "\n\n" + GdzieBaza();
    return true;
}

// Clears both places that hold the password: the string in serwer_ and the settings of Qt's
// connection. The `false` matters, since database() would otherwise try to open a closed
// connection just to have its password cleared.
void BazaSql::ZapomnijHaslo() {
    Wyzeruj(serwer_.Haslo);
    if (QSqlDatabase::contains(polaczenie_))
        QSqlDatabase::database(polaczenie_, false).setPassword({});
}

BazaSql::~BazaSql() {
    ZapomnijHaslo();
    if (!QSqlDatabase::contains(polaczenie_))
        return;
    {
        // Qt wants no QSqlDatabase handle alive when a connection is removed, so this one ends
        // with the block, before removeDatabase.
        QSqlDatabase db = QSqlDatabase::database(polaczenie_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(polaczenie_);
}

// Comes before each read and, through WTransakcji, each write. It drops the busy mark of the
// previous call, then reopens a database that was open once and got lost. One that has not yet
// been opened with success is refused, so Otworz has to come first.
bool BazaSql::Gotowa(std::string& blad) {
    zajeta_ = false;
    if (!gotowa_ && otwieranaRaz_)
        return Otworz(blad);
    if (!gotowa_)
        blad = "Baza danych nie jest otwarta.";
    return gotowa_;
}

bool BazaSql::Zaloguj(std::string& blad) {
    zajeta_ = false;
    if (!QSqlDatabase::isDriverAvailable(sterownik_)) {
        blad = "Brak sterownika bazy danych " + sterownik_.toStdString() + " (w Debianie pakiet " +
               dialekt_.PakietSterownika() + ").";
        return false;
    }
    // The settings are made once under polaczenie_; a later reopening finds them there and only
    // connects.
    if (!QSqlDatabase::contains(polaczenie_)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(sterownik_, polaczenie_);
        // connect_timeout counts seconds. lock_timeout without a unit counts milliseconds, as
        // SQLite's busy timeout does, so CzekanieNaZapisMs serves both engines.
        if (dialekt_.Serwer()) {
            db.setHostName(Q(serwer_.Serwer));
            db.setPort(serwer_.Port);
            db.setDatabaseName(Q(serwer_.Nazwa));
            db.setUserName(Q(serwer_.Uzytkownik));
            // A server that does not answer is given up on, as a held file is; a lock held by
            // another desk is waited for as long as SQLite waits for its file.
            db.setConnectOptions(QStringLiteral("connect_timeout=10;options='-c lock_timeout=%1'")
                                     .arg(CzekanieNaZapisMs));
        } else {
            db.setDatabaseName(Q(sciezka_));
            if (sterownik_ == QStringLiteral("QSQLITE"))
                db.setConnectOptions(
                    QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(CzekanieNaZapisMs));
        }
    }
    // A connection that is already open ends the test here, so no password is asked for again.
    return QSqlDatabase::database(polaczenie_, false).isOpen() || Polacz(blad);
}

// Loops only through a newly given password: each other outcome returns. With NajwiecejHasel at
// three, refusals at pytania 0, 1 and 2 each ask the user, and a refusal at 3 gives up. For a file
// the result is set to Brak, so the driver opens it at once.
bool BazaSql::Polacz(std::string& blad) {
    QSqlDatabase db = QSqlDatabase::database(polaczenie_, false);
    for (int pytania = 0;; ++pytania) {
        // A server is tried through libpq first, which alone says why it refuses; a server that
        // does not answer is then waited for once, not twice. A refusal it cannot name is left
        // to the driver's attempt, whose message is whole.
        const ProbaLogowania p =
            dialekt_.Serwer() ? SprobujZalogowac(serwer_) : ProbaLogowania{OdmowaSerwera::Brak, {}};
        if (p.Odmowa == OdmowaSerwera::Brak || p.Odmowa == OdmowaSerwera::Inna) {
            // Qt passes it to libpq among the connection's values, each quoted by the driver.
            if (!serwer_.Haslo.empty())
                db.setPassword(Q(serwer_.Haslo));
            if (db.open())
                return true;
            blad = Opis(db.lastError()) + "\n\n" + GdzieBaza();
            return false;
        }
        // Only these two refusals can be put right by a password; the others go straight to their
        // description.
        const bool oHaslo =
            p.Odmowa == OdmowaSerwera::PotrzebneHaslo || p.Odmowa == OdmowaSerwera::ZleHaslo;
        if (oHaslo && pytanie_ && pytania < NajwiecejHasel) {
            // The second argument tells the question whether a password was refused, as opposed to
            // none having been given yet.
            std::optional<std::string> haslo =
                pytanie_(serwer_, p.Odmowa == OdmowaSerwera::ZleHaslo);
            // The old password goes whatever the answer is, so a cancelled question leaves none
            // behind. The answer's own copy is overwritten as soon as serwer_ holds it.
            ZapomnijHaslo();
            if (haslo) {
                serwer_.Haslo = *haslo;
                Wyzeruj(*haslo);
                continue;
            }
            blad = OpisOdmowy(p, serwer_); // none given, or the refused one not given again
        } else if (oHaslo && pytania >= NajwiecejHasel) { // NajwiecejHasel: three
            blad = "Serwer odrzucił trzy razy hasło użytkownika " + serwer_.Uzytkownik +
                   "; połączenie zaniechane.";
        } else {
            blad = OpisOdmowy(p, serwer_);
        }
        // A refused password is not tried again by the next call.
        if (oHaslo)
            ZapomnijHaslo();
        blad += "\n\n" + GdzieBaza();
        return false;
    }
}

// Opening succeeds as a whole or not at all. A failed migration closes the connection, so the next
// call starts from the login; a database that is already open returns at once.
bool BazaSql::Otworz(std::string& blad) {
    zajeta_ = false;
    if (gotowa_)
        return true;
    if (!Zaloguj(blad))
        return false;
    if (!Migruj(blad)) {
        blad += "\n\n" + GdzieBaza();
        QSqlDatabase::database(polaczenie_, false).close();
        return false;
    }
    // SprawdzPolaczenie lowers gotowa_ but leaves otwieranaRaz_ up, and that difference is what
    // lets Gotowa reopen after a loss.
    gotowa_ = otwieranaRaz_ = true;
    return true;
}

// Takes the stored version, or 0 where its table is absent, and runs each later step in a
// transaction of its own. If step 3 fails on a database at 1, step 2 stays committed and the next
// opening begins with 3.
bool BazaSql::Migruj(std::string& blad) {
    QSqlDatabase db = QSqlDatabase::database(polaczenie_, false);
    int wersja = 0;
    // Asked as a statement, not through the driver's table list, which reads as empty when
    // another writer holds the file: the schema would then be created over the one there. A
    // damaged file fails here and says what is wrong.
    QSqlQuery tabela(db);
    if (!Wykonaj(tabela, dialekt_.CzyJestTabela(), {QStringLiteral("wersja_schematu")}, blad))
        return false;
    const bool jestSchemat = tabela.next() && tabela.value(0).toInt() > 0;
    tabela.finish(); // a statement left open on the catalogue would lock out the schema's changes
    if (jestSchemat) {
        QSqlQuery q(db);
        if (!Wykonaj(q, "SELECT wersja FROM wersja_schematu", {}, blad))
            return false;
        if (!q.next()) {
            blad = "Baza danych nie podaje wersji swojego schematu.";
            return false;
        }
        wersja = q.value(0).toInt();
    }
    // Refused before any step runs, so a schema this program does not know is left untouched.
    if (wersja > WersjaSchematu) {
        blad = "Baza danych pochodzi z nowszej wersji programu (schemat " + std::to_string(wersja) +
               ").";
        return false;
    }
    for (const Migracja& m : Migracje(dialekt_)) {
        if (m.Wersja <= wersja)
            continue;
        if (!Transakcja(blad))
            return false;
        QSqlQuery q(db);
        const auto wykonaj = [&](const std::vector<std::string>& polecenia) {
            for (const std::string& sql : polecenia)
                if (!Wykonaj(q, sql.c_str(), {}, blad))
                    return false;
            return true;
        };
        // The order carries the data: the table of blocks must exist before the rows are moved,
        // and archiwum may be dropped only once they are copied. The first failure skips what
        // follows and undoes the whole step.
        if (!wykonaj(m.Polecenia) || (m.PrzeniesArchiwum && !PrzeniesArchiwumDoBlokow(blad)) ||
            !wykonaj(m.Usun)) {
            Wycofaj();
            return false;
        }
        // The version rises in the same transaction as the step, so that the two cannot part. Step
        // 1 creates the table with 0, and this statement makes it 1.
        if (!Wykonaj(q, "UPDATE wersja_schematu SET wersja = ?", {m.Wersja}, blad)) {
            Wycofaj();
            return false;
        }
        if (!Zatwierdz(blad))
            return false;
        wersja = m.Wersja;
    }
    return true;
}

// Begins with the dialect's own statement instead of QSqlDatabase::transaction(), and Zatwierdz
// and Wycofaj end it with plain SQL in the same way. Mixing in Qt's transaction calls would break
// that pairing.
bool BazaSql::Transakcja(std::string& blad) {
    QSqlQuery q(QSqlDatabase::database(polaczenie_, false));
    return Wykonaj(q, dialekt_.PoczatekTransakcji(), {}, blad);
}

bool BazaSql::Zatwierdz(std::string& blad) {
    QSqlQuery q(QSqlDatabase::database(polaczenie_, false));
    // SQLite keeps the transaction open when a COMMIT finds the file busy. It is rolled back here,
    // or the next BEGIN on this connection would fail.
    if (!Wykonaj(q, "COMMIT", {}, blad)) {
        Wycofaj();
        return false;
    }
    return true;
}

// The result is not looked at: the caller's `blad` already tells the first error, which is the one
// to show.
void BazaSql::Wycofaj() {
    QSqlQuery(QSqlDatabase::database(polaczenie_, false)).exec(QStringLiteral("ROLLBACK"));
}

// The frame of every write. `zapis` returns false, with `blad` filled in, to have all of its
// statements undone. It must not call a method that itself uses WTransakcji, because BEGIN does
// not nest.
template <class Zapis> bool BazaSql::WTransakcji(std::string& blad, Zapis&& zapis) {
    if (!Gotowa(blad))
        return false;
    if (!Transakcja(blad)) {
        SprawdzPolaczenie(blad);
        return false;
    }
    if (!zapis()) {
        // Rolled back before the check: PostgreSQL refuses even SELECT 1 inside a failed
        // transaction, so a live connection would be taken for a lost one.
        Wycofaj();
        SprawdzPolaczenie(blad);
        return false;
    }
    if (!Zatwierdz(blad)) {
        SprawdzPolaczenie(blad);
        return false;
    }
    return true;
}

// The next key of a table, read inside the transaction that uses it: no engine's own
// sequence is needed. Two desks adding at once take turns, so that neither takes the key the
// other is about to write.
bool BazaSql::NoweId(const char* tabela, std::int64_t& id, std::string& blad) {
    QSqlQuery q(QSqlDatabase::database(polaczenie_, false));
    // An empty text means that the dialect needs no lock of its own here.
    if (const std::string blokada = dialekt_.BlokadaNowychKluczy(tabela);
        !blokada.empty() && !Wykonaj(q, blokada.c_str(), {}, blad))
        return false;
    // COALESCE makes the first key of an empty table 1; with keys 1, 2 and 7 the next is 8. A
    // table's name cannot be a bound value, so it is joined into the text and callers pass
    // literals.
    const std::string sql = std::string("SELECT COALESCE(MAX(id), 0) + 1 FROM ") + tabela;
    if (!Wykonaj(q, sql.c_str(), {}, blad) || !q.next()) {
        if (blad.empty())
            blad = Opis(q.lastError());
        return false;
    }
    id = q.value(0).toLongLong();
    return true;
}

bool BazaSql::Pojazdy(std::vector<Pojazd>& wynik, std::string& blad) {
    // Emptied before anything can fail, so a failed call does not leave an earlier list behind.
    wynik.clear();
    if (!Gotowa(blad))
        return false;
    QSqlQuery q(QSqlDatabase::database(polaczenie_, false));
    if (!Wykonaj(q,
                 "SELECT id, nr_rejestracyjny, marka_model, kierowca, stan_licznika FROM pojazdy"
                 " ORDER BY nr_rejestracyjny",
                 {}, blad))
        return false;
    while (q.next()) {
        Pojazd p;
        p.Id = q.value(0).toLongLong();
        p.NrRejestracyjny = q.value(1).toString().toStdString();
        p.MarkaModel = q.value(2).toString().toStdString();
        p.Kierowca = q.value(3).toString().toStdString();
        p.StanLicznika = q.value(4).toLongLong();
        wynik.push_back(std::move(p));
    }
    return true;
}

bool BazaSql::ZapiszPojazd(Pojazd& pojazd, std::string& blad) {
    // Id 0 marks a new vehicle. The key is worked on in a local copy and reaches `pojazd` only
    // after the commit, so a rolled back insert leaves the caller's Id at 0 and can be tried
    // again.
    std::int64_t id = pojazd.Id;
    const bool zapisany = WTransakcji(blad, [&] {
        // An empty answer lets the write go on and also clears whatever message `blad` held
        // before.
        if (blad = ZaDlugiTekst(pojazd); !blad.empty())
            return false;
        QSqlQuery q(QSqlDatabase::database(polaczenie_, false));
        // Looked up first so that the message can name the vehicle. `id <> ?` keeps a vehicle from
        // clashing with itself; for a new one the 0 excludes no row, as keys start at 1. The
        // UNIQUE column still refuses a number that gets in between.
        if (!Wykonaj(q, "SELECT id FROM pojazdy WHERE nr_rejestracyjny = ? AND id <> ?",
                     {Q(pojazd.NrRejestracyjny), QVariant::fromValue<qlonglong>(id)}, blad))
            return false;
        if (q.next()) {
            blad = "Pojazd " + pojazd.NrRejestracyjny + " jest już w bazie.";
            return false;
        }
        if (id == 0)
            return NoweId("pojazdy", id, blad) &&
                   Wykonaj(q,
                           "INSERT INTO pojazdy (id, nr_rejestracyjny, marka_model, kierowca,"
                           " stan_licznika) VALUES (?, ?, ?, ?, ?)",
                           {QVariant::fromValue<qlonglong>(id), Q(pojazd.NrRejestracyjny),
                            Q(pojazd.MarkaModel), Q(pojazd.Kierowca),
                            QVariant::fromValue<qlonglong>(pojazd.StanLicznika)},
                           blad);
        return Wykonaj(q,
                       "UPDATE pojazdy SET nr_rejestracyjny = ?, marka_model = ?, kierowca = ?,"
                       " stan_licznika = ? WHERE id = ?",
                       {Q(pojazd.NrRejestracyjny), Q(pojazd.MarkaModel), Q(pojazd.Kierowca),
                        QVariant::fromValue<qlonglong>(pojazd.StanLicznika),
                        QVariant::fromValue<qlonglong>(id)},
                       blad);
    });
    if (zapisany)
        pojazd.Id = id;
    return zapisany;
}

bool BazaSql::Miejsca(std::vector<Miejsce>& wynik, std::string& blad) {
    wynik.clear();
    if (!Gotowa(blad))
        return false;
    QSqlQuery q(QSqlDatabase::database(polaczenie_, false));
    if (!Wykonaj(q, "SELECT id, nazwa, szerokosc, dlugosc, promien FROM miejsca ORDER BY id", {},
                 blad))
        return false;
    while (q.next()) {
        Miejsce m;
        m.Id = q.value(0).toLongLong();
        m.Nazwa = q.value(1).toString().toStdString();
        m.Szerokosc = q.value(2).toDouble();
        m.Dlugosc = q.value(3).toDouble();
        m.Promien = q.value(4).toInt();
        wynik.push_back(std::move(m));
    }
    return true;
}

// A known place's row written over; a row another writer removed stays removed.
bool BazaSql::NadpiszMiejsce(QSqlQuery& q, const Miejsce& miejsce, std::string& blad) {
    // Succeeds even when no row has this id. A caller that must know reads numRowsAffected from
    // `q`, as DopiszMiejsce does.
    return Wykonaj(q,
                   "UPDATE miejsca SET nazwa = ?, szerokosc = ?, dlugosc = ?, promien = ?"
                   " WHERE id = ?",
                   {Q(miejsce.Nazwa), miejsce.Szerokosc, miejsce.Dlugosc, miejsce.Promien,
                    QVariant::fromValue<qlonglong>(miejsce.Id)},
                   blad);
}

// Inside a transaction: a new place gets the next key, a known one is written over.
bool BazaSql::DopiszMiejsce(Miejsce& miejsce, std::string& blad) {
    QSqlQuery q(QSqlDatabase::database(polaczenie_, false));
    // A known place whose row is gone updates nothing and goes on to the INSERT: place 5 comes
    // back under key 5, without a call to NoweId.
    if (miejsce.Id != 0) {
        if (!NadpiszMiejsce(q, miejsce, blad))
            return false;
        if (q.numRowsAffected() > 0)
            return true;
    }
    std::int64_t id = miejsce.Id;
    if (id == 0 && !NoweId("miejsca", id, blad))
        return false;
    if (!Wykonaj(q,
                 "INSERT INTO miejsca (id, nazwa, szerokosc, dlugosc, promien)"
                 " VALUES (?, ?, ?, ?, ?)",
                 {QVariant::fromValue<qlonglong>(id), Q(miejsce.Nazwa), miejsce.Szerokosc,
                  miejsce.Dlugosc, miejsce.Promien},
                 blad))
        return false;
    miejsce.Id = id;
    return true;
}

bool BazaSql::ZapiszMiejsce(Miejsce& miejsce, std::string& blad) {
    // Worked on as a copy, so the caller's place gets its new key only once the commit has held.
    Miejsce m = miejsce;
    if (!WTransakcji(blad, [&] {
            blad = ZaDlugiTekst(m);
            return blad.empty() && DopiszMiejsce(m, blad);
        }))
        return false;
    miejsce = m;
    return true;
}

bool BazaSql::ZmienMiejsca(const ZmianyMiejsc& zmiany, std::string& blad) {
    return WTransakcji(blad, [&] {
        // All texts are checked before the first statement, so one that is too long stops the
        // change with nothing written yet.
        for (const auto* lista : {&zmiany.Zmienione, &zmiany.Dodane})
            for (const Miejsce& m : *lista)
                if (blad = ZaDlugiTekst(m); !blad.empty())
                    return false;
        QSqlQuery q(QSqlDatabase::database(polaczenie_, false));
        // Removals run first, so a new place may take a freed key: with keys 1 to 4, removing 4
        // and adding one place gives the new one key 4.
        for (const std::int64_t id : zmiany.Usuniete)
            if (!Wykonaj(q, "DELETE FROM miejsca WHERE id = ?",
                         {QVariant::fromValue<qlonglong>(id)}, blad))
                return false;
        for (const Miejsce& m : zmiany.Zmienione)
            if (!NadpiszMiejsce(q, m, blad))
                return false;
        // Taken by value because the Id is set to 0, which makes DopiszMiejsce assign a key
        // whatever the list carried. `zmiany` stays as it was, so the new keys are to be read
        // through Miejsca.
        for (Miejsce m : zmiany.Dodane)
            if (m.Id = 0; !DopiszMiejsce(m, blad))
                return false;
        return true;
    });
}

bool BazaSql::Adnotacje(std::int64_t pojazd, const std::string& od, const std::string& doKlucza,
                        std::map<std::string, Adnotacja>& wynik, std::string& blad) {
    wynik.clear();
    if (!Gotowa(blad))
        return false;
    QSqlQuery q(QSqlDatabase::database(polaczenie_, false));
    // Keys are compared as text with both ends included, so `od` and `doKlucza` must be written in
    // the same form as the stored ones.
    if (!Wykonaj(q,
                 "SELECT poczatek, cel, kierowca, prywatny FROM adnotacje"
                 " WHERE pojazd = ? AND poczatek >= ? AND poczatek <= ?",
                 {QVariant::fromValue<qlonglong>(pojazd), Q(od), Q(doKlucza)}, blad))
        return false;
    while (q.next()) {
        Adnotacja a;
        a.Cel = q.value(1).toString().toStdString();
        a.Kierowca = q.value(2).toString().toStdString();
        a.Prywatny = q.value(3).toInt() != 0;
        wynik[q.value(0).toString().toStdString()] = std::move(a);
    }
    return true;
}

bool BazaSql::ZapiszAdnotacje(std::int64_t pojazd, const std::string& klucz,
                              const Adnotacja& adnotacja, std::string& blad) {
    return WTransakcji(blad, [&] {
        if (blad = ZaDlugiTekst(adnotacja); !blad.empty())
            return false;
        QSqlQuery q(QSqlDatabase::database(polaczenie_, false));
        // Written over where the trip has one, so that a trip never has two.
        if (!Wykonaj(q,
                     "UPDATE adnotacje SET cel = ?, kierowca = ?, prywatny = ?"
                     " WHERE pojazd = ? AND poczatek = ?",
                     {Q(adnotacja.Cel), Q(adnotacja.Kierowca), adnotacja.Prywatny ? 1 : 0,
                      QVariant::fromValue<qlonglong>(pojazd), Q(klucz)},
                     blad))
            return false;
        // Both engines count the rows matched, not the values changed. Saving an annotation
        // without a change therefore still gives 1 and does not go on to an INSERT that the
        // primary key would refuse.
        return q.numRowsAffected() > 0 ||
               Wykonaj(q,
                       "INSERT INTO adnotacje (pojazd, poczatek, cel, kierowca, prywatny)"
                       " VALUES (?, ?, ?, ?, ?)",
                       {QVariant::fromValue<qlonglong>(pojazd), Q(klucz), Q(adnotacja.Cel),
                        Q(adnotacja.Kierowca), adnotacja.Prywatny ? 1 : 0},
                       blad);
    });
}

namespace {

template <std::size_t N> void UstawTekst(KrotkiTekst<N>& pole, const QVariant& v) {
    // Latin-1 gives one byte to a character, so the field's length in bytes follows the column's
    // length in characters.
    const QByteArray b = v.toString().toLatin1();
    pole.Ustaw(std::string_view(b.constData(), static_cast<std::size_t>(b.size())));
}

// A record of the archive's first form, a row of its moment and its fields' texts.
TPozycja RekordWiersza(const QSqlQuery& q) {
    // The column numbers follow the SELECT in PrzeniesArchiwumDoBlokow; a change in its order has
    // to be made here too.
    TPozycja p;
    UstawChwile(p, q.value(0).toLongLong());
    UstawTekst(p.Szerokosc, q.value(1));
    UstawTekst(p.Dlugosc, q.value(2));
    UstawTekst(p.Predkosc, q.value(3));
    p.Wlaczenie = q.value(4).toInt() != 0 ? 1 : 0;
    return p;
}

// A QByteArray is bound as binary data, where a string would pass through a text encoding and
// could alter the records.
QVariant Bajty(const std::string& b) {
    return QVariant(QByteArray(b.data(), static_cast<qsizetype>(b.size())));
}

// A route's records held at once before they go into their days: a route file of any length
// is archived in bounded memory.
constexpr std::size_t NajwiecejWPamieci = 200'000;

constexpr std::int64_t ChwilDnia = 1'000'000; // yyyymmdd * ChwilDnia is the day's first moment

} // namespace

// Inside the migration's transaction: each vehicle's day of rows becomes its block, one day
// read at a time.
bool BazaSql::PrzeniesArchiwumDoBlokow(std::string& blad) {
    QSqlDatabase db = QSqlDatabase::database(polaczenie_, false);
    // Three queries, because `dni` is still being read while the other two run for each of its
    // rows; running a statement on it would end the list.
    QSqlQuery dni(db), wiersze(db), zapis(db);
    // The divisor in the text has to stay equal to ChwilDnia, by which the rows of each day are
    // then selected.
    if (!Wykonaj(dni, "SELECT DISTINCT pojazd, chwila / 1000000 FROM archiwum ORDER BY 1, 2", {},
                 blad))
        return false;
    while (dni.next()) {
        const std::int64_t pojazd = dni.value(0).toLongLong(), dzien = dni.value(1).toLongLong();
        // Day 20240131 spans 20240131000000 to 20240131235959. A range on chwila fits the primary
        // key (pojazd, chwila), and the sorting puts the block in time order.
        if (!Wykonaj(
                wiersze,
                "SELECT chwila, szerokosc, dlugosc, predkosc, wlaczenie FROM archiwum"
                " WHERE pojazd = ? AND chwila >= ? AND chwila <= ? ORDER BY chwila",
                {Liczba(pojazd), Liczba(dzien * ChwilDnia), Liczba(dzien * ChwilDnia + 235959)},
                blad))
            return false;
        std::string blok;
        while (wiersze.next()) {
            const TPozycja r = RekordWiersza(wiersze);
            // The record's bytes go in as they lie in memory, RozmiarPozycji each, and
            // TrasaZArchiwum copies them back the same way. A change in TPozycja's layout would
            // make stored blocks unreadable.
            blok.append(reinterpret_cast<const char*>(&r), RozmiarPozycji);
        }
        if (!Wykonaj(zapis, "INSERT INTO archiwum_bloki (pojazd, dzien, rekordy) VALUES (?, ?, ?)",
                     {Liczba(pojazd), Liczba(dzien), Bajty(blok)}, blad))
            return false;
    }
    return true;
}

bool BazaSql::Archiwizuj(std::int64_t pojazd, const std::string& plikTrasy,
                         WynikArchiwizacji& wynik, std::string& blad) {
    // The counts gather in `w` and reach `wynik` only after the commit, so a failed archiving
    // reports none. The file is opened before the transaction, so an unreadable one takes no lock
    // in the database.
    wynik = {};
    PlikRekordow plik;
    if (const KodIO kod = plik.Otworz(plikTrasy); kod != IO_OK) {
        blad = std::string(teksty::BladDostepu) + "\n\n" + OpisBleduPliku(kod) + "\n\n" + plikTrasy;
        return false;
    }
    WynikArchiwizacji w;
    const bool zapisane = WTransakcji(blad, [&] {
        QSqlQuery q(QSqlDatabase::database(polaczenie_, false));
        // The vehicle's row held until the commit: two desks archiving one vehicle take turns,
        // so that each day's block and totals hold every record the other stored.
        const std::string sprawdz =
            std::string("SELECT id FROM pojazdy WHERE id = ?") + dialekt_.BlokadaWiersza();
        if (!Wykonaj(q, sprawdz.c_str(), {Liczba(pojazd)}, blad))
            return false;
        if (!q.next()) {
            blad = "Tego pojazdu nie ma w bazie danych.";
            return false;
        }
        std::map<std::int64_t, std::vector<RekordWChwili>> dni;
        std::size_t wPamieci = 0;
        // Merges the gathered days into their blocks and empties the buffer. A day may be split
        // between two rounds, since DolaczDzien reads back the block that the earlier round wrote
        // in this same transaction.
        const auto dolacz = [&] {
            for (auto& [dzien, nowe] : dni)
                if (!DolaczDzien(pojazd, dzien, std::move(nowe), w.Dodane, blad))
                    return false;
            dni.clear();
            wPamieci = 0;
            return true;
        };
        std::int64_t ilosc = 0;
        KodIO kod = plik.Ilosc(ilosc);
        TPozycja r;
        for (std::int64_t i = 0; kod == IO_OK && i < ilosc; ++i) {
            if (kod = plik.Czytaj(r); kod != IO_OK)
                break;
            ++w.Rekordow;
            // A record without a readable moment belongs to no day: it is counted in Rekordow and
            // Nieczytelne but not stored.
            const auto chwila = ChwilaRekordu(r);
            if (!chwila) {
                ++w.Nieczytelne;
                continue;
            }
            // Integer division cuts off the time: 20240131235959 / 1000000 is 20240131.
            dni[*chwila / ChwilDnia].push_back({*chwila, r});
            // With 450,000 readable records this writes at 200,000 and at 400,000, and the last
            // call below takes the remaining 50,000.
            if (++wPamieci == NajwiecejWPamieci && !dolacz())
                return false;
        }
        // A read that fails halfway also undoes the days already written, so a route is archived
        // whole or not at all.
        if (kod != IO_OK) {
            blad = std::string(teksty::BladDostepu) + "\n\n" + OpisBleduPliku(kod);
            return false;
        }
        return dolacz();
    });
    if (zapisane)
        wynik = w;
    return zapisane;
}

// Inside the archiving's transaction: the day's block with the new records in it, and the
// day's totals counted again over the whole block.
bool BazaSql::DolaczDzien(std::int64_t pojazd, std::int64_t dzien, std::vector<RekordWChwili> nowe,
                          std::int64_t& dodane, std::string& blad) {
    QSqlQuery q(QSqlDatabase::database(polaczenie_, false));
    if (!Wykonaj(q, "SELECT rekordy FROM archiwum_bloki WHERE pojazd = ? AND dzien = ?",
                 {Liczba(pojazd), Liczba(dzien)}, blad))
        return false;
    // Remembered because it later decides between UPDATE and INSERT, when `q` no longer holds this
    // result.
    const bool byl = q.next();
    std::string blok;
    if (byl) {
        const QByteArray b = q.value(0).toByteArray();
        blok.assign(b.constData(), static_cast<std::size_t>(b.size()));
    }
    q.finish();
    // Puts the records into `blok` and returns how many were added. At 0 nothing is written, so
    // archiving a route again leaves its blocks and totals alone.
    const std::int64_t nowych = DolaczDoBloku(blok, std::move(nowe));
    if (nowych == 0)
        return true;
    dodane += nowych;
    const bool zapisany =
        byl ? Wykonaj(q, "UPDATE archiwum_bloki SET rekordy = ? WHERE pojazd = ? AND dzien = ?",
                      {Bajty(blok), Liczba(pojazd), Liczba(dzien)}, blad)
            : Wykonaj(q, "INSERT INTO archiwum_bloki (pojazd, dzien, rekordy) VALUES (?, ?, ?)",
                      {Liczba(pojazd), Liczba(dzien), Bajty(blok)}, blad);
    if (!zapisany)
        return false;
    DniTrasy liczenie;
    for (const RekordWChwili& r : RekordyBloku(blok))
        liczenie.Dodaj(r.Chwila, r.Rekord);
    // At least one record was added, so the block is not empty, and as it holds a single day, the
    // first entry is that day's total.
    const DzienTrasy& d = liczenie.Dni().front();
    // Deleting and then inserting serves both a day that has totals and one that has none yet.
    return Wykonaj(q, "DELETE FROM archiwum_dni WHERE pojazd = ? AND dzien = ?",
                   {Liczba(pojazd), Liczba(dzien)}, blad) &&
           Wykonaj(q, "INSERT INTO archiwum_dni (pojazd, dzien, rekordow, km) VALUES (?, ?, ?, ?)",
                   {Liczba(pojazd), Liczba(dzien), Liczba(d.Rekordow), static_cast<double>(d.Km)},
                   blad);
}

bool BazaSql::DniArchiwum(std::int64_t pojazd, std::int64_t odDnia, std::int64_t doDnia,
                          std::vector<DzienTrasy>& wynik, std::string& blad) {
    wynik.clear();
    if (!Gotowa(blad))
        return false;
    QSqlQuery q(QSqlDatabase::database(polaczenie_, false));
    // The rows are read once from first to last, so Qt need not keep them for stepping back.
    q.setForwardOnly(true);
    // Days are yyyymmdd numbers with both ends included: January 2024 is 20240101 to 20240131.
    if (!Wykonaj(q,
                 "SELECT dzien, rekordow, km FROM archiwum_dni"
                 " WHERE pojazd = ? AND dzien >= ? AND dzien <= ? ORDER BY dzien",
                 {Liczba(pojazd), Liczba(odDnia), Liczba(doDnia)}, blad)) {
        SprawdzPolaczenie(blad);
        return false;
    }
    while (q.next())
        wynik.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(),
                         static_cast<float>(q.value(2).toDouble())});
    return true;
}

bool BazaSql::TrasaZArchiwum(std::int64_t pojazd, std::int64_t od, std::int64_t doChwili,
                             const std::string& plik, std::int64_t& rekordow, std::string& blad) {
    // Writes the records from `od` to `doChwili`, both included, into a new file. A span without
    // records still succeeds, with an empty file and `rekordow` at 0.
    rekordow = 0;
    if (!Gotowa(blad))
        return false;
    QSqlQuery q(QSqlDatabase::database(polaczenie_, false));
    q.setForwardOnly(true);
    if (!Wykonaj(q,
                 "SELECT dzien, rekordy FROM archiwum_bloki"
                 " WHERE pojazd = ? AND dzien >= ? AND dzien <= ? ORDER BY dzien",
                 {Liczba(pojazd), Liczba(od / ChwilDnia), Liczba(doChwili / ChwilDnia)}, blad)) {
        SprawdzPolaczenie(blad);
        return false;
    }
    PlikRekordow wyjscie;
    KodIO kod = wyjscie.Utworz(plik);
    TPozycja p;
    while (kod == IO_OK && q.next()) {
        const std::int64_t dzien = q.value(0).toLongLong();
        // Only the span's first and last days may hold moments outside it.
        const bool caly = dzien * ChwilDnia >= od && dzien * ChwilDnia + 235959 <= doChwili;
        const QByteArray blok = q.value(1).toByteArray();
        // Steps by whole records; a tail shorter than one would not be read.
        for (qsizetype i = 0; kod == IO_OK && i + qsizetype{RozmiarPozycji} <= blok.size();
             i += qsizetype{RozmiarPozycji}) {
            // Copied out, since a record's place in the block need not be aligned for TPozycja.
            std::memcpy(&p, blok.constData() + i, RozmiarPozycji);
            // For 20240130120000 to 20240201060000, the 31st is copied without a look at its
            // moments, while the 30th and the 1st are checked record by record. An unreadable
            // moment counts as 0 there, which falls before any real start.
            if (!caly) {
                const std::int64_t chwila = ChwilaRekordu(p).value_or(0);
                if (chwila < od || chwila > doChwili)
                    continue;
            }
            kod = wyjscie.Zapisz(p);
            ++rekordow;
        }
    }
    // Closing can fail too, when the last bytes are written out. Its code counts only if nothing
    // failed before, so that the first error is the one reported.
    if (const KodIO zamkniecie = wyjscie.Zamknij(); kod == IO_OK)
        kod = zamkniecie;
    if (kod != IO_OK) {
        (void)PlikRekordow::Usun(plik);
        blad = std::string(teksty::BladDostepu) + "\n\n" + OpisBleduPliku(kod) + "\n\n" + plik;
        return false;
    }
    // next() returns false at the end of the rows and on an error alike. Without this test, a
    // connection lost midway would pass off a shortened route as the whole one.
    if (q.lastError().isValid()) {
        (void)PlikRekordow::Usun(plik);
        blad = Opis(q.lastError());
        SprawdzPolaczenie(blad);
        return false;
    }
    return true;
}

} // namespace trasograf
