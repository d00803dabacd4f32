/*
 * Appends CSV lines to a caller's string, quoting a field only where its content would break the
 * line apart.
 */
#include "app/obliczenia/Csv.h"

namespace trasograf {

namespace {
void DopiszPole(std::string& wynik, const std::string& pole) {
    if (pole.find_first_of(";\"\r\n") == std::string::npos) {
        wynik += pole;
        return;
    }
    wynik += '"';
    for (char c : pole) {
        // A quote is written twice: a"b becomes "a""b".
        if (c == '"')
            wynik += '"';
        wynik += c;
    }
    wynik += '"';
}
} // namespace

void DopiszWierszCsv(std::string& wynik, std::span<const std::string> pola) {
    for (std::size_t i = 0; i < pola.size(); ++i) {
        if (i > 0)
            wynik += ';';
        DopiszPole(wynik, pola[i]);
    }
    wynik += "\r\n";
}

} // namespace trasograf
