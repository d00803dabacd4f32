#pragma once
// The one list of the file formats a route is exported to and imported from: their extensions,
// the file dialogs' filters, the names trasograf-cli knows them by, and the writer or reader of
// each. A new format is a row here and its writer or reader.

#include "analysis/formaty/CzytnikiTras.h"
#include "analysis/formaty/EksportXml.h"

#include <array>
#include <string>
#include <string_view>

namespace trasograf {

enum class FormatEksportu { Tekst, Gpx, Kml };

// Writes the records of the view file into cel; the text export needs none of the options.
using ZapisEksportu = WynikEksportuXml (*)(const std::string& widok, const std::string& cel,
                                           const OpcjeEksportuXml& opcje, const char* tekstPostepu,
                                           IPostep& postep);
WynikEksportuXml ZapiszTekst(const std::string& widok, const std::string& cel,
                             const OpcjeEksportuXml& opcje, const char* tekstPostepu,
                             IPostep& postep);

struct OpisEksportu {
    FormatEksportu Format;
    const char* Rozszerzenie; // lower case with its dot; trasograf-cli names the format by it
    const char* Filtr;        // the export dialog's filter, "text|pattern"
    const char* Nazwa;        // trasograf-cli's help: what the file is
    bool CzasyUtc;            // the document carries UTC times: it needs the zone of the settings
    ZapisEksportu Zapisz;
};

// The export dialog's order: its first filter is the default.
inline constexpr std::array<OpisEksportu, 3> FormatyEksportu = {{
    {FormatEksportu::Tekst, ".txt", "AutoRoute Express (plik tekstowy)|*.txt",
     "AutoRoute Express, tekst rozdzielany przecinkami", false, &ZapiszTekst},
    {FormatEksportu::Gpx, ".gpx", "GPX 1.1 (*.gpx)|*.gpx", "GPX 1.1", true, &ZapiszGpx},
    {FormatEksportu::Kml, ".kml", "KML (*.kml)|*.kml", "KML", true, &ZapiszKml},
}};

const OpisEksportu& Eksport(FormatEksportu f);
// The format the file's extension names, whatever its case; none for another extension.
const OpisEksportu* EksportPoRozszerzeniu(std::string_view nazwaPliku);

// What a file's first bytes show it to be, which decides its reader: the extension does not.
enum class TrescPliku { Xml, Nmea };

using CzytnikTrasy = void (*)(PlikWejsciowy& plik, ZapisPunktow& zapis, PostepCzytania& postep,
                              WynikImportu& w);

struct OpisImportu {
    const char* Nazwa;                 // in the first filter, "Pliki GPX, KML i NMEA"
    const char* Opis;                  // in the format's own filter, "NMEA 0183"
    std::array<const char*, 4> Wzorce; // the file names the dialog shows; unused ones null
    TrescPliku Tresc;
    CzytnikTrasy Czytaj;
};

// The import dialog's order; one reader reads both GPX and KML, telling them by the root.
inline constexpr std::array<OpisImportu, 3> FormatyImportu = {{
    {"GPX", "GPX", {"*.gpx"}, TrescPliku::Xml, &CzytajXml},
    {"KML", "KML", {"*.kml"}, TrescPliku::Xml, &CzytajXml},
    {"NMEA", "NMEA 0183", {"*.nmea", "*.nma", "*.log", "*.txt"}, TrescPliku::Nmea, &CzytajNmea},
}};

// The reader of a file whose first bytes show this.
CzytnikTrasy CzytnikTresci(TrescPliku t);

// The import dialog's filters: every format at once ("Pliki GPX, KML i NMEA (*.gpx ...)|..."),
// then each format's own ("GPX (*.gpx)|*.gpx").
std::string FiltrWszystkichImportow();
std::string FiltrImportu(const OpisImportu& f);

} // namespace trasograf
