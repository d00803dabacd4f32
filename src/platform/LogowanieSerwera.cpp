/*
 * Turns the outcome of a connection attempt and the server's values into Polish sentences for the
 * user; nothing here connects or keeps state.
 */
#include "platform/LogowanieSerwera.h"

namespace trasograf {

std::string TekstPytaniaOHaslo(const SerwerBazy& s) {
    return "Hasło do bazy danych użytkownika " + s.Uzytkownik + " na serwerze " +
           (s.Serwer.empty() ? std::string("domyślnym") : s.Serwer) + ":";
}

std::string OpisOdmowy(const ProbaLogowania& p, const SerwerBazy& s) {
    // An empty host is worded as the default server, in the nominative here, while the password
    // question needs the locative "domyślnym".
    const std::string serwer = s.Serwer.empty() ? std::string("domyślny") : s.Serwer;
    switch (p.Odmowa) {
    case OdmowaSerwera::Brak:
        return "Połączono z bazą danych " + s.Nazwa + ".";
    case OdmowaSerwera::PotrzebneHaslo:
        return "Serwer wymaga hasła użytkownika " + s.Uzytkownik +
               ", a nie podano żadnego (hasło może też podać plik ~/.pgpass lub plik wskazany "
               "przez zmienną PGPASSFILE).";
    case OdmowaSerwera::ZleHaslo:
        return "Serwer odrzucił hasło użytkownika " + s.Uzytkownik +
               " (błędne hasło albo nieznany użytkownik).";
    case OdmowaSerwera::OdmowaDostepu:
        return "Serwer nie wpuszcza użytkownika " + s.Uzytkownik + " do bazy danych " + s.Nazwa +
               ".";
    case OdmowaSerwera::BrakBazy:
        return "Na serwerze nie ma bazy danych " + s.Nazwa + ".";
    case OdmowaSerwera::NieznanySerwer:
        return "Nie ma serwera o nazwie " + serwer + ".";
    case OdmowaSerwera::BrakSerwera:
        // libpq takes a host that begins with '/' as a socket folder, so the sentence names a
        // folder: "/tmp" with port 5432 gives "W folderze /tmp nie działa serwer bazy danych na
        // porcie 5432."
        if (!s.Serwer.empty() && s.Serwer.front() == '/')
            return "W folderze " + s.Serwer + " nie działa serwer bazy danych na porcie " +
                   std::to_string(s.Port) + ".";
        return "Serwer " + serwer + " nie przyjmuje połączeń na porcie " + std::to_string(s.Port) +
               " (odmowa albo brak odpowiedzi).";
    // Inna has no sentence of its own: it leaves the switch for libpq's text, or for the general
    // sentence when that text is empty.
    case OdmowaSerwera::Inna:
        break;
    }
    return p.Tekst.empty() ? std::string("Nie można połączyć się z serwerem bazy danych.")
                           : p.Tekst;
}

} // namespace trasograf
