#pragma once
// The archive window TArchiwumFrm as the program's behaviour sees it: a vehicle, a month's
// calendar with the days the archive holds, and a span of days. Its events go to ArchiwumTras;
// message boxes go through IOkno.

#include "analysis/Kryteria.h"

#include <cstddef>
#include <string>
#include <vector>

namespace trasograf {

// A day of the month shown that holds records.
struct DzienArchiwum {
    TDataCzas Data = 0;
    std::string Wiersz;     // its line in the list: "2026-11-03  124,5 km  812 poz."
    std::string Podpowiedz; // the calendar's hint over the day
};

struct MiesiacArchiwum {
    int Rok = 0, Miesiac = 0;
    std::vector<DzienArchiwum> Dni; // in date order
    std::string Uwagi;              // the line under the list: the month's totals, or none
};

class IOknoArchiwum {
public:
    virtual ~IOknoArchiwum() = default;
    // Shows the window beside the main one without blocking it, with the vehicles' numbers and
    // the one selected; a window already open comes to the front. Its closing reaches
    // ArchiwumTras::OknoZamkniete.
    virtual void Pokaz(const std::vector<std::string>& pojazdy, std::size_t wybrany) = 0;
    virtual void Zamknij() = 0;
    // The archive cannot be read: the reason instead of the calendar, the controls off.
    virtual void Niedostepne(const std::string& powod) = 0;
    // The month the calendar shows, its days marked and listed.
    virtual void PokazMiesiac(const MiesiacArchiwum& miesiac) = 0;
    // The span's date fields, inclusive days.
    virtual void UstawOkres(TDataCzas od, TDataCzas doDnia) = 0;
};

} // namespace trasograf
