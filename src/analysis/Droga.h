#pragma once
// The distance driven, counted one way wherever the program shows it (the statistics, the
// trips, the mileage log): a segment between two consecutive records counts when either end
// moves and the later record is not a power-on record. So standing still adds nothing, and
// neither does the jump from where the recorder was switched off to where it came on again.

#include "route/Konwersje.h"
#include "route/TPozycja.h"

#include <cstdint>
#include <optional>

namespace trasograf {

// The speed of a record as a whole number; false where its text is not one.
bool PredkoscRekordu(const KrotkiTekst<3>& tekst, std::int64_t& predkosc);

// The segments of a run of records, fed in file order.
class OdcinkiDrogi {
public:
    // The next record (speed in km/h, position in degrees). Returns the km of the segment from
    // the previous record to this one, 0 for the first record and for a segment that does not
    // count. Each position is put on the sphere once, and only when a segment needs it.
    double Dalej(std::int64_t predkosc, float szerokosc, float dlugosc, bool wlaczenie) {
        double km = 0;
        bool gotowy = false;
        PunktKuli biezacy;
        if (!pierwszy_ && (predkoscPoprzednia_ > 0 || predkosc > 0) && !wlaczenie) {
            if (!poprzedniGotowy_)
                poprzedni_ = PunktNaKuli(szerPoprzednia_, dlugPoprzednia_);
            biezacy = PunktNaKuli(szerokosc, dlugosc);
            gotowy = true;
            km = Odleglosc(poprzedni_, biezacy);
        }
        pierwszy_ = false;
        poprzedni_ = biezacy;
        poprzedniGotowy_ = gotowy;
        predkoscPoprzednia_ = predkosc;
        szerPoprzednia_ = szerokosc;
        dlugPoprzednia_ = dlugosc;
        return km;
    }

private:
    bool pierwszy_ = true;
    std::int64_t predkoscPoprzednia_ = 0;
    float szerPoprzednia_ = 0, dlugPoprzednia_ = 0;
    PunktKuli poprzedni_;
    bool poprzedniGotowy_ = false;
};

// A distance summed in single precision, segment by segment in file order: a trip and the
// statistics of the same records come to the same bits.
inline float DodajOdcinek(float droga, double km) {
    return static_cast<float>(static_cast<double>(droga) + km);
}

// Fuel for a distance at a norm in litres per 100 km.
inline double ZuzyciePaliwa(double norma, double droga) {
    return norma * (0.01 * droga);
}

// That fuel's cost at the price of a litre; none without a norm or a price. The statistics
// and the trips show it from here, so that one distance costs the same in both.
inline std::optional<double> KosztPaliwa(std::optional<double> norma, std::optional<double> cena,
                                         double droga) {
    if (!norma || !cena)
        return std::nullopt;
    return ZuzyciePaliwa(*norma, droga) * *cena;
}

} // namespace trasograf
