#pragma once
// The settings file as a command line sees it: Rejestrator.ini with the values given as
// options on top. The program reads the settings again at several steps (connecting, the
// statistics), so the options must hold there too; they never reach the file.

#include "app/interfejsy/IPlikUstawien.h"

#include <map>
#include <string>
#include <utility>

namespace trasograf::cli {

class UstawieniaTerminala : public IPlikUstawien {
public:
    explicit UstawieniaTerminala(IPlikUstawien& plik) : plik_(plik) {}

    // The key reads as this value; a write of it leaves the file's own value.
    void Nadpisz(const std::string& sekcja, const std::string& klucz, std::string wartosc);

    void Wczytaj() override { plik_.Wczytaj(); }
    std::string CzytajTekst(const std::string& sekcja, const std::string& klucz,
                            const std::string& domyslny) const override;
    int CzytajLiczbe(const std::string& sekcja, const std::string& klucz,
                     int domyslna) const override;
    void PiszTekst(const std::string& sekcja, const std::string& klucz,
                   const std::string& wartosc) override;
    void PiszLiczbe(const std::string& sekcja, const std::string& klucz, int wartosc) override;
    bool Zapisz(std::string& blad) override { return plik_.Zapisz(blad); }

private:
    const std::string* Nadpisany(const std::string& sekcja, const std::string& klucz) const;

    IPlikUstawien& plik_;
    std::map<std::pair<std::string, std::string>, std::string> nadpisane_;
};

} // namespace trasograf::cli
