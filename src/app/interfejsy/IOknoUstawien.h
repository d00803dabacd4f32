#pragma once
// The settings dialog TUstawFrm as the program's behaviour sees it.

#include "app/stan/Ustawienia.h"

namespace trasograf {

class IOknoUstawien {
public:
    virtual ~IOknoUstawien() = default;
    // Shows the dialog modally over the in-memory copy of the settings (port choices enabled
    // by ustawienia.PortDostepny). Closed with OK, after the checks of the fuel values, the
    // copy takes the dialog's values and the result is true; otherwise it stays as it was.
    virtual bool Pokaz(Ustawienia& ustawienia) = 0;
};

} // namespace trasograf
