#pragma once
// Date-time values as days since 30 December 1899, the fraction being the time of day.

#include <optional>
#include <string>

namespace trasograf {

bool RokPrzestepny(int rok);
int DniMiesiaca(int rok, int miesiac);

// Empty when the values do not make a calendar date or a time of day.
std::optional<double> KodujDate(int rok, int miesiac, int dzien);
std::optional<double> KodujCzas(int godzina, int minuta, int sekunda, int milisekunda = 0);

struct RozbitaData {
    int Rok = 0, Miesiac = 0, Dzien = 0;
};
RozbitaData DekodujDate(double dataCzas);

struct RozbityCzas {
    int Godzina = 0, Minuta = 0, Sekunda = 0, Milisekunda = 0;
};
RozbityCzas DekodujCzas(double dataCzas);

// 1 = Monday ... 7 = Sunday.
int DzienTygodnia(double dataCzas);

// "dd/mm/yyyy" and "hh:nn:ss".
std::string DataTekst(double dataCzas);
std::string CzasTekst(double dataCzas);

} // namespace trasograf
