#pragma once
// One logged position, stored byte for byte as a 45-byte record of a route file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace trasograf {

// A length-prefixed text of fixed capacity: one length byte, then Capacity characters.
template <std::size_t Capacity> struct KrotkiTekst {
    std::uint8_t Dlugosc = 0;
    char Znaki[Capacity] = {};

    // A length byte above the capacity (a damaged file) reads as the capacity.
    std::size_t Rozmiar() const { return Dlugosc > Capacity ? Capacity : Dlugosc; }
    std::string_view Widok() const { return {Znaki, Rozmiar()}; }
    std::string Tekst() const { return std::string(Widok()); }

    // Longer values are cut to the capacity; the unused bytes are zeroed.
    void Ustaw(std::string_view tekst) {
        const std::size_t n = tekst.size() > Capacity ? Capacity : tekst.size();
        for (std::size_t i = 0; i < Capacity; ++i)
            Znaki[i] = i < n ? tekst[i] : '\0';
        Dlugosc = static_cast<std::uint8_t>(n);
    }
};

#pragma pack(push, 1)
struct TPozycja {
    KrotkiTekst<8> Data;        // dd/mm/yy
    KrotkiTekst<8> Godzina;     // hh:mm:ss, local time
    KrotkiTekst<10> Szerokosc;  // DDMM.mmmmN or S
    KrotkiTekst<10> Dlugosc;    // DDMM.mmmmE or W
    KrotkiTekst<3> Predkosc;    // whole km/h
    std::uint8_t Wlaczenie = 0; // 1 on the first position after the recorder was switched on
};
#pragma pack(pop)

inline constexpr std::size_t RozmiarPozycji = 45;
static_assert(sizeof(TPozycja) == RozmiarPozycji);
static_assert(offsetof(TPozycja, Data) == 0);
static_assert(offsetof(TPozycja, Godzina) == 9);
static_assert(offsetof(TPozycja, Szerokosc) == 18);
static_assert(offsetof(TPozycja, Dlugosc) == 29);
static_assert(offsetof(TPozycja, Predkosc) == 40);
static_assert(offsetof(TPozycja, Wlaczenie) == 44);

// Two-digit years above 89 belong to the 1900s, all others to the 2000s.
inline int RokZDwochCyfr(int rr) {
    return (rr > 89 ? 1900 : 2000) + rr;
}

// The century of a dd/mm/yy date's year, "19" or "20".
inline const char* Stulecie(std::string_view data) {
    if (data.size() < 8)
        return "20";
    const char a = data[6], b = data[7];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return "20";
    return RokZDwochCyfr((a - '0') * 10 + (b - '0')) < 2000 ? "19" : "20";
}

// dd/mm/yy with the century inserted before the year: dd/mm/yyyy.
inline std::string DataZeStuleciem(std::string_view data) {
    std::string wynik(data);
    wynik.insert(wynik.size() < 6 ? wynik.size() : 6, Stulecie(data));
    return wynik;
}

} // namespace trasograf
