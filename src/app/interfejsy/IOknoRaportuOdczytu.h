#pragma once
// The window "Raport odczytu" as the program's behaviour sees it.

#include "app/RaportOdczytu.h"

namespace trasograf {

class IOknoRaportuOdczytu {
public:
    virtual ~IOknoRaportuOdczytu() = default;
    // Shows the report modally; returns when it is closed.
    virtual void Pokaz(const RaportOdczytu& raport) = 0;
};

} // namespace trasograf
