#pragma once
// Why a PostgreSQL server turned a connection down. Qt's driver keeps no SQLSTATE for a failed
// connection, so one attempt is made through libpq itself, its values passed one by one
// (never written into a connection string) and its errors given as SQLSTATE alone; what libpq
// meets before any server answers is told by the host name and the socket folder.

#include "platform/BazaSql.h"

#include <string>

namespace trasograf {

enum class OdmowaSerwera {
    Brak,           // connected
    PotrzebneHaslo, // the server asks for a password and none was there
    ZleHaslo,       // 28P01: the password (or the user) refused
    OdmowaDostepu,  // 28000: the server lets the user in by no method
    BrakBazy,       // 3D000
    NieznanySerwer, // the host name is not known
    BrakSerwera,    // nothing answers at the host's port or in the socket folder
    Inna,           // left to the driver's own attempt and its message
};

struct ProbaLogowania {
    OdmowaSerwera Odmowa = OdmowaSerwera::Inna;
    std::string Tekst; // libpq's own words
};

// One attempt with the server's values, closed again at once; Brak where nothing stands in the
// way of the driver's own connection.
ProbaLogowania SprobujZalogowac(const SerwerBazy& serwer);

// "Hasło do bazy danych użytkownika X na serwerze Y:", asked by the window and the terminal.
std::string TekstPytaniaOHaslo(const SerwerBazy& serwer);
// Said before it when the server refused the one given.
inline constexpr const char* HasloOdrzucone = "Serwer odrzucił hasło. Podaj je jeszcze raz.";

// The refusal in the user's words.
std::string OpisOdmowy(const ProbaLogowania& p, const SerwerBazy& serwer);

} // namespace trasograf
