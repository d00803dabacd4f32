#pragma once
// The lengths the database keeps, checked alike by every implementation of IBazaPrzejazdow:
// a text the editors would not let through is refused with a message, never cut.

#include "app/interfejsy/IBazaPrzejazdow.h"

#include <string>

namespace trasograf {

// The message for the first text too long to keep; empty when all fit.
std::string ZaDlugiTekst(const Pojazd& pojazd);
std::string ZaDlugiTekst(const Miejsce& miejsce);
std::string ZaDlugiTekst(const Adnotacja& adnotacja);

} // namespace trasograf
