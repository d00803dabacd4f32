/*
 * Implements the database interface on plain vectors and a map, whose contents last as long as the
 * object. Vehicles and places draw their ids from one counter, and a record arriving with id 0 is
 * a new one. Each write checks the text lengths before it touches the stored data, so a refused
 * record changes nothing.
 */
#include "app/BazaWPamieci.h"

#include "app/obliczenia/DlugosciTekstow.h"

#include <algorithm>

namespace trasograf {

bool BazaWPamieci::Pojazdy(std::vector<Pojazd>& wynik, std::string&) {
    wynik = pojazdy_;
    // Vehicles are stored in order of adding, so the copy is sorted by registration number for the
    // caller.
    std::sort(wynik.begin(), wynik.end(), [](const Pojazd& a, const Pojazd& b) {
        return a.NrRejestracyjny < b.NrRejestracyjny;
    });
    return true;
}

bool BazaWPamieci::ZapiszPojazd(Pojazd& pojazd, std::string& blad) {
    // `blad` takes the check's answer, and an empty text means the record fits.
    if (blad = ZaDlugiTekst(pojazd); !blad.empty())
        return false;
    const auto ten = [&pojazd](const Pojazd& p) { return p.Id == pojazd.Id; };
    const auto takiSamNumer = [&pojazd](const Pojazd& p) {
        // The record itself is left out of the comparison, or saving a vehicle under its unchanged
        // number would be refused.
        return p.Id != pojazd.Id && p.NrRejestracyjny == pojazd.NrRejestracyjny;
    };
    if (std::any_of(pojazdy_.begin(), pojazdy_.end(), takiSamNumer)) {
        blad = "Pojazd " + pojazd.NrRejestracyjny + " już istnieje.";
        return false;
    }
    if (pojazd.Id == 0) {
        // The new id is written into the caller's object too, so that saving it again updates this
        // vehicle instead of adding another.
        pojazd.Id = ++ostatnieId_;
        pojazdy_.push_back(pojazd);
    } else if (auto it = std::find_if(pojazdy_.begin(), pojazdy_.end(), ten);
               it != pojazdy_.end()) {
        *it = pojazd;
    }
    return true;
}

bool BazaWPamieci::Miejsca(std::vector<Miejsce>& wynik, std::string&) {
    wynik = miejsca_;
    return true;
}

bool BazaWPamieci::ZapiszMiejsce(Miejsce& miejsce, std::string& blad) {
    if (blad = ZaDlugiTekst(miejsce); !blad.empty())
        return false;
    if (miejsce.Id == 0) {
        miejsce.Id = ++ostatnieId_;
        miejsca_.push_back(miejsce);
        return true;
    }
    for (Miejsce& m : miejsca_)
        if (m.Id == miejsce.Id)
            m = miejsce;
    return true;
}

bool BazaWPamieci::ZmienMiejsca(const ZmianyMiejsc& zmiany, std::string& blad) {
    // Both lists are checked before the first change, so that one text too long leaves all the
    // places as they were.
    for (const auto* lista : {&zmiany.Zmienione, &zmiany.Dodane})
        for (const Miejsce& m : *lista)
            if (blad = ZaDlugiTekst(m); !blad.empty())
                return false;
    for (const std::int64_t id : zmiany.Usuniete)
        miejsca_.erase(std::remove_if(miejsca_.begin(), miejsca_.end(),
                                      [id](const Miejsce& m) { return m.Id == id; }),
                       miejsca_.end());
    for (const Miejsce& z : zmiany.Zmienione)
        for (Miejsce& m : miejsca_)
            if (m.Id == z.Id)
                m = z;
    // Taken by value: the new id goes to the stored copy, while the caller's list stays const.
    for (Miejsce m : zmiany.Dodane) {
        m.Id = ++ostatnieId_;
        miejsca_.push_back(m);
    }
    return true;
}

bool BazaWPamieci::Adnotacje(std::int64_t pojazd, const std::string& od,
                             const std::string& doKlucza, std::map<std::string, Adnotacja>& wynik,
                             std::string&) {
    wynik.clear();
    // Both ends of the range belong to it, and the keys compare as text, character by character.
    for (const auto& [klucz, a] : adnotacje_)
        if (klucz.first == pojazd && klucz.second >= od && klucz.second <= doKlucza)
            wynik[klucz.second] = a;
    return true;
}

bool BazaWPamieci::ZapiszAdnotacje(std::int64_t pojazd, const std::string& klucz,
                                   const Adnotacja& adnotacja, std::string& blad) {
    if (blad = ZaDlugiTekst(adnotacja); !blad.empty())
        return false;
    // An annotation already kept under this vehicle and key is replaced.
    adnotacje_[{pojazd, klucz}] = adnotacja;
    return true;
}

} // namespace trasograf
