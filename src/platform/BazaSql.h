#pragma once
// The database of vehicles, places and trip annotations through Qt SQL, by default a SQLite
// file in the working folder. Every value is bound, never written into the SQL; the SQL is
// plain enough for another engine behind another Qt driver. The schema carries its version
// and is brought up to date by the migrations, each in a transaction.

#include "analysis/BlokDnia.h"
#include "app/interfejsy/IArchiwumTras.h"
#include "app/interfejsy/IBazaPrzejazdow.h"
#include "platform/DialektSql.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

class QSqlError;
class QSqlQuery;

namespace trasograf {

inline constexpr const char* PlikBazy = "Trasograf.db";

// A PostgreSQL server as libpq takes it. An empty password leaves it to libpq's own
// ~/.pgpass or PGPASSFILE; one asked of the user is kept here, in memory only.
struct SerwerBazy {
    std::string Serwer; // a host name, or the folder of the server's socket ("/...")
    int Port = 5432;
    std::string Nazwa, Uzytkownik, Haslo;
};

// Asked when the server wants a password that libpq's files do not give, or refused the one
// given (`ponownie`); none when the user gave none.
using PytanieOHaslo =
    std::function<std::optional<std::string>(const SerwerBazy& serwer, bool ponownie)>;

class BazaSql : public IBazaPrzejazdow, public IArchiwumTras {
public:
    // The connection is made at the first Otworz, so that a program that never shows its
    // trips never touches the file.
    explicit BazaSql(std::string sciezka, QString sterownik = QStringLiteral("QSQLITE"));
    explicit BazaSql(SerwerBazy serwer);
    ~BazaSql() override;
    BazaSql(const BazaSql&) = delete;
    BazaSql& operator=(const BazaSql&) = delete;

    // The schema this program writes; a file of a later one is left alone.
    static constexpr int WersjaSchematu = 3;
    // How long a statement waits for another writer to let go of the file: a call that finds
    // the file held gives up within about a second, and the user decides what next.
    static constexpr int CzekanieNaZapisMs = 500;
    // What a call held off by another writer says.
    static constexpr const char* ZajetaTekst =
        "Baza danych jest teraz używana przez inny program lub inną kopię Trasografu.";

    // Passwords asked at most per connection: the third refused ends it.
    static constexpr int NajwiecejHasel = 3;
    // Without it a server that wants a password is told to want one.
    void UstawPytanieOHaslo(PytanieOHaslo pytanie) { pytanie_ = std::move(pytanie); }
    // Connects (asking for the password as needed) without touching the schema.
    bool Zaloguj(std::string& blad);
    const SerwerBazy& Serwer() const { return serwer_; }

    bool Otworz(std::string& blad) override;
    bool Pojazdy(std::vector<Pojazd>& wynik, std::string& blad) override;
    bool ZapiszPojazd(Pojazd& pojazd, std::string& blad) override;
    bool Miejsca(std::vector<Miejsce>& wynik, std::string& blad) override;
    bool ZapiszMiejsce(Miejsce& miejsce, std::string& blad) override;
    bool ZmienMiejsca(const ZmianyMiejsc& zmiany, std::string& blad) override;
    bool Adnotacje(std::int64_t pojazd, const std::string& od, const std::string& doKlucza,
                   std::map<std::string, Adnotacja>& wynik, std::string& blad) override;
    bool ZapiszAdnotacje(std::int64_t pojazd, const std::string& klucz, const Adnotacja& adnotacja,
                         std::string& blad) override;
    bool Zajeta() const override { return zajeta_; }

    bool Archiwizuj(std::int64_t pojazd, const std::string& plikTrasy, WynikArchiwizacji& wynik,
                    std::string& blad) override;
    bool DniArchiwum(std::int64_t pojazd, std::int64_t odDnia, std::int64_t doDnia,
                     std::vector<DzienTrasy>& wynik, std::string& blad) override;
    bool TrasaZArchiwum(std::int64_t pojazd, std::int64_t od, std::int64_t doChwili,
                        const std::string& plik, std::int64_t& rekordow,
                        std::string& blad) override;

    // What a call says when the server went away; the next call connects again.
    static constexpr const char* ZerwanaTekst =
        "Połączenie z serwerem bazy danych zostało przerwane. Nic nie zostało zapisane.";

    const std::string& Sciezka() const { return sciezka_; }

private:
    // The reason of a failed statement, in the user's words where the file is held.
    std::string Opis(const QSqlError& e);
    // Prepares and runs a statement with its values bound in order.
    bool Wykonaj(QSqlQuery& q, const char* sql, std::initializer_list<QVariant> wartosci,
                 std::string& blad);
    bool Migruj(std::string& blad);
    bool PrzeniesArchiwumDoBlokow(std::string& blad);
    bool DolaczDzien(std::int64_t pojazd, std::int64_t dzien, std::vector<RekordWChwili> nowe,
                     std::int64_t& dodane, std::string& blad);
    // Opens the connection; on a server that refuses, asks for the password while that may
    // help, and says why it was refused.
    bool Polacz(std::string& blad);
    // The password's bytes overwritten, in our copy and in Qt's connection.
    void ZapomnijHaslo();
    // After a failed statement on a server: whether the connection is gone, and if so it is
    // closed, so that the next call opens it again.
    bool SprawdzPolaczenie(std::string& blad);
    // Where the user is told the database is: the file, or the server and database.
    std::string GdzieBaza() const;
    bool Gotowa(std::string& blad);
    bool NoweId(const char* tabela, std::int64_t& id, std::string& blad);
    bool DopiszMiejsce(Miejsce& miejsce, std::string& blad);
    bool NadpiszMiejsce(QSqlQuery& q, const Miejsce& miejsce, std::string& blad);
    bool Transakcja(std::string& blad);
    bool Zatwierdz(std::string& blad);
    void Wycofaj();
    // Runs `zapis` inside a transaction: committed when it returns true, undone otherwise.
    template <class Zapis> bool WTransakcji(std::string& blad, Zapis&& zapis);

    std::string sciezka_;
    QString sterownik_;
    DialektSql dialekt_;
    SerwerBazy serwer_;
    QString polaczenie_; // this object's own connection name
    bool gotowa_ = false;
    bool otwieranaRaz_ = false; // opened before: a lost connection is opened again
    bool zajeta_ = false;
    PytanieOHaslo pytanie_;
};

} // namespace trasograf
