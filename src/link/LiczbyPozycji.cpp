/*
 * Converts by hand, refusing signs and spaces; the limit of five characters keeps the value at
 * 99999 or below, well within 32 bits.
 */
#include "link/LiczbyPozycji.h"

namespace trasograf {

std::optional<std::uint32_t> LiczbaPozycji(std::string_view tekst) {
    if (tekst.empty() || tekst.size() > 5)
        return std::nullopt;
    std::uint32_t wartosc = 0;
    for (const char c : tekst) {
        if (c < '0' || c > '9')
            return std::nullopt;
        wartosc = wartosc * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return wartosc;
}

} // namespace trasograf
