#pragma once
// The toolbar's glyphs, drawn in code so that they stay sharp at any size.

#include <QIcon>

namespace trasograf {

enum class Glif {
    Otworz,
    Zapisz,
    Eksport,
    Szukaj,
    Polacz,
    Wczytaj,
    Raport,
    Kasuj,
    Ustawienia,
    Mapa,
    Dopasuj
};

QIcon IkonaGlifu(Glif g);

// The program's icon: a route drawn from a start point to a finish flag.
QIcon IkonaProgramu();

} // namespace trasograf
