#include "platform/WyborBazy.h"

#include "app/stan/Ustawienia.h"

namespace trasograf {

bool BazaNaSerwerze(const IPlikUstawien& ini) {
    return ini.CzytajTekst(klucze::SekcjaBaza, klucze::RodzajBazy, klucze::RodzajSqlite) ==
           klucze::RodzajPostgresql;
}

std::unique_ptr<BazaSql> BazaZUstawien(const IPlikUstawien& ini,
                                       const std::string& katalogRoboczy) {
    if (!BazaNaSerwerze(ini))
        return std::make_unique<BazaSql>(katalogRoboczy + PlikBazy);
    SerwerBazy s;
    s.Serwer = ini.CzytajTekst(klucze::SekcjaBaza, klucze::SerwerBazy, "");
    s.Port = ini.CzytajLiczbe(klucze::SekcjaBaza, klucze::PortBazy, klucze::DomyslnyPortBazy);
    s.Nazwa = ini.CzytajTekst(klucze::SekcjaBaza, klucze::NazwaBazy, klucze::DomyslnaNazwaBazy);
    s.Uzytkownik = ini.CzytajTekst(klucze::SekcjaBaza, klucze::UzytkownikBazy, "");
    return std::make_unique<BazaSql>(std::move(s));
}

} // namespace trasograf
