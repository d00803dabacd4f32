/*
 * Checks a text against a strict decimal grammar by moving an index through it, and converts it
 * with strtod afterwards, so forms strtod alone would accept, such as "0x10", "inf" or "12abc",
 * give an empty result. The single-precision reader is built on the double one and adds a range
 * check.
 */
#include "app/LiczbaTekstu.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace trasograf {

namespace {
bool Cyfra(char c) {
    return c >= '0' && c <= '9';
}

// Gives the index of the first non-digit from i on; a result equal to i means no digit stood
// there.
std::size_t Cyfry(std::string_view s, std::size_t i) {
    while (i < s.size() && Cyfra(s[i]))
        ++i;
    return i;
}
} // namespace

std::optional<double> LiczbaZTekstu(std::string_view tekst) {
    std::size_t i = 0;
    while (i < tekst.size() && tekst[i] == ' ')
        ++i;
    const std::size_t poczatek = i;
    if (i < tekst.size() && (tekst[i] == '+' || tekst[i] == '-'))
        ++i;
    std::size_t j = Cyfry(tekst, i);
    if (j == i)
        return std::nullopt;
    if (j < tekst.size() && tekst[j] == '.') {
        const std::size_t k = Cyfry(tekst, j + 1);
        if (k == j + 1)
            return std::nullopt;
        j = k;
    }
    if (j < tekst.size() && (tekst[j] == 'e' || tekst[j] == 'E')) {
        std::size_t k = j + 1;
        if (k < tekst.size() && (tekst[k] == '+' || tekst[k] == '-'))
            ++k;
        const std::size_t m = Cyfry(tekst, k);
        if (m == k)
            return std::nullopt;
        j = m;
    }
    if (j != tekst.size())
        return std::nullopt;
    // The grammar is checked above, so strtod reads the same text; "C" keeps "." the separator.
    const std::string liczba(tekst.substr(poczatek));
    const double v = std::strtod(liczba.c_str(), nullptr);
    // "1e999" fits the grammar but overflows to infinity in strtod.
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<float> LiczbaPojedynczaZTekstu(std::string_view tekst) {
    const auto v = LiczbaZTekstu(tekst);
    // Tested before the cast, because converting a double beyond float's range is undefined
    // behaviour.
    if (!v || std::fabs(*v) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(*v);
}

} // namespace trasograf
