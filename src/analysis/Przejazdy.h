#pragma once
// The current view split into trips: at every power-on record and at every stop longer than a
// limit. A stop is a run of standing segments: between two records at speed 0, or across a gap
// in time longer than the limit that the vehicle did not cover driving. It lasts from the
// record where the vehicle came to stand to the record it drove off from; the trip before it
// ends at the first of them and the trip after it starts at the last. A shorter stop stays in
// its trip as stopped time. The records are read one at a time; only the trips are kept.

#include "analysis/Droga.h"
#include "analysis/Kryteria.h"
#include "analysis/Postep.h"
#include "route/TPozycja.h"

#include <cstdint>
#include <string>
#include <vector>

namespace trasograf {

inline constexpr int DomyslnyPostojMinut = 5;

// One end of a trip.
struct KoniecPrzejazdu {
    std::int64_t Rekord = 0; // the record's number in the view file, from 1
    TDataCzas Chwila = 0;
    float Szerokosc = 0, Dlugosc = 0;             // degrees, as the distance takes them
    KrotkiTekst<10> SzerokoscTekst, DlugoscTekst; // as stored, for display
};

struct Przejazd {
    int Numer = 0; // from 1, in file order
    KoniecPrzejazdu Poczatek, Koniec;
    float Droga = 0;        // km, as the statistics of the trip's records give it
    double CzasJazdy = 0;   // days between records while moving
    double CzasPostoju = 0; // days standing inside the trip (stops up to the limit)
    std::int64_t MaksPredkosc = 0;
};

// km/h over the driving time (days); 0 without any.
double SredniaPredkosc(double drogaKm, double czasJazdy);
double SredniaPredkosc(const Przejazd& p);

// The splitter itself, fed record by record; the trips are appended to `przejazdy`.
class PodzialNaPrzejazdy {
public:
    PodzialNaPrzejazdy(int postojMinut, std::vector<Przejazd>& przejazdy);

    // The next record of the view; one that does not convert is skipped and counted.
    void Dalej(std::int64_t rekord, const TPozycja& p);
    // After the last record: the trip still open is closed.
    void Zakoncz();

    std::int64_t Pominiete() const { return pominiete_; }
    // The statistics' distance over every record that converted.
    float Droga() const { return drogaCalosci_; }

private:
    struct Rekord {
        KoniecPrzejazdu Miejsce;
        std::int64_t Predkosc = 0;
    };

    bool DluzszyOdLimitu(double dni) const;
    bool Stojacy(const Rekord& a, const Rekord& b, double dt) const;
    void Zacznij(const Rekord& r);
    void Wydaj(Przejazd& p);
    void ZamknijPostoj(bool bezDalszejJazdy);

    std::int64_t postojMs_;
    std::vector<Przejazd>& przejazdy_;
    OdcinkiDrogi odcinki_;
    float drogaCalosci_ = 0;
    std::int64_t pominiete_ = 0;

    bool jestPoprzedni_ = false;
    Rekord poprzedni_;
    bool otwarty_ = false;
    Przejazd biezacy_;
    // A run of standing segments from poczatekPostoju_ to the previous record.
    bool wPostoju_ = false;
    Rekord poczatekPostoju_;
    Przejazd przedPostojem_; // the trip as it stood when the run began
};

struct WynikPrzejazdow {
    bool Otwarty = false;   // the file was opened; false after its access message
    bool Przerwany = false; // a read failed (its message was given); the trips are partial
    std::vector<Przejazd> Przejazdy;
    std::int64_t Rekordy = 0;   // records in the file
    std::int64_t Pominiete = 0; // records whose date, time, position or speed did not convert
    float Droga = 0;            // the statistics' distance over the same records
};

// The trips of a record file. postojMinut: the longest stop that does not split a trip.
WynikPrzejazdow PodzielNaPrzejazdy(const std::string& plik, int postojMinut,
                                   const char* tekstPostepu, IPostep& postep);

} // namespace trasograf
