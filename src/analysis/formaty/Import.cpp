/*
 * Imports a track by recognising the source from its first piece, picking the matching reader from
 * the format table and letting it pass points through a ZapisPunktow into a new record file. The
 * reader reports through the shared WynikImportu. File errors are gathered afterwards from the
 * source, the writer and the closing of the target, and the point counts then decide whether an
 * otherwise clean run still counts as a failure.
 */
#include "analysis/formaty/Import.h"

#include "analysis/formaty/Formaty.h"

#include <expat.h>

#include <optional>

namespace trasograf {

namespace {

// A line of the piece that starts as an NMEA sentence does ("$GPRMC,"): a log that opens with
// a GPS daemon's banner or JSON is a log still.
bool ZdanieNaPoczatkuWiersza(std::string_view p) {
    for (std::size_t i = p.find("\n$"); i != std::string_view::npos; i = p.find("\n$", i + 1)) {
        // For "\n$GPRMC," this takes "$GPRMC,": the dollar, five capitals or digits, and the comma
        // at index 6. An address cut off by the end of the piece comes out shorter than 7 and does
        // not match.
        const std::string_view z = p.substr(i + 1, 7);
        bool adres = z.size() == 7 && z[6] == ',';
        for (std::size_t k = 1; adres && k < 6; ++k)
            adres = (z[k] >= 'A' && z[k] <= 'Z') || (z[k] >= '0' && z[k] <= '9');
        if (adres)
            return true;
    }
    return false;
}

// What the file's first character after a byte-order mark and blanks says it is.
std::optional<TrescPliku> RodzajPliku(std::string_view p) {
    if (p.size() >= 2 && ((p[0] == '\xFF' && p[1] == '\xFE') || (p[0] == '\xFE' && p[1] == '\xFF')))
        return TrescPliku::Xml; // UTF-16: only XML is written so; the root tells which
    if (p.substr(0, 3) == "\xEF\xBB\xBF")
        p.remove_prefix(3);
    while (!p.empty() && (p[0] == ' ' || p[0] == '\t' || p[0] == '\r' || p[0] == '\n'))
        p.remove_prefix(1);
    // An empty source, or a piece of nothing but blanks, ends up as NieRozpoznany in the caller.
    if (p.empty())
        return std::nullopt;
    if (p[0] == '<')
        return TrescPliku::Xml;
    if (p[0] == '$' || ZdanieNaPoczatkuWiersza(p))
        return TrescPliku::Nmea;
    return std::nullopt;
}

} // namespace

const char* OpisBleduXml(int kod) {
    switch (static_cast<XML_Error>(kod)) {
    case XML_ERROR_NO_MEMORY:
        return "brak pamięci";
    case XML_ERROR_NO_ELEMENTS:
    case XML_ERROR_UNCLOSED_TOKEN:
    case XML_ERROR_PARTIAL_CHAR:
    case XML_ERROR_UNCLOSED_CDATA_SECTION:
        return "dokument jest niekompletny (urwany)";
    case XML_ERROR_TAG_MISMATCH:
        return "znacznik zamykający nie pasuje do otwartego elementu";
    case XML_ERROR_INVALID_TOKEN:
        return "niedozwolony znak";
    case XML_ERROR_DUPLICATE_ATTRIBUTE:
        return "powtórzony atrybut";
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT:
        return "dane po końcu dokumentu";
    case XML_ERROR_UNDEFINED_ENTITY:
        return "nieznana encja";
    case XML_ERROR_UNKNOWN_ENCODING:
        return "nieobsługiwane kodowanie znaków";
    case XML_ERROR_INCORRECT_ENCODING:
        return "znaki niezgodne z kodowaniem dokumentu";
    case XML_ERROR_UNBOUND_PREFIX:
        return "nieznany przedrostek przestrzeni nazw";
    default:
        return "błąd składni XML";
    }
}

WynikImportu ImportujTrase(const std::string& zrodlo, const std::string& cel,
                           const StrefaCzasu& strefa, const char* tekstPostepu, IPostep& postep) {
    WynikImportu w;
    PlikWejsciowy we;
    if (const KodIO kod = we.Otworz(zrodlo); kod != IO_OK) {
        postep.Blad(kod);
        w.Blad = BladImportu::Dostep;
        return w;
    }
    const std::string_view poczatek = we.Porcja();
    if (we.Kod() != IO_OK) {
        postep.Blad(we.Kod());
        w.Blad = BladImportu::Dostep;
        return w;
    }
    const auto tresc = RodzajPliku(poczatek);
    const CzytnikTrasy czytaj = tresc ? CzytnikTresci(*tresc) : nullptr;
    if (!czytaj) {
        w.Blad = BladImportu::NieRozpoznany;
        return w;
    }
    // Recognition has used up the first piece, which the reader needs as well.
    we.Cofnij();
    // The target is created only now, so a source that cannot be opened or recognised leaves an
    // existing file at cel untouched.
    PlikRekordow wy;
    if (const KodIO kod = wy.Utworz(cel); kod != IO_OK) {
        postep.Blad(kod);
        w.Blad = BladImportu::Dostep;
        return w;
    }
    ZapisPunktow zapis(wy, strefa);
    if (tekstPostepu)
        postep.Start(tekstPostepu);
    PostepCzytania pc(we, postep);
    czytaj(we, zapis, pc, w);
    (void)zapis.Zakoncz();
    // Reports the first file error only, and lets it replace whatever the reader put in Blad, such
    // as a syntax error or an interruption. The order of the calls below therefore decides which
    // error the user is told; the target is closed even when an earlier step failed.
    const auto bladDostepu = [&](KodIO kod) {
        if (kod == IO_OK || w.Blad == BladImportu::Dostep)
            return;
        postep.Blad(kod);
        w.Blad = BladImportu::Dostep;
    };
    bladDostepu(we.Kod());
    bladDostepu(zapis.Kod());
    bladDostepu(wy.Zamknij());
    if (tekstPostepu)
        postep.Koniec();
    w.Punkty = zapis.Punkty();
    w.Zapisane = zapis.Zapisane();
    w.Pominiete = zapis.Pominiete();
    // An error already set is kept. Otherwise 0 points give BrakPunktow, while 5 points with 0
    // written give BrakZapisanych.
    if (w.Blad == BladImportu::Brak && w.Punkty == 0)
        w.Blad = BladImportu::BrakPunktow;
    else if (w.Blad == BladImportu::Brak && w.Zapisane == 0)
        w.Blad = BladImportu::BrakZapisanych;
    return w;
}

} // namespace trasograf
