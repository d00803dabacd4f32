#pragma once
// A record's moment as one sortable number, yyyymmddhhmmss in the recorder's local time: the
// key under which the archive keeps a vehicle's record, whichever download brought it.

#include "route/TPozycja.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace trasograf {

// The one reader of a record's date and time texts, which the search, the statistics, the
// trips, the map, the download and the archive share.

// The century of a two-digit year: the route files' (RokZDwochCyfr: 90 to 99 are the
// 1900s), or the 2000s for every year, as the recorder's clock counts.
enum class StulecieRoku : unsigned char { ZDwochCyfr, Dwutysieczne };

struct DataRekordu {
    int Rok = 0, Miesiac = 0, Dzien = 0;
};
struct GodzinaRekordu {
    int Godzina = 0, Minuta = 0, Sekunda = 0;
};

// A dd/mm/yy date: each part is the two characters at its place read as a number (rounded,
// halves to even, so "1." is 1), the separators not looked at; a year of anything but two
// digits is read with the century's digits before it. Empty when the parts make no calendar
// date.
std::optional<DataRekordu> CzytajDateRekordu(std::string_view data, StulecieRoku stulecie);

// The usual hh:mm:ss of digits within a day, read in place (the separators not looked at);
// empty for anything else, which CzytajGodzineRekordu then reads.
inline std::optional<GodzinaRekordu> GodzinaZwykla(std::string_view godzina) {
    if (godzina.size() != 8)
        return std::nullopt;
    const auto c = [&godzina](std::size_t i) {
        return static_cast<unsigned>(static_cast<unsigned char>(godzina[i] - '0'));
    };
    if (c(0) > 9 || c(1) > 9 || c(3) > 9 || c(4) > 9 || c(6) > 9 || c(7) > 9)
        return std::nullopt;
    const auto g = static_cast<int>(c(0) * 10 + c(1)), m = static_cast<int>(c(3) * 10 + c(4)),
               s = static_cast<int>(c(6) * 10 + c(7));
    if (g > 23 || m > 59 || s > 59)
        return std::nullopt;
    return GodzinaRekordu{g, m, s};
}
// hh:mm:ss read as the date is; empty when it is no time of day.
std::optional<GodzinaRekordu> GodzinaInna(std::string_view godzina);
inline std::optional<GodzinaRekordu> CzytajGodzineRekordu(std::string_view godzina) {
    if (const auto g = GodzinaZwykla(godzina))
        return g;
    return GodzinaInna(godzina);
}

// Empty when the record's date or time is not a calendar moment in the usual form,
// dd/mm/yy hh:mm:ss of digits.
std::optional<std::int64_t> ChwilaRekordu(const TPozycja& p);
// Writes the moment back as the record's dd/mm/yy date and hh:mm:ss time.
void UstawChwile(TPozycja& p, std::int64_t chwila);
// yyyymmddhhmmss from its parts; empty when they are not a calendar moment.
std::optional<std::int64_t> Chwila(int rok, int miesiac, int dzien, int godzina = 0, int minuta = 0,
                                   int sekunda = 0);

} // namespace trasograf
