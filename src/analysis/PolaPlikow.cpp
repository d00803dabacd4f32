/*
 * Turns text fields into numbers and UTC seconds without consulting the locale. Both text parsers
 * trim blanks first and return an empty optional when the text does not fit. A date-time text is
 * cut at fixed positions, its parts go through the calendar check, and the zone offset is applied
 * last to the resulting seconds.
 */
#include "analysis/PolaPlikow.h"

#include <charconv>
#include <chrono>

namespace trasograf {

namespace {

bool Bialy(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Shortens the view only, so the result still refers to the caller's characters; a text of blanks
// alone becomes empty.
std::string_view Przytnij(std::string_view t) {
    while (!t.empty() && Bialy(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && Bialy(t.back()))
        t.remove_suffix(1);
    return t;
}

// n digits at t as a number; -1 when any is no digit.
int Cyfry(std::string_view t, std::size_t od, std::size_t n) {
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

std::optional<double> LiczbaZKropka(std::string_view t) {
    t = Przytnij(t);
    // The usual form, such as 52.224278: the digits as one integer over a power of ten, both
    // exact in a double, give the correctly rounded value at a fraction of from_chars' cost.
    static constexpr double Potegi[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    // At most 16 characters, so the digits cannot overflow the 64-bit integer. A leading + is not
    // handled here and takes the slower path.
    if (!t.empty() && t.size() <= 16) {
        const bool minus = t.front() == '-';
        std::size_t i = minus ? 1 : 0, kropka = 0, cyfr = 0;
        std::int64_t m = 0;
        bool zwykla = i < t.size();
        for (; i < t.size() && zwykla; ++i) {
            if (t[i] >= '0' && t[i] <= '9') {
                m = m * 10 + (t[i] - '0');
                ++cyfr;
            } else if (t[i] == '.' && kropka == 0) {
                // Holds the index just after the point, leaving 0 free to mean that no point was
                // seen; a second point ends the usual form.
                kropka = i + 1;
            } else {
                zwykla = false;
            }
        }
        const std::size_t ulamek = kropka == 0 ? 0 : t.size() - kropka;
        // Fifteen digits stay below 2^53, so the integer is exact. For 52.224278, m is 52224278
        // and ulamek is 9 - 3 = 6, giving 52224278 / 1e6.
        if (zwykla && cyfr > 0 && cyfr <= 15 && ulamek <= 8) {
            const double v = static_cast<double>(m) / Potegi[ulamek];
            return minus ? -v : v;
        }
    }
    // from_chars does not accept a leading plus sign.
    if (!t.empty() && t.front() == '+')
        t.remove_prefix(1);
    if (t.empty() ||
        !(t.front() == '-' || t.front() == '.' || (t.front() >= '0' && t.front() <= '9')))
        return std::nullopt; // from_chars would take "inf" and "nan" too
    double v = 0;
    const auto [koniec, blad] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be consumed, so "12km" is refused, as is a value out of a double's
    // range.
    if (blad != std::errc() || koniec != t.data() + t.size())
        return std::nullopt;
    return v;
}

std::optional<std::int64_t> SekundyDaty(int rok, int miesiac, int dzien, int godzina, int minuta,
                                        int sekunda) {
    using namespace std::chrono;
    // Checked before the chrono types are built, as they hold only a small range of values; d.ok()
    // then rejects days such as 30 February.
    if (rok < 1 || rok > 9999 || miesiac < 1 || miesiac > 12 || dzien < 1 || dzien > 31)
        return std::nullopt;
    const year_month_day d{year{rok}, month{static_cast<unsigned>(miesiac)},
                           day{static_cast<unsigned>(dzien)}};
    if (!d.ok() || godzina < 0 || godzina > 23 || minuta < 0 || minuta > 59 || sekunda < 0 ||
        sekunda > 60)
        return std::nullopt;
    const std::int64_t dni = sys_days{d}.time_since_epoch().count();
    // A leap second counts as the last second of its minute.
    return dni * 86400 + godzina * 3600 + minuta * 60 + (sekunda == 60 ? 59 : sekunda);
}

std::optional<std::int64_t> CzasXsdNaUtc(std::string_view t) {
    t = Przytnij(t);
    // The length test comes first because the fixed positions after it are indexed directly.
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
    // The fraction is skipped, not rounded: 12:00:00.9 stays 12:00:00. A point without digits is
    // refused.
    if (i < t.size() && t[i] == '.') {
        ++i;
        const std::size_t cyfry = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i;
        if (i == cyfry)
            return std::nullopt;
    }
    if (i == t.size())
        return s; // no zone: GPX times are UTC
    if ((t[i] == 'Z' || t[i] == 'z') && i + 1 == t.size())
        return s;
    // The exact length keeps t[i + 3] inside the text and leaves nothing after the zone.
    if ((t[i] == '+' || t[i] == '-') && i + 6 == t.size() && t[i + 3] == ':') {
        const int h = Cyfry(t, i + 1, 2), m = Cyfry(t, i + 4, 2);
        if (h < 0 || m < 0 || h > 14 || m > 59)
            return std::nullopt;
        // Local time is ahead of UTC for a plus zone, so the offset is subtracted: 12:00:00+02:00
        // gives 7200 seconds less, 10:00:00 UTC.
        const std::int64_t przesuniecie = (h * 3600 + m * 60) * (t[i] == '-' ? -1 : 1);
        return *s - przesuniecie;
    }
    return std::nullopt;
}

} // namespace trasograf
