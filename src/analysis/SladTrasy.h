#pragma once
// The track of the current view for the map and the speed chart. One pass over the view file
// builds it, and what it keeps is bounded by what a screen can show, not by the route's length:
// a simplified polyline for each zoom up to a budget of points, an index of the file in runs of
// records for reading back only what a close view needs, and a speed-over-time envelope.

#include "analysis/Mercator.h"
#include "route/PlikRekordow.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace trasograf {

// The map's zoom levels: 0 shows the world on one 256-pixel tile.
inline constexpr int NajmniejszePowiekszenie = 0;
inline constexpr int NajwiekszePowiekszenie = 19;

struct PunktSladu {
    std::uint32_t X = 0, Y = 0; // world coordinates in 1/2^32 of the square's side
    std::uint32_t Indeks = 0;   // the record's index in the view file
    std::uint16_t Predkosc = 0; // km/h: the highest since the previous point of the list
    std::uint8_t Polaczony = 0; // a line joins it to the previous point of the list
    std::uint8_t Zapas = 0;
};

struct ZnacznikSladu {
    std::uint32_t X = 0, Y = 0, Indeks = 0;
    bool Start = true; // the start of a recording; otherwise its end
};

// A rectangle of the world in fixed-point coordinates, both corners inclusive.
struct ObszarSwiata {
    std::uint32_t X0 = 0xFFFFFFFFu, Y0 = 0xFFFFFFFFu, X1 = 0, Y1 = 0;

    bool Pusty() const { return X0 > X1 || Y0 > Y1; }
    bool Zawiera(std::uint32_t x, std::uint32_t y) const {
        return x >= X0 && x <= X1 && y >= Y0 && y <= Y1;
    }
    bool Zawiera(const ObszarSwiata& o) const {
        return !o.Pusty() && o.X0 >= X0 && o.X1 <= X1 && o.Y0 >= Y0 && o.Y1 <= Y1;
    }
    bool Przecina(const ObszarSwiata& o) const {
        return !Pusty() && !o.Pusty() && o.X0 <= X1 && o.X1 >= X0 && o.Y0 <= Y1 && o.Y1 >= Y0;
    }
    void Dodaj(std::uint32_t x, std::uint32_t y) {
        X0 = x < X0 ? x : X0;
        X1 = x > X1 ? x : X1;
        Y0 = y < Y0 ? y : Y0;
        Y1 = y > Y1 ? y : Y1;
    }
};

// A record of the view as the map and the chart use it.
struct RekordSladu {
    std::uint32_t X = 0, Y = 0;
    std::int64_t Czas = 0; // seconds since 30 December 1899, local time as recorded
    std::uint16_t Predkosc = 0;
    std::uint32_t Indeks = 0;
    bool Przerwa = false; // starts a new piece of the track: no line from the record before
};

// The speeds of one column of the chart; Min above Max: no record falls in it.
struct KolumnaWykresu {
    std::uint16_t Min = 0xFFFF, Max = 0;
    bool Pusta() const { return Min > Max; }
    void Dodaj(std::uint16_t v) {
        Min = v < Min ? v : Min;
        Max = v > Max ? v : Max;
    }
};

struct OpcjeSladu {
    std::int64_t PrzerwaSekund = 30 * 60;   // records further apart in time break the track
    std::size_t BudzetPasm = 600'000;       // points of all zoom bands together
    std::size_t BudzetOdczytu = 200'000;    // records read back for one close view
    std::size_t BudzetSzczegolow = 120'000; // points kept for one close view
    std::size_t BudzetZnacznikow = 40'000;  // start and end markers
    std::size_t KomorekCzasu = 1u << 17;    // columns of the speed-over-time envelope
};

class SladTrasy {
public:
    // Reads the first `ilosc` records of the file (every record when negative) once. IO_OK, or
    // the code of the failure, after which the track is empty.
    [[nodiscard]] KodIO Zbuduj(const std::string& plik, std::int64_t ilosc,
                               const OpcjeSladu& opcje = {});
    void Wyczysc();

