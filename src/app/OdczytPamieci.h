#pragma once
// The memory download.

#include "app/WidokTrasy.h"
#include <string_view>

namespace trasograf {

class OdczytPamieci {
public:
    OdczytPamieci(Kontekst& k, WidokTrasy& widok) : k_(k), widok_(widok) {}

    void WczytajDaneMnClick();
    // Takes the bytes of one port event; returns how many it took (the rest follow the download).
    std::size_t Bajty(std::string_view bajty);
    void DataTimeOutTmrTimer();
    void ZakonczOdczyt();
    void ZamknijPlik();

private:
    Kontekst& k_;
    WidokTrasy& widok_;
};

} // namespace trasograf
