/*
 * Turns calendar dates and xsd:dateTime texts into whole seconds since 1970. A text is trimmed,
 * cut at fixed positions into six numbers, counted by the calendar function, then corrected by the
 * fraction and the zone that may follow. A text that does not fit the form gives an empty result.
 */
#include "analysis/formaty/PolaPlikow.h"

#include <chrono>

namespace trasograf {

namespace {

bool Bialy(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view Przytnij(std::string_view t) {
    while (!t.empty() && Bialy(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && Bialy(t.back()))
        t.remove_suffix(1);
    return t;
}

// n digits at t as a number; -1 when any is no digit.
int Cyfry(std::string_view t, std::size_t od, std::size_t n) {
    // A range reaching past the end is no number either, so it is never read.
    if (od + n > t.size())
        return -1;
    int v = 0;
    for (std::size_t i = od; i < od + n; ++i) {
        if (t[i] < '0' || t[i] > '9')
            return -1;
        v = v * 10 + (t[i] - '0');
    }
    return v;
}

} // namespace

std::optional<std::int64_t> SekundyDaty(int rok, int miesiac, int dzien, int godzina, int minuta,
                                        int sekunda) {
    using namespace std::chrono;
    if (rok < 1 || rok > 9999 || miesiac < 1 || miesiac > 12 || dzien < 1 || dzien > 31)
        return std::nullopt;
    const year_month_day d{year{rok}, month{static_cast<unsigned>(miesiac)},
                           day{static_cast<unsigned>(dzien)}};
    // ok() refuses days that the month lacks, such as 30 February; second 60 passes here for the
    // leap second below.
    if (!d.ok() || godzina < 0 || godzina > 23 || minuta < 0 || minuta > 59 || sekunda < 0 ||
        sekunda > 60)
        return std::nullopt;
    const std::int64_t dni = sys_days{d}.time_since_epoch().count();
    // A leap second counts as the last second of its minute.
    return dni * 86400 + godzina * 3600 + minuta * 60 + (sekunda == 60 ? 59 : sekunda);
}

std::optional<std::int64_t> CzasXsdNaUtc(std::string_view t) {
    t = Przytnij(t);
    // The length is tested first, as it makes the fixed positions up to the seconds valid.
    if (t.size() < 19 || t[4] != '-' || t[7] != '-' || (t[10] != 'T' && t[10] != 't') ||
        t[13] != ':' || t[16] != ':')
        return std::nullopt;
    const int rok = Cyfry(t, 0, 4), miesiac = Cyfry(t, 5, 2), dzien = Cyfry(t, 8, 2);
    const int godzina = Cyfry(t, 11, 2), minuta = Cyfry(t, 14, 2), sekunda = Cyfry(t, 17, 2);
    if (rok < 0 || miesiac < 0 || dzien < 0 || godzina < 0 || minuta < 0 || sekunda < 0)
        return std::nullopt;
    auto s = SekundyDaty(rok, miesiac, dzien, godzina, minuta, sekunda);
    if (!s)
        return std::nullopt;
    std::size_t i = 19;
    if (i < t.size() && t[i] == '.') {
        ++i;
        const std::size_t cyfry = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i;
        if (i == cyfry)
            return std::nullopt;
        // The first digit decides: .4999 stays and .5 goes up. The step is made on the total, so
        // 23:59:59.5 becomes midnight of the next day.
        if (t[cyfry] >= '5')
            ++*s; // to the nearest second: a cut one was up to a second early
    }
    if (i == t.size())
        return s; // no zone: GPX times are UTC
    if ((t[i] == 'Z' || t[i] == 'z') && i + 1 == t.size())
        return s;
    // Exactly hh:mm must follow the sign and end the text.
    if ((t[i] == '+' || t[i] == '-') && i + 6 == t.size() && t[i + 3] == ':') {
        const int h = Cyfry(t, i + 1, 2), m = Cyfry(t, i + 4, 2);
        if (h < 0 || m < 0 || h > 14 || m > 59)
            return std::nullopt;
        // The offset is how far local time runs ahead of UTC, so it is subtracted: 12:00:00+02:00
        // gives 10:00:00 UTC.
        const std::int64_t przesuniecie = (h * 3600 + m * 60) * (t[i] == '-' ? -1 : 1);
        return *s - przesuniecie;
    }
    return std::nullopt;
}

} // namespace trasograf
