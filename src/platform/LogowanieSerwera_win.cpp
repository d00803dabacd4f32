#include "platform/LogowanieSerwera.h"

namespace trasograf {

// The Windows build carries no PostgreSQL driver, so no server is ever reached from it.
ProbaLogowania SprobujZalogowac(const SerwerBazy&) {
    return {OdmowaSerwera::Inna, "Ta wersja programu nie łączy się z serwerami PostgreSQL."};
}

} // namespace trasograf
