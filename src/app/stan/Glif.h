#pragma once
// The pictures of the toolbar's buttons, named without Qt: ui/Glify draws each.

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
    Dopasuj // the map window's own button
};

} // namespace trasograf
