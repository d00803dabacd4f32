#pragma once
// A decimal number as the program reads typed and received texts: optional leading blanks,
// an optional sign, digits, optionally "." and at least one digit, optionally E or e, an
// optional sign and at least one digit, and nothing after that.

#include <optional>
#include <string_view>

namespace trasograf {

std::optional<double> LiczbaZTekstu(std::string_view tekst);

// The same, held in single precision; a value beyond its range is not a number.
std::optional<float> LiczbaPojedynczaZTekstu(std::string_view tekst);

} // namespace trasograf
