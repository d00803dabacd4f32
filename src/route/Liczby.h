#pragma once
// Every way the program reads a number from a text, each function named after the texts it
// accepts. "." is the only decimal separator, whatever the user's locale; blanks are spaces.

#include <cstdint>
#include <optional>
#include <string_view>

namespace trasograf {

// Lenient: leading blanks, then the digits up to the first other character; no digits give 0.
std::int64_t LiczbaLagodnie(std::string_view tekst);

// Strict integer: leading blanks, an optional sign, then digits and nothing else.
std::optional<std::int64_t> LiczbaScisle(std::string_view tekst);

// The same texts, whose value an int holds: the command line's whole numbers, the radius typed
// into the places dialog.
std::optional<int> LiczbaScisleInt(std::string_view tekst);

// A decimal number: leading blanks, an optional sign, digits with an optional "." among or
// around them (".8" and "3." too), an optional exponent (E or e, optional sign, digits), and
// nothing else. Correctly rounded; a value beyond a double is not a number.
std::optional<double> LiczbaDziesietna(std::string_view tekst);

// The same, with digits on both sides of a ".": "3.8", "10", "1e3" but not ".8" or "3.".
// What the settings dialog accepts for the fuel norm and price.
std::optional<double> LiczbaDziesietnaPelna(std::string_view tekst);
// ... held in single precision; a value beyond a float is not a number.
std::optional<float> LiczbaDziesietnaPelnaPojedyncza(std::string_view tekst);

// 1 to 5 digits and nothing else ("00123" is 123): the position counts of the recorder's
// memory line, as the status panel shows them. "1e308", "-0001", " 12" and "" are not.
std::optional<std::uint32_t> LiczbaPieciuCyfr(std::string_view tekst);

// Blanks and tabs around, an optional sign, digits with at most one "." among or around them, and
// no exponent: the speed fields of the search dialog.
std::optional<double> LiczbaBezWykladnika(std::string_view tekst);

// The numbers of other devices' files (GPX and KML attributes and texts, NMEA fields): XML
// white space (blanks, tabs, line ends) around what LiczbaDziesietna reads.
std::optional<double> LiczbaXml(std::string_view tekst);

// A latitude (`szerokosc`) or longitude in degrees, as the places dialog takes it: the form the
// program shows, 52°13'27"N (the seconds, or the minutes and seconds, may be left out; the last
// part given may have decimals), or decimal degrees with an optional sign, "52.22428" or
// "-21.5". Blanks around and between the parts; the hemisphere letter (N or S, E or W, either
// case) instead of a sign; minutes and seconds below 60, at most 90 or 180 degrees.
std::optional<double> LiczbaStopni(std::string_view tekst, bool szerokosc);

} // namespace trasograf
