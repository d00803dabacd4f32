// This unit carries the SimpleIni template bodies; every other unit sees declarations only.
#define SI_IMPLEMENTATION
#include "platform/PlikIni.h"

#include "app/stan/Ustawienia.h"
#include "route/Konwersje.h"
#include "route/ZapisAtomowy.h"

#include <cerrno>
#include <cstring>

// Emits every member once, so that optimised builds of other units still find them here.
template class CSimpleIniTempl<char, SI_GenericNoCase<char>, SI_ConvertA<char>>;

namespace trasograf {

namespace {
// The file's text as the parser reads it alike every time. A NUL byte would end the text
// there and drop every key after it: it is left out. A CR ends a line with or without its
// LF: a lone one inside a section name stayed part of the name, and every write split that
// line anew. A section line without its "]" ends at the end of the line: the parser would
// take the name on to the next key and write that back as a section of its own. A byte-order
// mark is read as absent where a line starts, as at the start of the file (files joined
// together bring theirs along), so that it never stands first in a file written.
constexpr std::string_view ZnacznikUTF8 = "\xEF\xBB\xBF";

std::string TekstDlaParsera(std::string_view surowa) {
    std::string tresc;
    tresc.reserve(surowa.size());
    for (const char c : surowa)
        if (c != '\0')
            tresc.push_back(c);
    std::string tekst;
    tekst.reserve(tresc.size() + 16);
    std::size_t poczatekLinii = 0;
    const auto KoniecLinii = [&] {
        const std::size_t nawias = tekst.find_first_not_of(" \t", poczatekLinii);
        if (nawias != std::string::npos && tekst[nawias] == '[' &&
            tekst.find(']', nawias) == std::string::npos)
            tekst.push_back(']');
    };
    for (std::size_t i = 0; i < tresc.size(); ++i) {
        char c = tresc[i];
        if (tresc.compare(i, 3, ZnacznikUTF8) == 0 &&
            tekst.find_first_not_of(" \t", poczatekLinii) == std::string::npos) {
            i += 2;
            continue;
        }
        if (c == '\r') {
            if (i + 1 < tresc.size() && tresc[i + 1] == '\n')
                continue;
            c = '\n';
        }
        if (c == '\n') {
            KoniecLinii();
            tekst.push_back(c);
            poczatekLinii = tekst.size();
            continue;
        }
        tekst.push_back(c);
    }
    KoniecLinii();
    return tekst;
}
} // namespace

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
    const std::string tekst = TekstDlaParsera(tresc);
    ini_.LoadData(tekst.data(), tekst.size()); // a byte-order mark, if any, is skipped
}

std::string PlikIni::CzytajTekst(const std::string& sekcja, const std::string& klucz,
                                 const std::string& domyslny) const {
    return ini_.GetValue(sekcja.c_str(), klucz.c_str(), domyslny.c_str());
}

int PlikIni::CzytajLiczbe(const std::string& sekcja, const std::string& klucz, int domyslna) const {
    const char* tekst = ini_.GetValue(sekcja.c_str(), klucz.c_str(), nullptr);
    return tekst ? LiczbaUstawienia(tekst, domyslna) : domyslna;
}

void PlikIni::PiszTekst(const std::string& sekcja, const std::string& klucz,
                        const std::string& wartosc) {
    ini_.SetValue(sekcja.c_str(), klucz.c_str(), wartosc.c_str(), nullptr, /*forceReplace*/ true);
}

void PlikIni::PiszLiczbe(const std::string& sekcja, const std::string& klucz, int wartosc) {
    PiszTekst(sekcja, klucz, std::to_string(wartosc));
}

bool PlikIni::Tekst(std::string& tresc) const {
    tresc.clear();
    // No byte-order mark: the file stays plain text for every editor and for older readers.
    if (ini_.Save(tresc, /*bAddSignature*/ false) < 0)
        return false;
#ifdef _WIN32
    // SimpleIni ends its lines with CR LF on Windows; the file keeps LF on every system.
    std::string lf;
    lf.reserve(tresc.size());
    for (std::size_t i = 0; i < tresc.size(); ++i)
        if (tresc[i] != '\r' || i + 1 == tresc.size() || tresc[i + 1] != '\n')
            lf += tresc[i];
    tresc = std::move(lf);
#endif
    return true;
}

bool PlikIni::Zapisz(std::string& blad) {
    std::string tresc;
    KodIO kod = Tekst(tresc) ? IO_OK : IO_BladZapisu;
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
    const std::string domyslna = SciezkaDomyslnaPortu(numer);
    const std::string sciezka =
        ini.CzytajTekst(klucze::SekcjaPolaczenie, klucze::Urzadzenie(numer), domyslna);
    return sciezka.empty() ? domyslna : sciezka;
}

std::string SciezkaDomyslnaPortu(int numer) {
// Qt-free, so that the settings fuzzer builds it without Qt.
#ifdef _WIN32
    return "COM" + std::to_string(numer);
#else
    return "/dev/ttyS" + std::to_string(numer - 1);
#endif
}

} // namespace trasograf
