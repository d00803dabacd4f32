#pragma once
// Conversions between the stored field texts and the numbers and texts the program shows.

#include "route/Liczby.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trasograf {

// The description of a record-file error code; empty for the operating system's codes.
std::string OpisBleduIO(int kod);
// The same, and "To nie jest zwykły plik." for a path that names no regular file.
std::string OpisBleduPliku(int kod);

// Pads the text on the left with '0' up to the width.
void DopelnijZerami(int szerokosc, std::string& tekst);

// DDMM.mmmmH (or DDDMM.mmmmH) as decimal degrees with five decimals, e.g. "52.22428".
std::string StopnieDziesietneTekst(std::string_view wspolrzedna);

// Unsigned degrees as a number; empty when the degree characters are not an integer.
std::optional<float> StopnieLiczba(std::string_view wspolrzedna);

// Degrees, minutes, whole seconds and the hemisphere letter for display: 52°13'27"N.
std::string StopnieMinutySekundy(std::string_view wspolrzedna);

// Degrees given as a number (a latitude where `szerokosc`, else a longitude) in the same form,
// with all their degrees: 52°13'27"N, 121°00'07"W. The position is taken to the recorder's
// 1/10000 of a minute first, then cut to whole seconds as the table cuts them (a trip end kept
// in single precision may come out a second apart where it lies on a second's edge).
std::string StopnieMinutySekundyZLiczby(double stopnie, bool szerokosc);

// Great-circle distance in km between two positions given in degrees.
double Odleglosc(float szerokosc1, float dlugosc1, float szerokosc2, float dlugosc2);

// A position prepared for Odleglosc, so that a run of segments converts each point once.
struct PunktKuli {
    double SinSzer = 0, CosSzer = 0, Dlug = 0; // latitude's sine and cosine, longitude in radians
};
PunktKuli PunktNaKuli(float szerokosc, float dlugosc);
// The same distance, to the last bit, from two prepared points.
double Odleglosc(const PunktKuli& p1, const PunktKuli& p2);

// A duration given in days, in words: "1 dni 12 godz. 0 min. ".
std::string CzasTrwaniaTekst(double dni);

// The text without the blanks and tabs at its ends.
std::string_view BezOdstepow(std::string_view tekst);

// The characters of a UTF-8 text, as an editor counts them (each code point once).
std::size_t DlugoscUtf8(std::string_view tekst);

// Characters od to do (counted from 1, inclusive); only those that exist.
std::string_view Znaki(std::string_view tekst, std::size_t od, std::size_t dlugosc);

// a / b rounded towards minus infinity (C++ rounds towards zero).
inline std::int64_t DzielenieWDol(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if (a % b != 0 && (a < 0) != (b < 0))
        --q;
    return q;
}

// Rounds to the nearest integer, halves to the even neighbour.
std::int64_t ZaokraglijDoParzystej(double x);

} // namespace trasograf
