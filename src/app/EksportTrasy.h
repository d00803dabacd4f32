#pragma once
// The export command: the text for AutoRoute Express, GPX 1.1 or KML.

#include "analysis/formaty/Formaty.h"
#include "app/stan/Kontekst.h"

#include <string>

namespace trasograf {

// The extension the chosen name carries decides; without a known one, the chosen filter
// (its position in FormatyEksportu).
FormatEksportu FormatEksportuPliku(const std::string& sciezka, int filtr);

// The name of the track in a GPX or KML document: the route file's name without ".trs", or
// "Trasa" for a route not saved yet.
std::string NazwaDokumentu(const std::string& nazwaTrasy);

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
    FormatEksportu format_ = FormatEksportu::Tekst;
};

} // namespace trasograf
