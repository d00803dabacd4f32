#pragma once
// The command state shared by the recorder operations.

#include "app/stan/Kontekst.h"
#include "app/stan/TabelaPolecen.h"

namespace trasograf {

// Enables or disables every command of the set (the rows of TabelaPolecen that name it).
void UstawPolecenia(Kontekst& k, Zestaw zestaw, bool dostepne);

// Disables every command that touches a route or the recorder; connect, exit and about stay.
void WylaczPolecenia(Kontekst& k);

// Enables open, settings, search and statistics, and download and erase when the recorder
// holds at least one position.
void WlaczPolecenia(Kontekst& k);

// The state right after start-up: the start-up set (open, connect, settings, exit, about)
// and what follows it, nothing else.
void PoleceniaPoczatkowe(Kontekst& k);

} // namespace trasograf
