#pragma once
// The program's one database object for all its life: the windows and the archive hold a
// pointer to this alone, and every call goes to the database [Baza] names now. A change of the
// settings replaces the database behind it between two calls (all of them run on the window's
// thread), so no holder ever keeps a pointer to a database that went.

#include "platform/BazaSql.h"

#include <memory>

namespace trasograf {

class BazaProgramu : public IBazaPrzejazdow, public IArchiwumTras {
public:
    // `pytanie` asks for the password of each database that needs one.
    BazaProgramu(std::unique_ptr<BazaSql> baza, PytanieOHaslo pytanie);

    // The next call goes to `baza`; the one before is closed, its password overwritten.
    void Zmien(std::unique_ptr<BazaSql> baza);

    bool Otworz(std::string& blad) override { return baza_->Otworz(blad); }
    bool Pojazdy(std::vector<Pojazd>& wynik, std::string& blad) override {
        return baza_->Pojazdy(wynik, blad);
    }
    bool ZapiszPojazd(Pojazd& pojazd, std::string& blad) override {
        return baza_->ZapiszPojazd(pojazd, blad);
    }
    bool Miejsca(std::vector<Miejsce>& wynik, std::string& blad) override {
        return baza_->Miejsca(wynik, blad);
    }
    bool ZapiszMiejsce(Miejsce& miejsce, std::string& blad) override {
        return baza_->ZapiszMiejsce(miejsce, blad);
    }
    bool ZmienMiejsca(const ZmianyMiejsc& zmiany, std::string& blad) override {
        return baza_->ZmienMiejsca(zmiany, blad);
    }
    bool Adnotacje(std::int64_t pojazd, const std::string& od, const std::string& doKlucza,
                   std::map<std::string, Adnotacja>& wynik, std::string& blad) override {
        return baza_->Adnotacje(pojazd, od, doKlucza, wynik, blad);
    }
    bool ZapiszAdnotacje(std::int64_t pojazd, const std::string& klucz, const Adnotacja& adnotacja,
                         std::string& blad) override {
        return baza_->ZapiszAdnotacje(pojazd, klucz, adnotacja, blad);
    }
    bool Zajeta() const override { return baza_->Zajeta(); }

    bool Archiwizuj(std::int64_t pojazd, const std::string& plikTrasy, WynikArchiwizacji& wynik,
                    std::string& blad) override {
        return baza_->Archiwizuj(pojazd, plikTrasy, wynik, blad);
    }
    bool DniArchiwum(std::int64_t pojazd, std::int64_t odDnia, std::int64_t doDnia,
                     std::vector<DzienTrasy>& wynik, std::string& blad) override {
        return baza_->DniArchiwum(pojazd, odDnia, doDnia, wynik, blad);
    }
    bool TrasaZArchiwum(std::int64_t pojazd, std::int64_t od, std::int64_t doChwili,
                        const std::string& plik, std::int64_t& rekordow,
                        std::string& blad) override {
        return baza_->TrasaZArchiwum(pojazd, od, doChwili, plik, rekordow, blad);
    }

private:
    std::unique_ptr<BazaSql> baza_;
    PytanieOHaslo pytanie_;
};

} // namespace trasograf
