#pragma once
// The track of the current view for the map and the speed chart. One pass over the view file
// builds it, and what it keeps is bounded by what a screen can show, not by the route's length:
// a simplified polyline for each zoom up to a budget of points, an index of the file in runs of
// records for reading back only what a close view needs, and a speed-over-time envelope.

#include "analysis/Mercator.h"
#include "route/PlikRekordow.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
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
    std::int64_t PrzerwaSekund = 30 * 60;  // records further apart in time break the track
    std::size_t BudzetPasm = 600'000;      // points of all zoom bands together
    std::size_t BudzetOdczytu = 200'000;   // records the chart reads back round its span
    std::size_t BudzetZnacznikow = 40'000; // start and end markers
    std::size_t KomorekCzasu = 1u << 17;   // columns of the speed-over-time envelope
};

// Which record starts a new piece of the track: the first one, every switch-on (also one whose
// own record is not shown), a step back in time and a pause longer than `przerwaSekund`.
class CiagloscSladu {
public:
    void Pominiety(const TPozycja& p) { wlaczenie_ = wlaczenie_ || p.Wlaczenie; }
    bool Przerwa(const TPozycja& p, std::int64_t czas, std::int64_t przerwaSekund) {
        const bool przerwa = !jest_ || p.Wlaczenie || wlaczenie_ || czas < poprzedni_ ||
                             czas - poprzedni_ > przerwaSekund;
        jest_ = true;
        wlaczenie_ = false;
        poprzedni_ = czas;
        return przerwa;
    }

private:
    std::int64_t poprzedni_ = 0;
    bool jest_ = false;
    bool wlaczenie_ = false;
};

// Where a reading back of runs of the file stands, between its slices.
class OdczytOdcinkow {
public:
    bool Skonczony() const { return nastepny_ >= odcinki_.size(); }
    std::size_t Odcinkow() const { return odcinki_.size(); }

private:
    friend class SladTrasy;
    std::vector<std::uint32_t> odcinki_; // in file order
    std::size_t nastepny_ = 0;           // the run read now
    std::int64_t rekord_ = -1;           // its next record; -1 before its first shown one
    std::int64_t poprzedniOdcinek_ = -2; // the run read before it
    bool dalej_ = false;                 // it follows the run read before in the file
    bool pierwszyWOdcinku_ = true;
    CiagloscSladu ciaglosc_; // of the records shown so far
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

    // The points to draw at zoom z: its band, or the finest band past it (the window draws
    // closer views from the file, a slice at a time). PoziomPunktow tells their zoom.
    const std::vector<PunktSladu>& Punkty(int z);
    int PoziomPunktow() const { return poziomPunktow_; }

    // Reading back the runs that touch an area or a span of time, a slice at a time.
    OdczytOdcinkow OdczytObszaru(const ObszarSwiata& obszar) const;
    OdczytOdcinkow OdczytCzasu(std::int64_t od, std::int64_t doCzasu) const;
    // Reads on, up to `rekordow` more records, handing each shown one to `f` in file order with
    // the breaks of the track (false from `f` ends the reading); false after a file error. A
    // line from the last record of a run into a run that is not read is handed on too, with
    // its far end read for it.
    using OdbiorcaRekordow = std::function<bool(const RekordSladu&)>;
    bool CzytajDalej(OdczytOdcinkow& o, std::size_t rekordow, const OdbiorcaRekordow& f) const;
    // The shown record nearest to (x, y) no further than `promien`, in the track's fixed-point
    // units, from at most `najwiecej` records read back round it.
    std::optional<RekordSladu> NajblizszyRekord(std::uint32_t x, std::uint32_t y,
                                                std::uint32_t promien, std::size_t najwiecej) const;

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

private:
    // Reads the runs whole; false after a read failure.
    bool CzytajOdcinki(std::vector<std::uint32_t> odcinki, const OdbiorcaRekordow& f) const;

    std::shared_ptr<const TablicaMercatora> tablica_; // kept from one route to the next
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

    int poziomPunktow_ = -1;

    // The chart's records read back last, for a span round the one asked for.
    std::vector<RekordSladu> wykresRekordy_;
    std::int64_t wykresOd_ = 0, wykresDo_ = -1;
};

} // namespace trasograf
