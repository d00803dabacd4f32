#pragma once
// Base map tiles as the map asks for them: by zoom and column and row of the Web Mercator
// square, fetched elsewhere and delivered later, so that the map never waits for them.

#include <string>
#include <tuple>
#include <vector>

namespace trasograf {

struct Kafelek {
    int Z = 0, X = 0, Y = 0;
    bool operator==(const Kafelek& o) const { return Z == o.Z && X == o.X && Y == o.Y; }
    bool operator<(const Kafelek& o) const { return std::tie(Z, X, Y) < std::tie(o.Z, o.X, o.Y); }
};

struct ZadanieKafelka {
    Kafelek K;
    std::string Adres;
};

// The URL of a tile: {z}, {x} and {y} of the template replaced by its numbers.
std::string AdresKafelka(const std::string& szablon, const Kafelek& k);

// A tile's picture is a square of 256 pixels, or of 512 from a server for dense screens; a
// picture declaring any other size is not a tile and is not decoded.
inline constexpr int BokKafelka = 256;
bool RozmiarKafelka(int szerokosc, int wysokosc);

class IOdbiorcaKafelkow {
public:
    virtual ~IOdbiorcaKafelkow() = default;
    virtual void KafelekPobrany(const Kafelek& k, const std::string& bajty) = 0;
    virtual void KafelekNiedostepny(const Kafelek& k) = 0;
};

class IZrodloKafelkow {
public:
    virtual ~IZrodloKafelkow() = default;
    virtual void UstawOdbiorce(IOdbiorcaKafelkow* odbiorca) = 0;
    // The tiles the map lacks now, the most needed first. Tiles asked for before and missing
    // here are not wanted any more: those still waiting are dropped, those on their way finish.
    // Every tile fetched is answered once: its bytes, or that it is unavailable.
    virtual void Zadaj(const std::vector<ZadanieKafelka>& zadania) = 0;
};

} // namespace trasograf