    std::int64_t Rekordow() const { return rekordow_; }
    // Records that the map and the chart cannot show: a position, date, time or speed that
    // does not convert.
    std::int64_t Pominietych() const { return pominietych_; }
    std::int64_t Pokazanych() const { return rekordow_ - pominietych_; }
    bool Pusty() const { return Pokazanych() == 0; }
    const ObszarSwiata& Zasieg() const { return zasieg_; }
    std::int64_t CzasOd() const { return czasOd_; }
    std::int64_t CzasDo() const { return czasDo_; }
    std::uint16_t MaksPredkosc() const { return maksPredkosc_; }

    // The finest zoom whose band is kept; closer views read the file back.
    int NajdrobniejszePasmo() const { return najdrobniejsze_; }
    const std::vector<PunktSladu>& Pasmo(int z) const;
    const std::vector<ZnacznikSladu>& Znaczniki() const { return znaczniki_; }

    // The points to draw for a view of `widok` at zoom z: its band or, closer than the finest
    // band, the records in and around the view read back from the file (kept while later views
    // stay inside that area). Without `czytaj` the file is not touched and the finest band
    // stands in. PoziomPunktow tells the zoom the points were simplified for.
    const std::vector<PunktSladu>& Punkty(const ObszarSwiata& widok, int z, bool czytaj);
    int PoziomPunktow() const { return poziomPunktow_; }

    // The chart of the time span [od, do) in `kolumn` columns: the speed range of each column,
    // or, when few enough records fall in the span, those records themselves in file order
    // (then `kolumny` is left empty).
    void Wykres(std::int64_t od, std::int64_t doCzasu, int kolumn, bool czytaj,
                std::vector<KolumnaWykresu>& kolumny, std::vector<RekordSladu>& rekordy);

    // The shown record whose time is nearest to t, if one lies within `tolerancja` seconds.
    std::optional<RekordSladu> RekordWChwili(std::int64_t t, std::int64_t tolerancja);
    // One record of the view read back; empty when it is not shown or cannot be read.
    std::optional<RekordSladu> Rekord(std::int64_t indeks) const;

    // Bytes held, for the benchmarks and the bound test.
    std::size_t Pamiec() const;

    // A run of records of the file, so that a close view or a span of time reads only the
    // runs it touches. Runs hold 256 records, more in a route too long for 65,536 of them.
    static constexpr std::uint32_t NajkrotszyOdcinek = 256;
    static constexpr std::size_t NajwiecejOdcinkow = 1u << 16;
    static constexpr std::uint32_t BezPokazanych = 0xFFFFFFFFu;
    struct Odcinek {
        ObszarSwiata Obszar; // its shown records, and the next one when a line joins them
        std::int64_t CzasOd = 0, CzasDo = -1;
        std::uint32_t Pierwszy = BezPokazanych; // offset of its first shown record
        bool PrzerwaNaPoczatku = true;          // that record starts a piece
    };
    const std::vector<Odcinek>& Odcinki() const { return odcinki_; }
    std::uint32_t RekordowOdcinka() const { return rekordowOdcinka_; }

private:
    // Reads runs [pierwszy, ostatni] of the index; false after a read failure.
    template <typename F>
    bool CzytajOdcinki(const std::vector<std::uint32_t>& odcinki, F&& f) const;

    std::string plik_;
    OpcjeSladu opcje_;
    std::int64_t rekordow_ = 0, pominietych_ = 0;
    ObszarSwiata zasieg_;
    std::int64_t czasOd_ = 0, czasDo_ = -1;
    std::uint16_t maksPredkosc_ = 0;

    std::array<std::vector<PunktSladu>, NajwiekszePowiekszenie + 1> pasma_;
    int najdrobniejsze_ = -1;
    std::vector<ZnacznikSladu> znaczniki_;
    std::vector<Odcinek> odcinki_;
    std::uint32_t rekordowOdcinka_ = NajkrotszyOdcinek;

    // The speed envelope over time: komorki_ columns of szerokoscKomorki_ seconds from
    // poczatekCzasu_.
    std::vector<KolumnaWykresu> komorki_;
    std::int64_t poczatekCzasu_ = 0, szerokoscKomorki_ = 1;

    // The last close view read back.
    std::vector<PunktSladu> szczegoly_;
    ObszarSwiata obszarSzczegolow_;
    int poziomSzczegolow_ = -1;
    bool szczegolyZaDuze_ = false;
    int poziomPunktow_ = -1;
};

} // namespace trasograf
