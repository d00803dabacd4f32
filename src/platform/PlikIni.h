#pragma once
// Rejestrator.ini through SimpleIni, which keeps comments, order and unknown keys on write.

#include "app/interfejsy/IPlikUstawien.h"

#include <SimpleIni.h>

#include <string>
#include <string_view>

namespace trasograf {

class PlikIni : public IPlikUstawien {
public:
    explicit PlikIni(std::string sciezka);

    void Wczytaj() override;
    // The file's bytes as Wczytaj reads them.
    void WczytajTekst(std::string_view tresc);
    std::string CzytajTekst(const std::string& sekcja, const std::string& klucz,
                            const std::string& domyslny) const override;
    int CzytajLiczbe(const std::string& sekcja, const std::string& klucz,
                     int domyslna) const override;
    void PiszTekst(const std::string& sekcja, const std::string& klucz,
                   const std::string& wartosc) override;
    void PiszLiczbe(const std::string& sekcja, const std::string& klucz, int wartosc) override;
    // Written whole or not at all (a temporary file renamed over the old one).
    bool Zapisz(std::string& blad) override;
    // The file's text as Zapisz writes it; false when it cannot be made.
    bool Tekst(std::string& tresc) const;

    const std::string& Sciezka() const { return sciezka_; }

private:
    std::string sciezka_;
    // Duplicate keys are kept as they are; a read takes the first, a write replaces them all.
    CSimpleIniA ini_{/*utf8*/ true, /*multiKey*/ true, /*multiLine*/ false};
};

// Device path of COMn: key COMn of section [Polaczenie] in the settings file `plikIni`,
// else SciezkaDomyslnaPortu.
std::string SciezkaPortu(const std::string& plikIni, int numer);

// What COMn stands for without a mapping: /dev/ttyS0 to /dev/ttyS3, on Windows COMn itself.
std::string SciezkaDomyslnaPortu(int numer);

} // namespace trasograf
