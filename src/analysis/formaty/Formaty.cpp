/*
 * Looks rows up in the format tables and joins their names and patterns into the import dialog's
 * filter texts. A lookup walks its table in order and returns the first match, as a reference or
 * pointer into the table or as the row's reader. The text export's writer is also fitted here to
 * the signature the export table calls.
 */
#include "analysis/formaty/Formaty.h"

#include "analysis/formaty/Eksport.h"

#include <cctype>

namespace trasograf {

namespace {
// Whether nazwa ends with koniec, whatever the case of its letters.
bool KonczySieNa(std::string_view nazwa, std::string_view koniec) {
    // The sizes are unsigned: for a name shorter than the extension the subtraction below would
    // wrap and substr would throw.
    if (nazwa.size() < koniec.size())
        return false;
    const std::string_view k = nazwa.substr(nazwa.size() - koniec.size());
    for (std::size_t i = 0; i < k.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(k[i])) !=
            std::tolower(static_cast<unsigned char>(koniec[i])))
            return false;
    return true;
}

// "GPX, KML i NMEA"
std::string Wyliczenie() {
    std::string t;
    for (std::size_t i = 0; i < FormatyImportu.size(); ++i)
        t += (i == 0                           ? ""
              : i + 1 == FormatyImportu.size() ? " i "
                                               : ", ") +
             std::string(FormatyImportu[i].Nazwa);
    return t;
}

// "(*.nmea *.nma)|*.nmea;*.nma" of these formats.
std::string Wzorce(const OpisImportu* od, const OpisImportu* po) {
    std::string widoczne, filtr;
    // po is one past the last row, and the null slots of a row's pattern array are skipped.
    for (const OpisImportu* f = od; f != po; ++f)
        for (const char* w : f->Wzorce)
            if (w) {
                widoczne += (widoczne.empty() ? "" : " ") + std::string(w);
                filtr += (filtr.empty() ? "" : ";") + std::string(w);
            }
    return "(" + widoczne + ")|" + filtr;
}
} // namespace

WynikEksportuXml ZapiszTekst(const std::string& widok, const std::string& cel,
                             const OpcjeEksportuXml&, const char* tekstPostepu, IPostep& postep) {
    // Only the two flags are carried over, so Punkty stays 0 even after a full text export.
    const WynikEksportu w = ZapiszEksportDoPliku(widok, cel, tekstPostepu, postep);
    WynikEksportuXml wynik;
    wynik.Utworzony = w.Utworzony;
    wynik.Pelny = w.Pelny;
    return wynik;
}

const OpisEksportu& Eksport(FormatEksportu f) {
    for (const OpisEksportu& o : FormatyEksportu)
        if (o.Format == f)
            return o;
    // Reached only by a value without a row, which gets the text export.
    return FormatyEksportu.front();
}

const OpisEksportu* EksportPoRozszerzeniu(std::string_view nazwaPliku) {
    for (const OpisEksportu& o : FormatyEksportu)
        if (KonczySieNa(nazwaPliku, o.Rozszerzenie))
            return &o;
    return nullptr;
}

CzytnikTrasy CzytnikTresci(TrescPliku t) {
    // The GPX and KML rows share Xml and one reader, so the first match serves both.
    for (const OpisImportu& o : FormatyImportu)
        if (o.Tresc == t)
            return o.Czytaj;
    return nullptr;
}

std::string FiltrWszystkichImportow() {
    return "Pliki " + Wyliczenie() + " " +
           Wzorce(FormatyImportu.data(), FormatyImportu.data() + FormatyImportu.size());
}

std::string FiltrImportu(const OpisImportu& f) {
    return std::string(f.Opis) + " " + Wzorce(&f, &f + 1);
}

} // namespace trasograf
