#pragma once
// Named places, and the ends of trips told by the nearest place that holds them.

#include "analysis/Przejazdy.h"

#include <cstdint>
#include <string>
#include <vector>

namespace trasograf {

inline constexpr int DomyslnyPromien = 150; // metres
// The longest name of a place, in characters: every editor of a name stops there, and the
// database refuses a longer one.
inline constexpr int NajdluzszaNazwaMiejsca = 100;

struct Miejsce {
    std::int64_t Id = 0; // 0 until stored
    std::string Nazwa;
    double Szerokosc = 0, Dlugosc = 0; // degrees, as a trip's ends give them
    int Promien = DomyslnyPromien;     // metres
};

// The nearest place whose radius holds the position; null when none does.
const Miejsce* NajblizszeMiejsce(const std::vector<Miejsce>& miejsca, float szerokosc,
                                 float dlugosc);

// A trip's end as the route table shows positions: 52°13'27"N 21°00'07"E.
std::string PolozenieTekst(const KoniecPrzejazdu& k);

// The name of the nearest place within its radius, else the position as text.
std::string OpisKonca(const std::vector<Miejsce>& miejsca, const KoniecPrzejazdu& k);

// The first fault of a list of places, for the user; empty when every one can be kept. A
// position that is not a number (NaN: the text typed could not be read) is a fault too.
std::string SprawdzMiejsca(const std::vector<Miejsce>& miejsca);
inline constexpr const char* BrakNazwyMiejsca = "Podaj nazwę miejsca!";
inline constexpr const char* ZaDlugaNazwaMiejsca = "Nazwa miejsca może mieć najwyżej 100 znaków!";
inline constexpr const char* BlednyPromien = "Promień miejsca musi wynosić od 1 do 100000 m!";
inline constexpr int NajwiekszyPromien = 100000;
inline constexpr const char* BlednePolozenieMiejsca =
    "Podaj położenie miejsca, np. szerokość 52°13'27\"N i długość 21°00'07\"E!";

// What an edit of the list of places changed: only these rows are written, so that a place
// another writer added or changed meanwhile stays as that writer left it.
struct ZmianyMiejsc {
    std::vector<Miejsce> Zmienione; // stored places with a new name or radius
    std::vector<Miejsce> Dodane;    // without an Id
    std::vector<std::int64_t> Usuniete;
    bool Puste() const { return Zmienione.empty() && Dodane.empty() && Usuniete.empty(); }
};
// The changes that make the list `przed` the list `po`; a place is known by its Id.
ZmianyMiejsc RoznicaMiejsc(const std::vector<Miejsce>& przed, const std::vector<Miejsce>& po);

} // namespace trasograf
