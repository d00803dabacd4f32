#pragma once
// The database password asked on the terminal without echo, for a server that wants one that
// libpq's ~/.pgpass or PGPASSFILE does not give; without a terminal nothing is asked.

#include "platform/BazaSql.h"

#include <ostream>

namespace trasograf::cli {

// The question and what is said go to `bledy`, the answer is read from standard input.
PytanieOHaslo PytanieTerminala(std::ostream& bledy);

} // namespace trasograf::cli
