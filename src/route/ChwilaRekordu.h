#pragma once
// A record's moment as one sortable number, yyyymmddhhmmss in the recorder's local time: the
// key under which the archive keeps a vehicle's record, whichever download brought it.

#include "route/TPozycja.h"

#include <cstdint>
#include <optional>

namespace trasograf {

// Empty when the record's date or time is not a calendar moment.
std::optional<std::int64_t> ChwilaRekordu(const TPozycja& p);
// Writes the moment back as the record's dd/mm/yy date and hh:mm:ss time.
void UstawChwile(TPozycja& p, std::int64_t chwila);
// yyyymmddhhmmss from its parts; empty when they are not a calendar moment.
std::optional<std::int64_t> Chwila(int rok, int miesiac, int dzien, int godzina = 0, int minuta = 0,
                                   int sekunda = 0);

} // namespace trasograf
