#pragma once
// The import of a track recorded by another device: a GPX 1.0 or 1.1 track or route, a KML
// LineString or gx:Track, or an NMEA 0183 log (RMC, with GGA for a fix without RMC), read in
// pieces and written record by record into a record file.

#include "analysis/Postep.h"
#include "analysis/ZapisPunktow.h"

#include <cstdint>
#include <string>

namespace trasograf {

enum class FormatImportu { Nieznany, Gpx, Kml, Nmea };

enum class BladImportu {
    Brak,
    Dostep,           // a file operation failed; it was told through IPostep::Blad
    NieRozpoznany,    // neither XML nor NMEA
    InnyXml,          // XML, but neither GPX nor KML
    SkladniaXml,      // not well-formed XML (a cut-off document too): Linia, Opis
    RozwinieciaEncji, // XML whose entities expand far beyond the document (billion laughs)
    EncjaZewnetrzna,  // XML declaring an external entity, which is never read (XXE)
    ZdanieNmea,       // a line that is no NMEA sentence: Linia
    SumaKontrolna,    // an NMEA sentence whose checksum does not match: Linia
    BrakPunktow,      // not one track point
    BrakZapisanych,   // track points, but none that a route record can hold (Pominiete tells why)
    Przerwany,        // the user stopped it (IPostep::Przerwany)
};

struct WynikImportu {
    FormatImportu Format = FormatImportu::Nieznany;
    BladImportu Blad = BladImportu::Brak;
    std::int64_t Linia = 0; // the line of a parse error, from 1
    std::string Opis;       // what is wrong with the XML, in Polish
    std::int64_t Punkty = 0;
    std::int64_t Zapisane = 0;
    PominietePunkty Pominiete;
};

// Reads zrodlo into the record file cel (created anew; on failure it holds whatever was
// written and is the caller's to remove). Times are shifted from UTC by offsetGodzin hours.
// Progress goes by the bytes read; postep.Przerwany() is asked after every piece read.
WynikImportu ImportujTrase(const std::string& zrodlo, const std::string& cel, int offsetGodzin,
                           const char* tekstPostepu, IPostep& postep);

// Polish description of an expat error code.
const char* OpisBleduXml(int kodExpat);

} // namespace trasograf
