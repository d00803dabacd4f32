/*
 * Builds a tile's address by filling a template in one left-to-right pass, and decides from width
 * and height whether a picture can be a tile.
 */
#include "app/interfejsy/Kafelki.h"

#include <array>
#include <string_view>

namespace trasograf {

std::string AdresKafelka(const std::string& szablon, const Kafelek& k) {
    const std::array<std::pair<std::string_view, int>, 3> pola = {
        {{"{z}", k.Z}, {"{x}", k.X}, {"{y}", k.Y}}};
    std::string adres;
    for (std::size_t i = 0; i < szablon.size();) {
        bool zastapione = false;
        for (const auto& [pole, wartosc] : pola) {
            // Other text, an unknown field such as {s} included, is copied byte by byte:
            // "{z}/{x}/{y}" for Z 3, X 4, Y 2 gives "3/4/2".
            if (std::string_view(szablon).substr(i, pole.size()) == pole) {
                adres += std::to_string(wartosc);
                i += pole.size();
                zastapione = true;
                break;
            }
        }
        if (!zastapione)
            adres += szablon[i++];
    }
    return adres;
}

bool RozmiarKafelka(int szerokosc, int wysokosc) {
    return szerokosc == wysokosc && (szerokosc == BokKafelka || szerokosc == 2 * BokKafelka);
}

} // namespace trasograf
