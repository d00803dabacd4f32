#pragma once
// The toolbar's glyphs, drawn in code so that they stay sharp at any size.

#include "app/stan/Glif.h"

#include <QIcon>

namespace trasograf {

QIcon IkonaGlifu(Glif g);

// The program's icon: a route drawn from a start point to a finish flag.
QIcon IkonaProgramu();

} // namespace trasograf
