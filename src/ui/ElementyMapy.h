#pragma once
// What the map and the speed chart under it draw and take alike.

#include "app/obliczenia/SkalaPredkosci.h"

#include <QColor>
#include <QString>

#include <string>

namespace trasograf::elementy_mapy {

constexpr double Przeciagniecie = 3; // pixels a press may move and still be a click

inline QColor Q(const Kolor& k, int alfa = 255) {
    return QColor(k.R, k.G, k.B, alfa);
}

inline QString Tekst(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace trasograf::elementy_mapy
