#pragma once
// Track points read from another device's file, turned into route records as a download
// leaves them: local time, whole km/h, degree-minute texts and a power-on mark at the start of
// every track segment.

#include "route/PlikRekordow.h"
#include "route/StrefaCzasu.h"
#include "route/TPozycja.h"

#include <cstdint>
#include <optional>
#include <string>

namespace trasograf {

struct PunktTrasy {
    std::optional<double> Szerokosc, Dlugosc; // degrees, south and west negative
    std::optional<std::int64_t> CzasUtc;      // seconds since 1 January 1970, UTC
    std::optional<double> PredkoscKmh;        // from the file, when it has one
};

// Points that no route record can hold, by the first reason that applies.
struct PominietePunkty {
    std::int64_t Polozenie = 0; // no latitude or longitude, or one beyond the globe
    std::int64_t Dlugosc = 0;   // a longitude of 100 degrees or more: the record has two digits
    std::int64_t BezCzasu = 0;  // no date and time
    std::int64_t Rok = 0;       // a year outside 1990 to 2089, which a two-digit year cannot tell
    std::int64_t Predkosc = 0;  // a speed above 255 km/h
    std::int64_t Suma() const { return Polozenie + Dlugosc + BezCzasu + Rok + Predkosc; }
};

inline constexpr int NajwiekszaPredkoscImportu = 255;

class ZapisPunktow {
public:
    // Local times are those of the zone strefa.
    ZapisPunktow(PlikRekordow& plik, const StrefaCzasu& strefa) : plik_(plik), strefa_(strefa) {}

    // The next point begins a track segment.
    void NowySegment();
    // Converts one point; it is written once the next one shows whether it belongs to the
    // track. False once the record file refused a record (Kod tells).
    bool Punkt(const PunktTrasy& p);
    // Writes the point still waiting for its next neighbour; call once after the last point.
    bool Zakoncz();

    KodIO Kod() const { return kod_; }
    std::int64_t Punkty() const { return punkty_; } // every point handed over
    std::int64_t Zapisane() const { return zapisane_; }
    const PominietePunkty& Pominiete() const { return pominiete_; }

private:
    // A point that a record can hold, converted but not yet written.
    struct Gotowy {
        TPozycja Rekord;
        float Szerokosc, Dlugosc;
        std::int64_t Utc;
        std::optional<double> PredkoscPliku; // km/h, within the record's range
    };

    // The km/h from a to b, or nothing when their times do not run forward.
    static std::optional<double> PredkoscMiedzy(const Gotowy& a, const Gotowy& b);
    static bool Mozliwa(const Gotowy& a, const Gotowy& b);
    // Writes or refuses the waiting point, judged by the last written one and by nastepny.
    bool Rozstrzygnij(const Gotowy* nastepny);
    bool Zapisz(Gotowy& g, double kmh, bool poczatek);

    PlikRekordow& plik_;
    StrefaCzasu strefa_;
    bool nowySegment_ = true;
    std::optional<Gotowy> poprzedni_; // the last point written in this segment
    std::optional<Gotowy> czekajacy_;
    int predkoscPoprzedniego_ = 0;
    KodIO kod_ = IO_OK;
    std::int64_t punkty_ = 0, zapisane_ = 0;
    PominietePunkty pominiete_;
};

// DDMM.mmmm and the hemisphere letter of degrees, to the nearest 1/10000 of a minute; empty
// when the degrees need more than two digits.
std::optional<std::string> TekstWspolrzednej(double stopnie, char dodatnia, char ujemna);

} // namespace trasograf
