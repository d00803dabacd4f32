/*
 * Formats a number with spaces between groups, then turns the decimal point into a comma in place.
 */
#include "app/obliczenia/LiczbyOkien.h"

#include "analysis/Statystyka.h"

#include <algorithm>

namespace trasograf {

std::string LiczbaOkna(double x, int miejsca) {
    std::string t = miejsca == 0 ? LiczbaCalkowita(x, " ") : LiczbaJednoMiejsce(x, " ");
    std::replace(t.begin(), t.end(), '.', ',');
    return t;
}

} // namespace trasograf
