// This unit carries the SimpleIni template bodies; every other unit sees declarations only.
#define SI_IMPLEMENTATION
#include "platform/PlikIni.h"

#include "route/Konwersje.h"

#include <cerrno>
#include <cstring>

namespace trasograf {

PlikIni::PlikIni(std::string sciezka) : sciezka_(std::move(sciezka)) {}

void PlikIni::Wczytaj() {
    ini_.Reset();
    ini_.LoadFile(sciezka_.c_str()); // a missing file reads as empty
}

std::string PlikIni::CzytajTekst(const std::string& sekcja, const std::string& klucz,
                                 const std::string& domyslny) const {
    return ini_.GetValue(sekcja.c_str(), klucz.c_str(), domyslny.c_str());
}

int PlikIni::CzytajLiczbe(const std::string& sekcja, const std::string& klucz,
                          int domyslna) const {
    const char* tekst = ini_.GetValue(sekcja.c_str(), klucz.c_str(), nullptr);
    if (!tekst)
        return domyslna;
    const auto liczba = LiczbaScisle(tekst);
    if (!liczba || *liczba < INT32_MIN || *liczba > INT32_MAX)
        return domyslna;
    return static_cast<int>(*liczba);
}

void PlikIni::PiszTekst(const std::string& sekcja, const std::string& klucz,
                        const std::string& wartosc) {
    ini_.SetValue(sekcja.c_str(), klucz.c_str(), wartosc.c_str());
}

void PlikIni::PiszLiczbe(const std::string& sekcja, const std::string& klucz, int wartosc) {
    PiszTekst(sekcja, klucz, std::to_string(wartosc));
}

bool PlikIni::Zapisz(std::string& blad) {
    errno = 0;
    if (ini_.SaveFile(sciezka_.c_str()) < 0) {
        blad = "Nie można zapisać pliku " + sciezka_ + (errno ? ": " + std::string(std::strerror(errno)) : "");
        return false;
    }
    return true;
}

} // namespace trasograf
