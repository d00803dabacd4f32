#pragma once
// The import command: a track of another device (GPX, KML or NMEA) becomes the current route,
// unsaved, as a download leaves it.

#include "app/PlikiTras.h"
#include "app/WidokTrasy.h"

#include <string>

namespace trasograf {

class ImportTrasy {
public:
    ImportTrasy(Kontekst& k, WidokTrasy& widok, PlikiTras& pliki)
        : k_(k), widok_(widok), pliki_(pliki) {}

    void ImportujMnClick();
    // Reads the file into the working folder and, when that succeeds, shows it as the current
    // route; on any failure the route shown stays as it was. True when the route was replaced.
    bool Importuj(const std::string& plik);
    // The user stops the running import (Esc, "Przerwij"): it ends as though never begun.
    void PrzerwijImportBtnClick();

private:
    Kontekst& k_;
    WidokTrasy& widok_;
    PlikiTras& pliki_;
    bool wToku_ = false;
    bool przerwany_ = false;
};

// The save dialog's proposal for a route imported from the file: its name with ".trs".
std::string NazwaZapisuImportu(const std::string& plik);

} // namespace trasograf
