/*
 * Keeps vehicles, places and annotations in containers that last as long as the object. Reads hand
 * out copies, and writes change the containers at once. A record with Id 0 is new: it gets its Id
 * from one counter shared by vehicles and places, and the caller sees it through the reference.
 */
#include "app/BazaWPamieci.h"

#include <algorithm>

namespace trasograf {

bool BazaWPamieci::Pojazdy(std::vector<Pojazd>& wynik, std::string&) {
    wynik = pojazdy_;
    std::sort(wynik.begin(), wynik.end(), [](const Pojazd& a, const Pojazd& b) {
        return a.NrRejestracyjny < b.NrRejestracyjny;
    });
    return true;
}

bool BazaWPamieci::ZapiszPojazd(Pojazd& pojazd, std::string& blad) {
    const auto ten = [&pojazd](const Pojazd& p) { return p.Id == pojazd.Id; };
    const auto takiSamNumer = [&pojazd](const Pojazd& p) {
        return p.Id != pojazd.Id && p.NrRejestracyjny == pojazd.NrRejestracyjny;
    };
    // Tested before an Id is given, so a refused vehicle keeps Id 0. The record's own Id is left
    // out, so saving it again under the same number passes.
    if (std::any_of(pojazdy_.begin(), pojazdy_.end(), takiSamNumer)) {
        blad = "Pojazd " + pojazd.NrRejestracyjny + " już istnieje.";
        return false;
    }
    if (pojazd.Id == 0) {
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

bool BazaWPamieci::ZapiszMiejsce(Miejsce& miejsce, std::string&) {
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

bool BazaWPamieci::ZapiszMiejsca(std::vector<Miejsce>& miejsca, std::string&) {
    for (Miejsce& m : miejsca)
        if (m.Id == 0)
            m.Id = ++ostatnieId_;
    // Replaces the whole list, so a place absent from the argument is gone.
    miejsca_ = miejsca;
    return true;
}

bool BazaWPamieci::Adnotacje(std::int64_t pojazd, const std::string& od,
                             const std::string& doKlucza, std::map<std::string, Adnotacja>& wynik,
                             std::string&) {
    wynik.clear();
    for (const auto& [klucz, a] : adnotacje_)
        if (klucz.first == pojazd && klucz.second >= od && klucz.second <= doKlucza)
            wynik[klucz.second] = a;
    return true;
}

bool BazaWPamieci::ZapiszAdnotacje(std::int64_t pojazd, const std::string& klucz,
                                   const Adnotacja& adnotacja, std::string&) {
    adnotacje_[{pojazd, klucz}] = adnotacja;
    return true;
}

} // namespace trasograf
