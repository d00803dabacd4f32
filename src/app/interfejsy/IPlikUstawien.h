#pragma once
// Access to the settings file Rejestrator.ini.

#include "route/Liczby.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace trasograf {

// A whole number of the settings file: a strict integer that fits an int, else `domyslna`.
inline int LiczbaUstawienia(std::string_view tekst, int domyslna) {
    const auto liczba = LiczbaScisle(tekst);
    if (!liczba || *liczba < INT32_MIN || *liczba > INT32_MAX)
        return domyslna;
    return static_cast<int>(*liczba);
}

class IPlikUstawien {
public:
    virtual ~IPlikUstawien() = default;
    // Reads the file again; a missing or unreadable file reads as empty.
    virtual void Wczytaj() = 0;
    virtual std::string CzytajTekst(const std::string& sekcja, const std::string& klucz,
                                    const std::string& domyslny) const = 0;
    // A value that is not a whole number reads as the default.
    virtual int CzytajLiczbe(const std::string& sekcja, const std::string& klucz,
                             int domyslna) const = 0;
    virtual void PiszTekst(const std::string& sekcja, const std::string& klucz,
                           const std::string& wartosc) = 0;
    virtual void PiszLiczbe(const std::string& sekcja, const std::string& klucz, int wartosc) = 0;
    // Writes the file, keeping its other keys, sections and comments; false with a message.
    virtual bool Zapisz(std::string& blad) = 0;
};

} // namespace trasograf
