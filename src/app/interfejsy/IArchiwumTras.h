#pragma once
// The archive of routes: every download's records kept under its vehicle, each moment once,
// whichever download brought it; a span read back as a route file.

#include "analysis/DniTrasy.h"

#include <cstdint>
#include <string>
#include <vector>

namespace trasograf {

struct WynikArchiwizacji {
    std::int64_t Rekordow = 0; // read from the route
    std::int64_t Dodane = 0;   // not in the archive before
    // Without a calendar date and time, or with a damaged field (a NUL byte), left out.
    std::int64_t Nieczytelne = 0;

    // Read, readable, and held by the archive before (or twice in the route).
    std::int64_t JuzWArchiwum() const { return Rekordow - Dodane - Nieczytelne; }
};

class IArchiwumTras {
public:
    virtual ~IArchiwumTras() = default;

    // The route file's records under the vehicle, in one transaction: all or none. The file
    // is only read.
    virtual bool Archiwizuj(std::int64_t pojazd, const std::string& plikTrasy,
                            WynikArchiwizacji& wynik, std::string& blad) = 0;
    // The vehicle's days from `odDnia` to `doDnia` (yyyymmdd, inclusive) that hold records.
    virtual bool DniArchiwum(std::int64_t pojazd, std::int64_t odDnia, std::int64_t doDnia,
                             std::vector<DzienTrasy>& wynik, std::string& blad) = 0;
    // The vehicle's records from `od` to `doChwili` (yyyymmddhhmmss, inclusive), in time
    // order, written as a route file at `plik`.
    virtual bool TrasaZArchiwum(std::int64_t pojazd, std::int64_t od, std::int64_t doChwili,
                                const std::string& plik, std::int64_t& rekordow,
                                std::string& blad) = 0;
};

} // namespace trasograf
