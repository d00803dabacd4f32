#pragma once
// Access to the settings file Rejestrator.ini.

#include <string>

namespace trasograf {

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
