#pragma once
// The search criteria of one filter pass.

#include <cstdint>

namespace trasograf {

// Date-time values count days since 30 December 1899; the fraction is the time of day.
using TDataCzas = double;

struct TKryteria {
    TDataCzas OdDnia = 0;        // lower bound of the date span, inclusive
    TDataCzas DoDnia = 0;        // upper bound of the date span, inclusive
    double OdGodz = 0;           // lower bound of the daily hours, fraction of a day
    double DoGodz = 0;           // upper bound; OdGodz > DoGodz spans midnight
    std::uint16_t OdV = 0;       // km/h, inclusive
    std::uint16_t DoV = 0;       // km/h, inclusive
    bool PowerOnFiltr = false;   // recording-moments mode
    bool DataBezGodziny = false; // the date test ignores the record's time of day
};

// Criteria that pass every record of 200 km/h or less.
TKryteria KryteriaWszystko();

} // namespace trasograf
