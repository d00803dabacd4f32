/*
 * Converts between calendar fields and a day number: whole days since 30 December 1899, with the
 * time of day as the fraction. The encoders check their ranges and return nullopt outside them,
 * while the decoders take the number as it is. The text functions format what the decoders return.
 */
#include "route/DataCzas.h"

#include <cmath>
#include <cstdio>

namespace trasograf {

namespace {
// Days from 0001-01-01 (proleptic Gregorian) to 1899-12-30.
constexpr long long DniDoEpoki = 693594;

// miesiac 1 to 12.
long long DniOdPoczatkuEry(int rok, int miesiac, int dzien) {
    // Days of a common year before each month; a leap day counts from March on.
    static constexpr int przed[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int r = rok - 1;
    // 1 January of year 1 counts as day 1, not 0. 30 December 1899 gives 693230 + 334 + 30 =
    // 693594, which is DniDoEpoki, so KodujDate returns 0 for it.
    long long dni = static_cast<long long>(r) * 365 + r / 4 - r / 100 + r / 400;
    dni += przed[miesiac - 1] + (miesiac > 2 && RokPrzestepny(rok) ? 1 : 0);
    return dni + dzien;
}
} // namespace

bool RokPrzestepny(int rok) {
    return (rok % 4 == 0 && rok % 100 != 0) || rok % 400 == 0;
}

int DniMiesiaca(int rok, int miesiac) {
    static constexpr int dni[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (miesiac < 1 || miesiac > 12)
        return 0;
    return miesiac == 2 && RokPrzestepny(rok) ? 29 : dni[miesiac - 1];
}

std::optional<double> KodujDate(int rok, int miesiac, int dzien) {
    // The month is checked here because DniOdPoczatkuEry uses it as an array index.
    if (rok < 1 || rok > 9999 || miesiac < 1 || miesiac > 12 || dzien < 1 ||
        dzien > DniMiesiaca(rok, miesiac))
        return std::nullopt;
    return static_cast<double>(DniOdPoczatkuEry(rok, miesiac, dzien) - DniDoEpoki);
}

std::optional<double> KodujCzas(int godzina, int minuta, int sekunda, int milisekunda) {
    if (godzina < 0 || godzina > 23 || minuta < 0 || minuta > 59 || sekunda < 0 || sekunda > 59 ||
        milisekunda < 0 || milisekunda > 999)
        return std::nullopt;
    // The result stays below 1, so adding it to a date never moves the day; 06:00 gives 0.25.
    return (godzina * 3600000.0 + minuta * 60000.0 + sekunda * 1000.0 + milisekunda) / 86400000.0;
}

RozbitaData DekodujDate(double dataCzas) {
    long long n =
        static_cast<long long>(std::floor(dataCzas)) + DniDoEpoki - 1; // days since 0001-01-01
    RozbitaData w;
    int rok = static_cast<int>(n / 146097) * 400 + 1;
    n %= 146097;
    int stulecia = static_cast<int>(n / 36524);
    // The last day of a 400-year cycle, such as 31 December 2000, leaves 146096 days, and 146096 /
    // 36524 is 4: it still belongs to the fourth century, number 3.
    if (stulecia == 4)
        stulecia = 3;
    rok += stulecia * 100;
    n -= static_cast<long long>(stulecia) * 36524;
    rok += static_cast<int>(n / 1461) * 4;
    n %= 1461;
    int lata = static_cast<int>(n / 365);
    // The same happens on the last day of a leap year: 31 December 2024 leaves 1460 days, and 1460
    // / 365 is 4.
    if (lata == 4)
        lata = 3;
    rok += lata;
    n -= static_cast<long long>(lata) * 365;
    int miesiac = 1;
    while (n >= DniMiesiaca(rok, miesiac)) {
        n -= DniMiesiaca(rok, miesiac);
        ++miesiac;
    }
    w.Rok = rok;
    w.Miesiac = miesiac;
    w.Dzien = static_cast<int>(n) + 1;
    return w;
}

RozbityCzas DekodujCzas(double dataCzas) {
    const double ulamek = std::fabs(dataCzas - std::trunc(dataCzas));
    auto ms = static_cast<long long>(std::llround(ulamek * 86400000.0));
    // A fraction within half a millisecond of midnight rounds up to 24:00; it is held at
    // 23:59:59.999, since the date is decoded separately and would not move on.
    if (ms >= 86400000)
        ms = 86399999;
    RozbityCzas w;
    w.Godzina = static_cast<int>(ms / 3600000);
    w.Minuta = static_cast<int>(ms / 60000 % 60);
    w.Sekunda = static_cast<int>(ms / 1000 % 60);
    w.Milisekunda = static_cast<int>(ms % 1000);
    return w;
}

int DzienTygodnia(double dataCzas) {
    // 30 December 1899 was a Saturday.
    const long long d = static_cast<long long>(std::floor(dataCzas));
    // Monday is 1 and Sunday 7: day 0 gives 5 + 1 = 6, a Saturday. Adding 7 keeps the remainder
    // from being negative for days before the epoch.
    return static_cast<int>(((d + 5) % 7 + 7) % 7) + 1;
}

std::string DataTekst(double dataCzas) {
    const RozbitaData d = DekodujDate(dataCzas);
    char bufor[16];
    std::snprintf(bufor, sizeof bufor, "%02d/%02d/%04d", d.Dzien, d.Miesiac, d.Rok);
    return bufor;
}

std::string CzasTekst(double dataCzas) {
    const RozbityCzas c = DekodujCzas(dataCzas);
    char bufor[16];
    // Milliseconds are dropped, not rounded, so the text cannot reach 24:00:00.
    std::snprintf(bufor, sizeof bufor, "%02d:%02d:%02d", c.Godzina, c.Minuta, c.Sekunda);
    return bufor;
}

} // namespace trasograf
