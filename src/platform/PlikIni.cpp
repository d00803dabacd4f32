// This unit carries the SimpleIni template bodies; every other unit sees declarations only.
#define SI_IMPLEMENTATION
#include "platform/PlikIni.h"

#include "route/Konwersje.h"
#include "route/ZapisAtomowy.h"

#include <cerrno>
#include <cstring>

// Emits every member once, so that optimised builds of other units still find them here.
template class CSimpleIniTempl<char, SI_GenericNoCase<char>, SI_ConvertA<char>>;

namespace trasograf {

PlikIni::PlikIni(std::string sciezka) : sciezka_(std::move(sciezka)) {
    ini_.SetSpaces(false); // key=value, as the file has always been written
}

void PlikIni::Wczytaj() {
    std::string tresc;
    // A missing file, or anything but a regular file, reads as empty; a FIFO never blocks.
    if (CzytajCalyPlik(sciezka_, tresc) != IO_OK)
        tresc.clear();
    WczytajTekst(tresc);
}

void PlikIni::WczytajTekst(std::string_view tresc) {
    ini_.Reset();
    // A NUL byte would end the parser's text there and drop every key after it.
    std::string bezZer;
    bezZer.reserve(tresc.size());
    for (const char c : tresc)
        if (c != '\0')
            bezZer.push_back(c);
    ini_.LoadData(bezZer.data(), bezZer.size()); // a byte-order mark, if any, is skipped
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
    std::string tresc;
    // No byte-order mark: the file stays plain text for every editor and for older readers.
    KodIO kod = ini_.Save(tresc, /*bAddSignature*/ false) < 0 ? IO_BladZapisu : IO_OK;
    if (kod == IO_OK)
        kod = ZapiszAtomowo(sciezka_, tresc);
    if (kod == IO_OK)
        return true;
    std::string opis = OpisBleduPliku(kod);
    if (opis.empty() && kod > 0)
        opis = std::strerror(kod);
    blad = "Nie można zapisać pliku " + sciezka_ + (opis.empty() ? "" : ": " + opis);
    return false;
}

std::string SciezkaPortu(const std::string& plikIni, int numer) {
    PlikIni ini(plikIni);
    ini.Wczytaj();
    const std::string klucz = "COM" + std::to_string(numer);
    const std::string domyslna = "/dev/ttyS" + std::to_string(numer - 1);
    const std::string sciezka = ini.CzytajTekst("Polaczenie", klucz, domyslna);
    return sciezka.empty() ? domyslna : sciezka;
}

} // namespace trasograf
