#pragma once
// The memory download.

#include "app/WidokTrasy.h"
#include <functional>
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
    // "ERROR" from the recorder while the download runs: end it as incomplete.
    void PrzerwijBledem();
    // How the download asks for the link drop when it meets "ERROR" between blocks.
    void UstawZerwanieLacza(std::function<void()> zerwij) { zerwijLacze_ = std::move(zerwij); }

private:
    Kontekst& k_;
    WidokTrasy& widok_;
    std::function<void()> zerwijLacze_;
};

} // namespace trasograf
