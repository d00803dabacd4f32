#pragma once
// The vehicle question and the archive as fakes: a question answered by the test's own
// actions, and an archive that keeps each vehicle's moments and can be told to fail.

#include "app/BazaWPamieci.h"
#include "app/interfejsy/IArchiwumTras.h"
#include "app/interfejsy/IOknoPojazdu.h"
#include "route/ChwilaRekordu.h"
#include "route/PlikRekordow.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace trasograf::testy {

using DodajPojazdFn = std::function<std::optional<std::string>(const std::string&)>;
using AkcjaPytania =
    std::function<std::optional<WyborPojazdu>(const PytanieOPojazd&, const DodajPojazdFn&)>;

class FakeOknoPojazdu : public IOknoPojazdu {
public:
    std::vector<PytanieOPojazd> Pytania;
    std::deque<AkcjaPytania> Akcje; // the user's actions in the next questions; none: cancel

    std::optional<WyborPojazdu> WybierzPojazd(const PytanieOPojazd& p,
                                              const DodajPojazdFn& dodaj) override {
        Pytania.push_back(p);
        if (Akcje.empty())
            return std::nullopt;
        const AkcjaPytania a = Akcje.front();
        Akcje.pop_front();
        return a(p, dodaj);
    }
};

// The user picks `nr` from the list (or types it and adds it when it is not there).
inline AkcjaPytania Wybierz(std::string nr, bool zapamietaj = true) {
    return [nr, zapamietaj](const PytanieOPojazd& p,
                            const DodajPojazdFn& dodaj) -> std::optional<WyborPojazdu> {
        for (const std::string& n : p.Pojazdy)
            if (n == nr)
                return WyborPojazdu{nr, zapamietaj};
        const auto dodany = dodaj(nr);
        if (!dodany)
            return std::nullopt;
        return WyborPojazdu{*dodany, zapamietaj};
    };
}

// The vehicles of BazaWPamieci and an archive of each vehicle's moments.
class FakeBazaArchiwum : public BazaWPamieci, public IArchiwumTras {
public:
    std::map<std::int64_t, std::set<std::int64_t>> Chwile;
    std::string Blad;               // not empty: every archiving fails with it
    bool Zajeta_ = false;           // the failure is another writer holding the database
    int Archiwizacje = 0;           // calls
    std::string OstatniPlik;        // the file the last call read
    std::set<std::string> Usuniete; // numbers another desk took out of the log meanwhile
    std::string BladPojazdow;       // not empty: the vehicles cannot be read

    bool Zajeta() const override { return Zajeta_; }
    bool Pojazdy(std::vector<Pojazd>& wynik, std::string& blad) override {
        if (!BladPojazdow.empty()) {
            blad = BladPojazdow;
            return false;
        }
        BazaWPamieci::Pojazdy(wynik, blad);
        std::erase_if(wynik, [this](const Pojazd& p) { return Usuniete.count(p.NrRejestracyjny); });
        return true;
    }

    std::int64_t DodajPojazd(const std::string& nr) {
        Pojazd p;
        p.NrRejestracyjny = nr;
        std::string blad;
        ZapiszPojazd(p, blad);
        return p.Id;
    }
    std::int64_t Id(const std::string& nr) {
        std::vector<Pojazd> w;
        std::string blad;
        BazaWPamieci::Pojazdy(w, blad);
        for (const Pojazd& p : w)
            if (p.NrRejestracyjny == nr)
                return p.Id;
        return 0;
    }
    std::size_t Ilosc(const std::string& nr) { return Chwile[Id(nr)].size(); }

    bool Archiwizuj(std::int64_t pojazd, const std::string& plikTrasy, WynikArchiwizacji& wynik,
                    std::string& blad) override {
        ++Archiwizacje;
        OstatniPlik = plikTrasy;
        wynik = {};
        if (!Blad.empty()) {
            blad = Blad;
            return false;
        }
        PlikRekordow plik;
        std::int64_t ilosc = 0;
        if (plik.Otworz(plikTrasy) != IO_OK || plik.Ilosc(ilosc) != IO_OK) {
            blad = "nie można odczytać trasy";
            return false;
        }
        std::set<std::int64_t>& chwile = Chwile[pojazd];
        TPozycja r;
        for (std::int64_t i = 0; i < ilosc && plik.Czytaj(r) == IO_OK; ++i) {
            ++wynik.Rekordow;
            if (const auto c = ChwilaRekordu(r); !c)
                ++wynik.Nieczytelne;
            else if (chwile.insert(*c).second)
                ++wynik.Dodane;
        }
        return true;
    }
    bool DniArchiwum(std::int64_t, std::int64_t, std::int64_t, std::vector<DzienTrasy>&,
                     std::string&) override {
        return true;
    }
    bool TrasaZArchiwum(std::int64_t, std::int64_t, std::int64_t, const std::string&,
                        std::int64_t& rekordow, std::string&) override {
        rekordow = 0;
        return true;
    }
};

} // namespace trasograf::testy
