#pragma once
// The command state shared by the recorder operations.

#include "app/Kontekst.h"

namespace trasograf {

// Disables every command that touches a route or the recorder; connect, exit and about stay.
void WylaczPolecenia(Kontekst& k);

// Enables open, settings, search and statistics, and download and erase when the recorder
// holds at least one position.
void WlaczPolecenia(Kontekst& k);

// The state right after start-up: open, connect, settings, exit and about only.
void PoleceniaPoczatkowe(Kontekst& k);

} // namespace trasograf
