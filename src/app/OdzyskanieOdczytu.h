#pragma once
// After a crash: the download left unsaved in dane.tmp is offered back at the next start.

#include "app/WidokTrasy.h"

namespace trasograf {

class OdzyskanieOdczytu {
public:
    OdzyskanieOdczytu(Kontekst& k, WidokTrasy& widok) : k_(k), widok_(widok) {}

    // With the marker of a download in the working folder: asks whether to recover the
    // route. Yes shows it as a download leaves it (unsaved, named on saving); No removes it.
    // Without a marker nothing happens.
    void PrzyStarcie();

private:
    void Pokaz(std::int64_t ilosc, bool kompletny);

    Kontekst& k_;
    WidokTrasy& widok_;
};

} // namespace trasograf
