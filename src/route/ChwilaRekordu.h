#pragma once
// A record's moment as one sortable number, yyyymmddhhmmss in the recorder's local time: the
// key under which the archive keeps a vehicle's record, whichever download brought it.

#include "route/DataCzas.h"
#include "route/TPozycja.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace trasograf {

// The one reader of a record's date and time texts, which the search, the statistics, the
// trips, the map (but for its fast path), the download and the archive share.

// The century of a two-digit year: the route files' (RokZDwochCyfr: 90 to 99 are the
// 1900s), or the 2000s for every year, as the recorder's clock counts.
enum class StulecieRoku : unsigned char { ZDwochCyfr, Dwutysieczne };

struct DataRekordu {
    int Rok = 0, Miesiac = 0, Dzien = 0;
    double Dni = 0; // KodujDate: days since 30 December 1899
};

// A dd/mm/yy date: each part is the two characters at its place read as a number (rounded,
// halves to even, so "1." is 1), the separators not looked at; a year of anything but two
// digits is read with the century's digits before it. Empty when the parts make no calendar
// date. The usual form, two digits each, is read in place; DataInna reads the rest.
std::optional<DataRekordu> DataInna(std::string_view data, StulecieRoku stulecie);
inline std::optional<DataRekordu> CzytajDateRekordu(std::string_view data, StulecieRoku stulecie) {
    const char* t = data.data();
    const auto cyfra = [](char c) { return c >= '0' && c <= '9'; };
    if (data.size() != 8 ||
        !(cyfra(t[0]) && cyfra(t[1]) && cyfra(t[3]) && cyfra(t[4]) && cyfra(t[6]) && cyfra(t[7])))
        return DataInna(data, stulecie);
    const int d = (t[0] - '0') * 10 + (t[1] - '0'), m = (t[3] - '0') * 10 + (t[4] - '0'),
              rr = (t[6] - '0') * 10 + (t[7] - '0');
    const int rok = stulecie == StulecieRoku::ZDwochCyfr ? RokZDwochCyfr(rr) : 2000 + rr;
    const auto dni = KodujDate(rok, m, d);
    if (!dni)
        return std::nullopt;
    return DataRekordu{rok, m, d, *dni};
}

// The seconds since midnight of the usual hh:mm:ss of digits within a day, read in place
// (the separators not looked at); -1 for anything else, which CzytajGodzineRekordu then reads.
// A number, not an optional: the search and the map read it for every record.
inline int GodzinaZwykla(std::string_view godzina) {
    if (godzina.size() != 8)
        return -1;
    const char* t = godzina.data();
    const auto cyfra = [](char c) { return c >= '0' && c <= '9'; };
    if (!(cyfra(t[0]) && cyfra(t[1]) && cyfra(t[3]) && cyfra(t[4]) && cyfra(t[6]) && cyfra(t[7])))
        return -1;
    const int g = (t[0] - '0') * 10 + (t[1] - '0'), m = (t[3] - '0') * 10 + (t[4] - '0'),
              s = (t[6] - '0') * 10 + (t[7] - '0');
    if (g > 23 || m > 59 || s > 59)
        return -1;
    return g * 3600 + m * 60 + s;
}
// hh:mm:ss read as the date is, its seconds since midnight; -1 when it is no time of day.
int GodzinaInna(std::string_view godzina);
inline int CzytajGodzineRekordu(std::string_view godzina) {
    const int s = GodzinaZwykla(godzina);
    return s >= 0 ? s : GodzinaInna(godzina);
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
