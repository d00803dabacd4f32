/*
 * Reads numbers in two stages: a hand-written scan checks a text's grammar, then its value is
 * computed. The decimal readers end in Wartosc, which uses from_chars; the integer readers add up
 * their digits themselves. LiczbaXml tries a quick integer division before it falls back on the
 * general reader, and LiczbaStopni splits an angle into parts and joins their values under one
 * sign. The functions share no state, so they can be called in any order. A refused text comes
 * back as an empty optional, except in LiczbaLagodnie, which returns what it has read so far.
 */
#include "route/Liczby.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace trasograf {

namespace {
bool Cyfra(char c) {
    return c >= '0' && c <= '9';
}

// Returns the index of the first non-digit from i on, not a count; a result equal to i means there
// were no digits.
std::size_t Cyfry(std::string_view s, std::size_t i) {
    while (i < s.size() && Cyfra(s[i]))
        ++i;
    return i;
}

std::size_t BezOdstepowNaPoczatku(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    return i;
}

// Reads a text whose grammar was checked: from_chars is correctly rounded and ignores the
// locale; it takes no leading '+'.
std::optional<double> Wartosc(std::string_view liczba) {
    if (!liczba.empty() && liczba.front() == '+')
        liczba.remove_prefix(1);
    double v = 0;
    const auto [koniec, blad] = std::from_chars(liczba.data(), liczba.data() + liczba.size(), v);
    // A value too large for a double, such as "1e999", is reported through blad, so it comes back
    // empty rather than as infinity.
    if (blad != std::errc() || koniec != liczba.data() + liczba.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Sign, mantissa and exponent from position i; `pelna` asks for digits on both sides of ".".
std::optional<double> Dziesietna(std::string_view t, bool pelna) {
    const std::size_t poczatek = BezOdstepowNaPoczatku(t);
    std::size_t i = poczatek;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    const std::size_t calkowite = Cyfry(t, i);
    std::size_t j = calkowite;
    // Remembers whether the mantissa has a digit yet, so that "." or a bare sign is refused below.
    bool sa = calkowite > i;
    if (j < t.size() && t[j] == '.') {
        const std::size_t ulamek = Cyfry(t, j + 1);
        // In ".8" no digit precedes the point, and in "3." the scan stops right after it.
        if (pelna && (!sa || ulamek == j + 1))
            return std::nullopt;
        sa = sa || ulamek > j + 1;
        j = ulamek;
    }
    if (!sa)
        return std::nullopt;
    if (j < t.size() && (t[j] == 'e' || t[j] == 'E')) {
        std::size_t k = j + 1;
        if (k < t.size() && (t[k] == '+' || t[k] == '-'))
            ++k;
        const std::size_t m = Cyfry(t, k);
        // An exponent needs digits of its own: "1e" and "1e+" are refused.
        if (m == k)
            return std::nullopt;
        j = m;
    }
    if (j != t.size())
        return std::nullopt;
    // The blanks are cut off here because from_chars does not skip them.
    return Wartosc(t.substr(poczatek));
}
} // namespace

std::int64_t LiczbaLagodnie(std::string_view tekst) {
    std::int64_t wynik = 0;
    for (std::size_t i = BezOdstepowNaPoczatku(tekst); i < tekst.size() && Cyfra(tekst[i]); ++i) {
        // Below this limit another digit cannot overflow. Longer numbers are cut, not refused:
        // twenty nines give the first eighteen.
        if (wynik > (INT64_MAX - 9) / 10)
            break;
        wynik = wynik * 10 + (tekst[i] - '0');
    }
    return wynik;
}

std::optional<std::int64_t> LiczbaScisle(std::string_view tekst) {
    std::size_t i = BezOdstepowNaPoczatku(tekst);
    bool ujemna = false;
    if (i < tekst.size() && (tekst[i] == '+' || tekst[i] == '-'))
        ujemna = tekst[i++] == '-';
    // Catches an empty text, blanks alone and a sign with nothing after it.
    if (i == tekst.size())
        return std::nullopt;
    std::int64_t wynik = 0;
    for (; i < tekst.size(); ++i) {
        // The limit of LiczbaLagodnie, but here passing it refuses the text. The magnitude
        // therefore stays at or below 9223372036854775799, and the negation at the end cannot
        // overflow.
        if (!Cyfra(tekst[i]) || wynik > (INT64_MAX - 9) / 10)
            return std::nullopt;
        wynik = wynik * 10 + (tekst[i] - '0');
    }
    return ujemna ? -wynik : wynik;
}

std::optional<int> LiczbaScisleInt(std::string_view tekst) {
    const auto v = LiczbaScisle(tekst);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<double> LiczbaDziesietna(std::string_view tekst) {
    return Dziesietna(tekst, false);
}

std::optional<double> LiczbaDziesietnaPelna(std::string_view tekst) {
    return Dziesietna(tekst, true);
}

std::optional<float> LiczbaDziesietnaPelnaPojedyncza(std::string_view tekst) {
    const auto v = LiczbaDziesietnaPelna(tekst);
    // Compared as a double before the cast, because converting a value outside float's range is
    // undefined.
    if (!v || std::fabs(*v) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(*v);
}

std::optional<double> LiczbaBezWykladnika(std::string_view tekst) {
    const auto odstep = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t od = 0, doo = tekst.size();
    while (od < doo && odstep(tekst[od]))
        ++od;
    while (doo > od && odstep(tekst[doo - 1]))
        --doo;
    const std::string_view t = tekst.substr(od, doo - od);
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    // Digits are counted on both sides of the point together, so ".5" and "5." pass while "." and
    // "-" do not.
    std::size_t cyfry = 0;
    bool kropka = false;
    for (; i < t.size(); ++i) {
        if (Cyfra(t[i]))
            ++cyfry;
        else if (t[i] == '.' && !kropka)
            kropka = true;
        else
            return std::nullopt;
    }
    if (cyfry == 0)
        return std::nullopt;
    return Wartosc(t);
}

std::optional<double> LiczbaXml(std::string_view t) {
    const auto bialy = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!t.empty() && bialy(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && bialy(t.back()))
        t.remove_suffix(1);
    // The usual form, such as 52.224278, read at once: the digits as one integer over a power of
    // ten, both exact in a double, give the correctly rounded value; an import reads millions.
    static constexpr double Potegi[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    // At most 16 characters keep m far from overflowing. kropka holds the index after the point,
    // so 0 can mean that none was seen, even for ".5".
    if (!t.empty() && t.size() <= 16) {
        const bool minus = t.front() == '-';
        std::size_t i = minus ? 1 : 0, kropka = 0, cyfr = 0;
        std::int64_t m = 0;
        bool zwykla = i < t.size();
        for (; i < t.size() && zwykla; ++i) {
            if (Cyfra(t[i])) {
                m = m * 10 + (t[i] - '0');
                ++cyfr;
            } else if (t[i] == '.' && kropka == 0) {
                kropka = i + 1;
            } else {
                zwykla = false;
            }
        }
        const std::size_t ulamek = kropka == 0 ? 0 : t.size() - kropka;
        // Fifteen digits stay below 2^53 and so are exact; eight decimals are the last index of
        // Potegi. "52.224278" gives m = 52224278 and ulamek = 6. Other texts, "+5" and "1e3" among
        // them, go to the general reader.
        if (zwykla && cyfr > 0 && cyfr <= 15 && ulamek <= 8) {
            const double v = static_cast<double>(m) / Potegi[ulamek];
            return minus ? -v : v;
        }
    }
    return LiczbaDziesietna(t);
}

std::optional<std::uint32_t> LiczbaPieciuCyfr(std::string_view tekst) {
    // Five digits reach at most 99999, so the sum below needs no overflow check.
    if (tekst.empty() || tekst.size() > 5)
        return std::nullopt;
    std::uint32_t wartosc = 0;
    for (const char c : tekst) {
        if (!Cyfra(c))
            return std::nullopt;
        wartosc = wartosc * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return wartosc;
}

namespace {
std::string_view BezOdstepowWokol(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.remove_suffix(1);
    return t;
}

// One part of a position in degrees, minutes and seconds: digits, a "." among them allowed
// only where `ulamek`.
std::optional<double> CzescStopni(std::string_view t, bool ulamek) {
    t = BezOdstepowWokol(t);
    // LiczbaBezWykladnika would accept a sign or a leading point; demanding a digit first refuses
    // both inside an angle.
    if (t.empty() || !Cyfra(t.front()))
        return std::nullopt;
    if (!ulamek && t.find('.') != std::string_view::npos)
        return std::nullopt;
    return LiczbaBezWykladnika(t);
}
} // namespace

std::optional<double> LiczbaStopni(std::string_view tekst, bool szerokosc) {
    std::string_view t = BezOdstepowWokol(tekst);
    double znak = 1;
    bool litera = false;
    if (!t.empty()) {
        // Clearing this bit turns 'n' into 'N'; the result is only compared, never kept.
        const char l = static_cast<char>(t.back() & ~0x20); // upper case
        // A letter of the other axis is not removed, so it makes the parsing below fail.
        if (l == (szerokosc ? 'N' : 'E') || l == (szerokosc ? 'S' : 'W')) {
            litera = true;
            znak = l == 'S' || l == 'W' ? -1 : 1;
            t = BezOdstepowWokol(t.substr(0, t.size() - 1));
        }
    }
    double stopnie = 0;
    constexpr std::string_view Stopien = "\xC2\xB0"; // "°" in UTF-8
    if (const std::size_t s = t.find(Stopien); s == std::string_view::npos) {
        // With a letter a sign is refused: "21.5W" is -21.5, but "-21.5W" is empty.
        const auto v = litera ? CzescStopni(t, true) : LiczbaBezWykladnika(t);
        if (!v)
            return std::nullopt;
        stopnie = *v;
    } else {
        std::string_view reszta = BezOdstepowWokol(t.substr(s + Stopien.size()));
        const std::size_t m = reszta.find('\'');
        const std::string_view minuty = m == std::string_view::npos ? "" : reszta.substr(0, m);
        const std::string_view sekundy =
            m == std::string_view::npos ? "" : BezOdstepowWokol(reszta.substr(m + 1));
        if (m == std::string_view::npos && !reszta.empty())
            return std::nullopt; // minutes without their mark
        if (!sekundy.empty() && sekundy.back() != '"')
            return std::nullopt;
        const std::string_view sek =
            sekundy.empty() ? sekundy : sekundy.substr(0, sekundy.size() - 1);
        // Decimals are allowed only if no smaller part follows: 52.5° passes, 52.5°13' does not.
        const auto d = CzescStopni(t.substr(0, s), reszta.empty());
        const auto mi =
            minuty.empty() ? std::optional<double>(0) : CzescStopni(minuty, sek.empty());
        const auto se = sek.empty() ? std::optional<double>(0) : CzescStopni(sek, true);
        // The marks need digits before them, so 52°' and 52°13'" are refused too.
        if (!d || !mi || !se || (m != std::string_view::npos && minuty.empty()) ||
            (!sekundy.empty() && sek.empty()) || *mi >= 60 || *se >= 60)
            return std::nullopt;
        // For 52°13'27" this is 52 + 0.21667 + 0.0075, about 52.22417.
        stopnie = *d + *mi / 60.0 + *se / 3600.0;
    }
    stopnie *= znak;
    // The limit applies to the joined value, so 90° is a latitude but 90°00'01" is not.
    if (!(std::fabs(stopnie) <= (szerokosc ? 90.0 : 180.0)))
        return std::nullopt;
    return stopnie;
}

} // namespace trasograf
