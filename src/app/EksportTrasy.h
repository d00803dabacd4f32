#pragma once
// The text export command.

#include "app/Kontekst.h"

#include <string>

namespace trasograf {

class EksportTrasy {
public:
    EksportTrasy(Kontekst& k) : k_(k) {}

    void EksportujDaneMnClick();
    // Writes the file chosen in the export dialog from the view file.
    void ZapiszEksport();

    // The export dialog's file name, remembered from one export to the next.
    const std::string& NazwaEksportu() const { return nazwa_; }

private:
    Kontekst& k_;
    std::string nazwa_;
};

} // namespace trasograf
