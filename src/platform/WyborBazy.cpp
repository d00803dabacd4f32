/*
 * Turns the database settings into a BazaSql, for the file in the working folder or for a server.
 * The settings are read anew at each call, so a changed choice shows in the next object built. The
 * connection check works on a local object of its own, which ends with the call.
 */
#include "platform/WyborBazy.h"

#include "app/UstawieniaProgramu.h"

namespace trasograf {

bool BazaNaSerwerze(const IPlikUstawien& ini) {
    return CzytajBaze(ini).NaSerwerze;
}

SerwerBazy SerwerZUstawien(const UstawieniaBazy& b) {
    SerwerBazy s;
    s.Serwer = b.Serwer;
    s.Port = PortBazy(b.Port).value_or(klucze::DomyslnyPortBazy);
    s.Nazwa = b.Nazwa;
    s.Uzytkownik = b.Uzytkownik;
    return s;
}

std::unique_ptr<BazaSql> BazaZUstawien(const IPlikUstawien& ini,
                                       const std::string& katalogRoboczy) {
    const UstawieniaBazy b = CzytajBaze(ini);
    if (!b.NaSerwerze)
        return std::make_unique<BazaSql>(katalogRoboczy + PlikBazy);
    return std::make_unique<BazaSql>(SerwerZUstawien(b));
}

WynikSprawdzenia SprawdzPolaczenieBazy(const UstawieniaBazy& b, PytanieOHaslo pytanie) {
    BazaSql baza(SerwerZUstawien(b));
    // Set before Zaloguj, which may have to ask for the password.
    baza.UstawPytanieOHaslo(std::move(pytanie));
    std::string blad;
    if (!baza.Zaloguj(blad))
        return {false, blad};
    const SerwerBazy& s = baza.Serwer();
    return {true, "Połączono z bazą danych " + s.Nazwa +
                      (s.Uzytkownik.empty() ? "" : " jako użytkownik " + s.Uzytkownik) + "."};
}

} // namespace trasograf
