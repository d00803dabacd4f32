#pragma once
// The database Rejestrator.ini's [Baza] names: the SQLite file of the working folder (the
// default) or a PostgreSQL server, its password left to libpq's ~/.pgpass or PGPASSFILE or
// asked of the user.

#include "app/interfejsy/IPlikUstawien.h"
#include "app/stan/Ustawienia.h"
#include "platform/BazaSql.h"

#include <memory>
#include <string>

namespace trasograf {

// Whether [Baza] names a server; otherwise the working folder's file.
bool BazaNaSerwerze(const IPlikUstawien& ini);
// The server the settings name, without a password; a port that is none reads as the default.
SerwerBazy SerwerZUstawien(const UstawieniaBazy& b);
// The database of the settings, not yet opened; `katalogRoboczy` ends with its separator.
std::unique_ptr<BazaSql> BazaZUstawien(const IPlikUstawien& ini, const std::string& katalogRoboczy);

// The settings dialog's check: connects to the server of `b` (asking for its password as a
// connection would) and says in the user's words that it did, or why it did not. The schema is
// left alone and the connection closed again.
struct WynikSprawdzenia {
    bool Polaczono = false;
    std::string Tekst;
};
WynikSprawdzenia SprawdzPolaczenieBazy(const UstawieniaBazy& b, PytanieOHaslo pytanie);

} // namespace trasograf
