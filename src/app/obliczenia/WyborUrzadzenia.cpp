/*
 * Builds the entries of a device list: the default one, the present devices, then mapped paths not
 * yet listed. PozycjaSciezki serves both as the lookup by path and as the duplicate test while the
 * list grows. That test relies on the default entry standing first, since 0 also means not found.
 */
#include "app/obliczenia/WyborUrzadzenia.h"

#include <algorithm>

namespace trasograf {

std::string TekstUrzadzenia(const UrzadzenieSzeregowe& u) {
    std::string szczegoly;
    // Empty parts are skipped, so no stray commas appear.
    const auto dodaj = [&szczegoly](const std::string& t) {
        if (!t.empty())
            szczegoly += (szczegoly.empty() ? "" : ", ") + t;
    };
    dodaj(u.Opis);
    dodaj(u.Producent);
    if (!u.NumerSeryjny.empty())
        dodaj("nr " + u.NumerSeryjny);
    const std::string nazwa = u.Nazwa.empty() ? u.Sciezka : u.Nazwa;
    return szczegoly.empty() ? nazwa : nazwa + ": " + szczegoly;
}

std::vector<PozycjaUrzadzenia>
PozycjeUrzadzen(const std::vector<UrzadzenieSzeregowe>& obecne,
                const std::array<std::string, 4>& mapowania,
                const std::function<bool(const std::string&)>& istnieje) {
    std::vector<PozycjaUrzadzenia> p;
    p.push_back({DomyslneUrzadzenie, {}, true});
    // An empty path would look like the default entry, so such a device is left out; a repeated
    // path is entered once.
    for (const UrzadzenieSzeregowe& u : obecne)
        if (!u.Sciezka.empty() && PozycjaSciezki(p, u.Sciezka) == 0)
            p.push_back({TekstUrzadzenia(u), u.Sciezka, true});
    for (const std::string& m : mapowania)
        if (!m.empty() && PozycjaSciezki(p, m) == 0) {
            const bool jest = istnieje(m);
            p.push_back({jest ? m : m + " (niepodłączone)", m, jest});
        }
    return p;
}

int PozycjaSciezki(const std::vector<PozycjaUrzadzenia>& pozycje, const std::string& sciezka) {
    if (sciezka.empty())
        return 0;
    const auto it = std::find_if(pozycje.begin(), pozycje.end(),
                                 [&](const PozycjaUrzadzenia& p) { return p.Sciezka == sciezka; });
    return it == pozycje.end() ? 0 : static_cast<int>(it - pozycje.begin());
}

} // namespace trasograf
