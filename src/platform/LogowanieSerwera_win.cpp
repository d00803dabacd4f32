#include "platform/LogowanieSerwera.h"

namespace trasograf {

// The Windows build carries no libpq (nor Qt's PostgreSQL driver): nothing is known before
// the driver's own attempt, which says what it can.
ProbaLogowania SprobujZalogowac(const SerwerBazy&) {
    return {OdmowaSerwera::Brak, {}};
}

} // namespace trasograf
