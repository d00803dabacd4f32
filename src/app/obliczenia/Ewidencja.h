#pragma once
// The vehicle mileage log of a period: the trips that start in it, with their purpose, route,
// kilometres and driver, the totals and the odometer; and the same as a table to print and as
// CSV text. Kilometres are kept in whole tenths, so that the totals are the sum of what the
// entries show.

#include "analysis/Kryteria.h"
#include "analysis/Przejazdy.h"
#include "app/interfejsy/IBazaPrzejazdow.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace trasograf {

// A trip's key in the database: its start moment, "yyyy-mm-dd hh:mm:ss".
std::string KluczPrzejazdu(const Przejazd& p);
// Whole tenths of a km as the log writes them: "123.4"; a spreadsheet's "123,4" with ','.
std::string KmTekst(std::int64_t dziesiate, char przecinek = '.');
// The odometer as the user types it: a whole number of km, 0 or more.
std::optional<std::int64_t> CzytajStanLicznika(const std::string& tekst);

// One trip of the period as the log window lists it.
struct PozycjaEwidencji {
    std::size_t Przejazd = 0; // its index among the trips
    std::string Klucz;
    std::string Nr; // the entry's number; empty for a private trip, which the log leaves out
    std::string Data, Cel, Trasa, Km, Kierowca;
    bool Prywatny = false;
    std::int64_t Dziesiate = 0; // km in tenths
};

struct Ewidencja {
    std::vector<PozycjaEwidencji> Pozycje;
    std::int64_t DziesiateSluzbowe = 0, DziesiatePrywatne = 0;
};

// The trips whose start falls on a day from `od` to `doDnia` (dates, inclusive).
Ewidencja ZbudujEwidencje(const std::vector<Przejazd>& przejazdy,
                          const std::vector<Miejsce>& miejsca,
                          const std::map<std::string, Adnotacja>& adnotacje,
                          const std::string& kierowca, TDataCzas od, TDataCzas doDnia);

// The odometer at the period's end: every km driven counts, private ones too.
std::int64_t StanLicznikaNaKoniec(const Ewidencja& e, std::int64_t naPoczatku);

inline constexpr std::array<const char*, 6> NaglowkiEwidencji = {
    "Nr", "Data", "Cel wyjazdu", "Trasa (skąd – dokąd)", "Km", "Kierowca"};

inline constexpr int KolumnaKmEwidencji = 4;

// The log as it is printed and exported: the entries without the private trips, and the
// totals that reconcile them with the odometer.
struct TabelaEwidencji {
    std::string NrRejestracyjny, MarkaModel, Okres;
    std::vector<std::array<std::string, 6>> Wpisy;
    std::vector<std::int64_t> DziesiateWpisow; // each entry's km in tenths, beside Wpisy
    std::int64_t DziesiateSluzbowe = 0, DziesiatePrywatne = 0;
    std::int64_t LicznikPoczatek = 0, LicznikKoniec = 0; // whole km
};

// The lines under the log's table, label and km, the same in the PDF and the CSV: the
// business total, the private one, both together and the odometer's difference, which is
// that sum rounded to whole km (the odometer is kept in whole km).
struct SumaEwidencji {
    std::string Opis, Wartosc;
};
std::vector<SumaEwidencji> SumyEwidencji(const TabelaEwidencji& t, char przecinek = '.');

TabelaEwidencji TabelaDoWydruku(const Ewidencja& e, const Pojazd& p, TDataCzas od,
                                TDataCzas doDnia);

// The entries of the log without a purpose, for the user: "nr 2 (01/05/2024)".
std::vector<std::string> WpisyBezCelu(const TabelaEwidencji& t);

// The log as a CSV file (app/obliczenia/Csv.h): UTF-8 with its byte order mark, which spreadsheets
// need to read it as UTF-8; a header block with the vehicle, the period, the odometer and the
// totals, then the table under its header line; kilometres with the decimal comma a Polish
// spreadsheet reads as a number.
std::string TekstCsv(const TabelaEwidencji& t);

} // namespace trasograf
