// This unit carries the SimpleIni template bodies; every other unit sees declarations only.
#define SI_IMPLEMENTATION
#include "platform/PlikIni.h"

#include "route/Konwersje.h"

#include <QtGlobal>

#include <cerrno>
#include <cstring>

// Emits every member once, so that optimised builds of other units still find them here.
template class CSimpleIniTempl<char, SI_GenericNoCase<char>, SI_ConvertA<char>>;

namespace trasograf {

PlikIni::PlikIni(std::string sciezka) : sciezka_(std::move(sciezka)) {
    ini_.SetSpaces(false); // key=value, as the file has always been written
}

void PlikIni::Wczytaj() {
    ini_.Reset();
    ini_.LoadFile(sciezka_.c_str()); // a missing file reads as empty
}

std::string PlikIni::CzytajTekst(const std::string& sekcja, const std::string& klucz,
                                 const std::string& domyslny) const {
    return ini_.GetValue(sekcja.c_str(), klucz.c_str(), domyslny.c_str());
}

int PlikIni::CzytajLiczbe(const std::string& sekcja, const std::string& klucz, int domyslna) const {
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
    ini_.SetValue(sekcja.c_str(), klucz.c_str(), wartosc.c_str(), nullptr, /*forceReplace*/ true);
}

void PlikIni::PiszLiczbe(const std::string& sekcja, const std::string& klucz, int wartosc) {
    PiszTekst(sekcja, klucz, std::to_string(wartosc));
}

bool PlikIni::Zapisz(std::string& blad) {
    errno = 0;
    if (ini_.SaveFile(sciezka_.c_str()) < 0) {
        blad = "Nie można zapisać pliku " + sciezka_ +
               (errno ? ": " + std::string(std::strerror(errno)) : "");
        return false;
    }
    return true;
}

std::string SciezkaPortu(const std::string& plikIni, int numer) {
    PlikIni ini(plikIni);
    ini.Wczytaj();
    const std::string klucz = "COM" + std::to_string(numer);
    const std::string domyslna = SciezkaDomyslnaPortu(numer);
    const std::string sciezka = ini.CzytajTekst("Polaczenie", klucz, domyslna);
    return sciezka.empty() ? domyslna : sciezka;
}

std::string SciezkaDomyslnaPortu(int numer) {
#ifdef Q_OS_WIN
    return "COM" + std::to_string(numer);
#else
    return "/dev/ttyS" + std::to_string(numer - 1);
#endif
}

} // namespace trasograf
