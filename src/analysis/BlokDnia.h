#pragma once
// One day of a vehicle's archive as one value: its records as a route file holds them, 45
// bytes each, in time order, each moment once. A day is read and written whole, so that the
// archive keeps about a route file's bytes, not a row's overhead for every record.

#include "route/TPozycja.h"

#include <cstdint>
#include <string>
#include <vector>

namespace trasograf {

struct RekordWChwili {
    std::int64_t Chwila = 0; // yyyymmddhhmmss
    TPozycja Rekord;
};

// The block's records; each was given its moment when it was added.
std::vector<RekordWChwili> RekordyBloku(const std::string& blok);

// Adds to `blok` the records of `nowe` (one day's, in any order) whose moment it does not
// hold yet; of two new records with one moment the first is kept. Returns how many were added.
std::int64_t DolaczDoBloku(std::string& blok, std::vector<RekordWChwili> nowe);

} // namespace trasograf
