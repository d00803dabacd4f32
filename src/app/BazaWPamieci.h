#pragma once
// The database kept in memory for one showing of the trips: what the program falls back on
// when the database file cannot be used, so that places and the log still work meanwhile.

#include "app/interfejsy/IBazaPrzejazdow.h"

namespace trasograf {

class BazaWPamieci : public IBazaPrzejazdow {
public:
    bool Otworz(std::string&) override { return true; }
    bool Pojazdy(std::vector<Pojazd>& wynik, std::string& blad) override;
    bool ZapiszPojazd(Pojazd& pojazd, std::string& blad) override;
    bool Miejsca(std::vector<Miejsce>& wynik, std::string& blad) override;
    bool ZapiszMiejsce(Miejsce& miejsce, std::string& blad) override;
    bool ZmienMiejsca(const ZmianyMiejsc& zmiany, std::string& blad) override;
    bool Adnotacje(std::int64_t pojazd, const std::string& od, const std::string& doKlucza,
                   std::map<std::string, Adnotacja>& wynik, std::string& blad) override;
    bool ZapiszAdnotacje(std::int64_t pojazd, const std::string& klucz, const Adnotacja& adnotacja,
                         std::string& blad) override;

private:
    std::vector<Pojazd> pojazdy_;
    std::vector<Miejsce> miejsca_;
    std::map<std::pair<std::int64_t, std::string>, Adnotacja> adnotacje_;
    std::int64_t ostatnieId_ = 0;
};

} // namespace trasograf
