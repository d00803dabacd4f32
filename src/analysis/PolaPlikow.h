#pragma once
// Fields of other devices' files: numbers with "." under any locale, and xsd:dateTime texts.

#include <cstdint>
#include <optional>
#include <string_view>

namespace trasograf {

// Blanks around, an optional sign, digits with "." and an exponent; nothing else.
std::optional<double> LiczbaZKropka(std::string_view t);

// YYYY-MM-DDThh:mm:ss with optional fraction and zone (Z or +hh:mm; none means UTC) as
// whole seconds since 1 January 1970 UTC, the fraction dropped.
std::optional<std::int64_t> CzasXsdNaUtc(std::string_view t);

// Seconds since 1 January 1970 of a calendar date and time of day; empty for no such date.
std::optional<std::int64_t> SekundyDaty(int rok, int miesiac, int dzien, int godzina, int minuta,
                                        int sekunda);

} // namespace trasograf
