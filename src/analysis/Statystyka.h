#pragma once
// Route statistics over a record file: period, distance, fuel, cost, average and top speed,
// and the texts of the statistics window's value labels.

#include "analysis/Kryteria.h"
#include "analysis/Postep.h"

#include <cstdint>
#include <optional>
#include <string>

namespace trasograf {

struct Statystyka {
    std::string Start, Stop; // dd/mm/yyyy hh:mm:ss of the first and the last record
    TDataCzas ChwilaStartu = 0, ChwilaKonca = 0;
    float Droga = 0;               // km, summed in single precision
    std::int64_t MaksPredkosc = 0; // km/h; kept whole, so a speed above 255 shows as it is
};

struct WynikStatystyki {
    bool Otwarty = false;      // the file was opened; false after its access message
    bool Przerwany = false;    // a read failed (message given) or a record did not convert
    bool BlednyFormat = false; // a record's date, time, position or speed did not convert
    Statystyka S;
};

WynikStatystyki LiczStatystyke(const std::string& plik, const char* tekstPostepu, IPostep& postep);

// The values of the labels as plain decimal texts, without unit and digit groups, for output
// read by programs; empty where the label shows "---".
struct LiczbyRaportu {
    std::int64_t OkresSekund = 0; // end moment minus start moment
    std::string DlugTrasy, ZuzPaliwa, KosztPrzej, SrPredkZPostoj, MaxPredk;
};

// The value labels of the statistics window.
struct TekstyRaportu {
    std::string StartRprtLbl, StopRprtLbl, DlugOkresuLbl, DlugTrasyLbl, ZuzPaliwaLbl, KosztPrzejLbl,
        SrPredkZPostojLbl, MaxPredkLbl;
    bool MaxPredkPonadLimit = false; // drawn maroon instead of navy
    LiczbyRaportu Liczby;
};

// norma, cena: empty when the settings text is not a number; fuel and cost then read "---".
TekstyRaportu OpiszStatystyke(const Statystyka& s, std::optional<double> norma,
                              std::optional<double> cena, const std::string& separatorTysiecy);

// One decimal, "." as decimal separator and the separator between groups of three digits;
// from 100,000 on the value is first cut to 6 significant digits.
std::string LiczbaJednoMiejsce(double x, const std::string& separatorTysiecy);
// Rounded to a whole number, with the same groups.
std::string LiczbaCalkowita(double x, const std::string& separatorTysiecy);

} // namespace trasograf
