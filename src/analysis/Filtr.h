#pragma once
// The filter pass: reads a route record by record, keeps the records that meet the search
// criteria and writes them, unchanged and in order, into the result file.

#include "analysis/Kryteria.h"
#include "analysis/Postep.h"
#include "route/TPozycja.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trasograf {

// The date, time and speed of a record as the search compares them.
struct DekodowanaPozycja {
    TDataCzas Data = 0;         // the calendar date at 00:00
    double Czas = 0;            // time of day, fraction of a day
    std::uint16_t Predkosc = 0; // km/h, as an unsigned 16-bit value (a negative one wraps)
};

// Empty when the date is not a calendar date, the time not a time of day or the speed not a
// whole number. A length byte above a field's capacity means a damaged record and fails too.
std::optional<DekodowanaPozycja> DekodujPozycje(const TPozycja& p);
// Only the date and time (the statistics read the speed on their own).
std::optional<TDataCzas> ChwilaPozycji(const TPozycja& p);

// A speed of one to three digits and nothing else, read without a loop: its length varies
// from record to record, and a loop over it cost a mispredicted branch on most of them.
// False for any other text, which LiczbaScisle then reads.
inline bool PredkoscCyframi(const KrotkiTekst<3>& t, int& v) {
    const unsigned n = t.Dlugosc;
    const unsigned a = static_cast<unsigned char>(t.Znaki[0] - '0');
    const unsigned b = static_cast<unsigned char>(t.Znaki[1] - '0');
    const unsigned c = static_cast<unsigned char>(t.Znaki[2] - '0');
    const bool dobra = (n - 1u < 3u) & (a < 10u) & ((n < 2u) | (b < 10u)) & ((n < 3u) | (c < 10u));
    const auto v1 = static_cast<int>(a), v2 = static_cast<int>(a * 10 + b),
               v3 = static_cast<int>(a * 100 + b * 10 + c);
    v = n == 1 ? v1 : n == 2 ? v2 : v3;
    return dobra;
}

// The three tests a record meets to be written: its date and time within the span (or its
// date alone, for a span of days), its time within the daily hours, its speed within bounds.
bool TestDaty(const TKryteria& k, const DekodowanaPozycja& d);
bool TestGodzin(const TKryteria& k, double czas);
bool TestPredkosci(const TKryteria& k, std::uint16_t predkosc);

struct WynikFiltru {
    // The source was opened and the result created; otherwise nothing below is meaningful
    // and the previous pass's outcome stays as it was.
    bool Otwarty = false;
    // A file operation failed inside the pass (its message was given); the result file is
    // not a whole view.
    bool BladDostepu = false;
    std::int32_t IloscPozycjiTrasy = 0; // 0 also when a record could not be decoded
    std::int32_t IloscPozycji = 0;
    bool DaneFiltrowane = false;
};

// k.PowerOnFiltr runs the recording-moments search, otherwise the range search (dates, daily
// hours, speeds). tekstPostepu: the operation text while the progress bar is shown; null for
// no progress.
WynikFiltru Filtruj(const std::string& zrodlo, const std::string& wynik, const TKryteria& k,
                    const char* tekstPostepu, IPostep& postep);

} // namespace trasograf
