/*
 * Lets archive behaviour be tested without a GUI or a database. Archiwizuj merges a route file
 * into the records of one vehicle; DniArchiwum and TrasaZArchiwum read that same map, the first
 * grouping records into days, the second writing a span of them to a file. Both queries log their
 * arguments before they can fail on demand, and the window keeps what it was told for the test to
 * inspect.
 */
#pragma once
// A recording fake of the archive window and an archive held in memory, whose days are
// counted by the rule the database counts them by.

#include "analysis/Rekordy.h"
#include "app/interfejsy/IArchiwumTras.h"
#include "app/interfejsy/IOknoArchiwum.h"
#include "route/ChwilaRekordu.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace trasograf::testy {

class FakeOknoArchiwum : public IOknoArchiwum {
public:
    std::vector<std::string> Pojazdy;
    std::size_t Wybrany = 0;
    int Pokazania = 0;
    bool Otwarte = false;
    std::string Powod;
    std::vector<MiesiacArchiwum> Miesiace; // as shown, in order
    TDataCzas Od = 0, Do = 0;

    void Pokaz(const std::vector<std::string>& p, std::size_t w) override {
        ++Pokazania;
        // A repeated Pokaz on an open window is counted but leaves the list, the choice and Powod
        // as they were; after Zamknij the next one takes the new values.
        if (!Otwarte) {
            Pojazdy = p;
            Wybrany = w;
            Powod.clear();
        }
        Otwarte = true;
    }
    void Zamknij() override { Otwarte = false; }
    void Niedostepne(const std::string& p) override { Powod = p; }
    void PokazMiesiac(const MiesiacArchiwum& m) override { Miesiace.push_back(m); }
    void UstawOkres(TDataCzas od, TDataCzas doDnia) override {
        Od = od;
        Do = doDnia;
    }
};

class FakeArchiwum : public IArchiwumTras {
public:
    std::map<std::int64_t, std::vector<TPozycja>> Rekordy; // by vehicle, in time order
    struct Zapytanie {
        std::int64_t Pojazd, Od, Do;
    };
    std::vector<Zapytanie> ZapytaniaDni, ZapytaniaTras;
    std::string BladDni, BladTrasy; // the next calls fail with it while set

    // The route's records whose moment the vehicle has not yet, in time order with the rest.
    bool Archiwizuj(std::int64_t pojazd, const std::string& plik, WynikArchiwizacji& w,
                    std::string&) override {
        w = {};
        std::vector<TPozycja>& r = Rekordy[pojazd];
        for (const TPozycja& p : CzytajRekordy(plik)) {
            ++w.Rekordow;
            const auto c = ChwilaRekordu(p);
            // r grows inside the loop, so a moment repeated within the file is skipped too: three
            // new records of which two share a moment give Rekordow 3 and Dodane 2.
            if (!c || std::any_of(r.begin(), r.end(),
                                  [&](const TPozycja& q) { return ChwilaRekordu(q) == c; }))
                continue;
            r.push_back(p);
            ++w.Dodane;
        }
        // Appended records may be older than those already held, and both queries pass records on
        // in stored order.
        std::stable_sort(r.begin(), r.end(), [](const TPozycja& a, const TPozycja& b) {
            return ChwilaRekordu(a) < ChwilaRekordu(b);
        });
        return true;
    }
    bool DniArchiwum(std::int64_t pojazd, std::int64_t od, std::int64_t doDnia,
                     std::vector<DzienTrasy>& wynik, std::string& blad) override {
        ZapytaniaDni.push_back({pojazd, od, doDnia});
        if (!BladDni.empty()) {
            blad = BladDni;
            return false;
        }
        DniTrasy dni;
        // Dividing by 1000000 drops the last six digits, so 20230315120000 is compared as
        // 20230315; both end days count.
        for (const TPozycja& p : Rekordy[pojazd])
            if (const auto c = ChwilaRekordu(p); c && *c / 1000000 >= od && *c / 1000000 <= doDnia)
                dni.Dodaj(*c, p);
        wynik = dni.Dni();
        return true;
    }
    bool TrasaZArchiwum(std::int64_t pojazd, std::int64_t od, std::int64_t doChwili,
                        const std::string& plik, std::int64_t& rekordow,
                        std::string& blad) override {
        ZapytaniaTras.push_back({pojazd, od, doChwili});
        if (!BladTrasy.empty()) {
            blad = BladTrasy;
            return false;
        }
        std::vector<TPozycja> w;
        // The bounds here are whole moments, compared undivided and inclusive; when none match,
        // the call still succeeds, with rekordow 0.
        for (const TPozycja& p : Rekordy[pojazd])
            if (const auto c = ChwilaRekordu(p); c && *c >= od && *c <= doChwili)
                w.push_back(p);
        ZapiszRekordy(plik, w);
        rekordow = static_cast<std::int64_t>(w.size());
        return true;
    }
};

} // namespace trasograf::testy
