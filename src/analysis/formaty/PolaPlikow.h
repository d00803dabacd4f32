#pragma once
// Dates and times of other devices' files: xsd:dateTime texts and calendar dates.

#include <cstdint>
#include <optional>
#include <string_view>

namespace trasograf {

// YYYY-MM-DDThh:mm:ss with optional fraction and zone (Z or +hh:mm; none means UTC) as
// whole seconds since 1 January 1970 UTC, rounded to the nearest.
std::optional<std::int64_t> CzasXsdNaUtc(std::string_view t);

// Seconds since 1 January 1970 of a calendar date and time of day; empty for no such date.
std::optional<std::int64_t> SekundyDaty(int rok, int miesiac, int dzien, int godzina, int minuta,
                                        int sekunda);

} // namespace trasograf
