#pragma once
// The days a run of records covers, each with its records and its distance, counted by the
// statistics' rule (analysis/Droga.h) within the day: a day's first record starts afresh.

#include "analysis/Droga.h"
#include "route/TPozycja.h"

#include <cstdint>
#include <vector>

namespace trasograf {

struct DzienTrasy {
    std::int64_t Dzien = 0; // yyyymmdd
    std::int64_t Rekordow = 0;
    float Km = 0;
};

class DniTrasy {
public:
    // Records in time order, each with its moment yyyymmddhhmmss.
    void Dodaj(std::int64_t chwila, const TPozycja& p);
    const std::vector<DzienTrasy>& Dni() const { return dni_; }

private:
    std::vector<DzienTrasy> dni_;
    OdcinkiDrogi odcinki_;
};

} // namespace trasograf
