/*
 * Finds the nearest place around a trip's end, falling back to the stored coordinates as text, and
 * checks and compares edited lists of places. Describing an end runs the search first and formats
 * the position only when no radius reaches it. Nothing is kept between calls.
 */
#include "analysis/Miejsca.h"

#include "route/Konwersje.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace trasograf {

// The result points into `miejsca`, so it is valid only while that vector stays unchanged.
const Miejsce* NajblizszeMiejsce(const std::vector<Miejsce>& miejsca, float szerokosc,
                                 float dlugosc) {
    const Miejsce* najblizsze = nullptr;
    double najmniej = 0;
    for (const Miejsce& m : miejsca) {
        const double metry = Odleglosc(static_cast<float>(m.Szerokosc),
                                       static_cast<float>(m.Dlugosc), szerokosc, dlugosc) *
                             1000.0;
        // The edge of the radius counts as inside. With the strict < the earlier place in the list
        // wins when two are equally far.
        if (metry <= m.Promien && (!najblizsze || metry < najmniej)) {
            najblizsze = &m;
            najmniej = metry;
        }
    }
    return najblizsze;
}

std::string PolozenieTekst(const KoniecPrzejazdu& k) {
    return StopnieMinutySekundy(k.SzerokoscTekst.Widok()) + " " +
           StopnieMinutySekundy(k.DlugoscTekst.Widok());
}

std::string OpisKonca(const std::vector<Miejsce>& miejsca, const KoniecPrzejazdu& k) {
    if (const Miejsce* m = NajblizszeMiejsce(miejsca, k.Szerokosc, k.Dlugosc))
        return m->Nazwa;
    return PolozenieTekst(k);
}

std::string SprawdzMiejsca(const std::vector<Miejsce>& miejsca) {
    for (const Miejsce& m : miejsca) {
        if (m.Nazwa.find_first_not_of(" \t") == std::string::npos)
            return BrakNazwyMiejsca;
        if (DlugoscUtf8(m.Nazwa) > static_cast<std::size_t>(NajdluzszaNazwaMiejsca))
            return ZaDlugaNazwaMiejsca;
        if (m.Promien < 1 || m.Promien > NajwiekszyPromien)
            return BlednyPromien;
        // Negated because <= is false for NaN, so an unreadable position is reported as well.
        if (!(std::fabs(m.Szerokosc) <= 90) || !(std::fabs(m.Dlugosc) <= 180))
            return BlednePolozenieMiejsca;
    }
    return {};
}

ZmianyMiejsc RoznicaMiejsc(const std::vector<Miejsce>& przed, const std::vector<Miejsce>& po) {
    // Points into `po`; when an Id repeats there, its last entry is the one compared.
    std::map<std::int64_t, const Miejsce*> zostaja;
    ZmianyMiejsc z;
    for (const Miejsce& m : po) {
        if (m.Id == 0)
            z.Dodane.push_back(m);
        else
            zostaja[m.Id] = &m;
    }
    // Before 1, 2, 3 and after 2, 3 renamed and a new 0: 1 is deleted, 3 changed, the 0 added, and
    // 2 appears nowhere.
    for (const Miejsce& m : przed) {
        const auto it = zostaja.find(m.Id);
        if (it == zostaja.end())
            z.Usuniete.push_back(m.Id);
        else if (const Miejsce& n = *it->second; n.Nazwa != m.Nazwa || n.Promien != m.Promien ||
                                                 n.Szerokosc != m.Szerokosc ||
                                                 n.Dlugosc != m.Dlugosc)
            z.Zmienione.push_back(n);
    }
    return z;
}

} // namespace trasograf
