/*
 * Unpacks a day's block of fixed-size records and merges new ones into it, rebuilding the block
 * from two runs ordered by moment.
 */
#include "analysis/BlokDnia.h"

#include "route/ChwilaRekordu.h"

#include <algorithm>
#include <cstring>

namespace trasograf {

std::vector<RekordWChwili> RekordyBloku(const std::string& blok) {
    // Whole records only: at 45 bytes each, a 100-byte block gives two and its last 10 bytes are
    // ignored.
    std::vector<RekordWChwili> wynik(blok.size() / RozmiarPozycji);
    for (std::size_t i = 0; i < wynik.size(); ++i) {
        std::memcpy(&wynik[i].Rekord, blok.data() + i * RozmiarPozycji, RozmiarPozycji);
        // Only records with a moment are ever added, so each one reads back.
        wynik[i].Chwila = ChwilaRekordu(wynik[i].Rekord).value_or(0);
    }
    return wynik;
}

std::int64_t DolaczDoBloku(std::string& blok, std::vector<RekordWChwili> nowe) {
    const auto wczesniej = [](const RekordWChwili& a, const RekordWChwili& b) {
        return a.Chwila < b.Chwila;
    };
    // Stable, so that of equal moments the first given stays first, the one std::unique keeps.
    std::stable_sort(nowe.begin(), nowe.end(), wczesniej);
    nowe.erase(std::unique(nowe.begin(), nowe.end(),
                           [](const RekordWChwili& a, const RekordWChwili& b) {
                               return a.Chwila == b.Chwila;
                           }),
               nowe.end());
    // Not sorted here: the merge relies on the block being in time order already.
    const std::vector<RekordWChwili> byly = RekordyBloku(blok);
    std::string wynik;
    wynik.reserve(blok.size() + nowe.size() * RozmiarPozycji);
    const auto dopisz = [&wynik](const RekordWChwili& r) {
        wynik.append(reinterpret_cast<const char*>(&r.Rekord), RozmiarPozycji);
    };
    std::int64_t dodane = 0;
    auto b = byly.begin();
    for (const RekordWChwili& n : nowe) {
        // Block 10, 30 with new 20, 30: writes 10, 20, skips the new 30, and the last loop writes
        // the old one; returns 1.
        for (; b != byly.end() && b->Chwila < n.Chwila; ++b)
            dopisz(*b);
        if (b != byly.end() && b->Chwila == n.Chwila)
            continue; // the same moment downloaded again: the archive keeps what it had
        dopisz(n);
        ++dodane;
    }
    for (; b != byly.end(); ++b)
        dopisz(*b);
    // Replaced only now, so an exception while merging leaves the block as it was.
    blok = std::move(wynik);
    return dodane;
}

} // namespace trasograf
