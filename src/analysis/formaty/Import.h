#pragma once
// The import of a track recorded by another device: a GPX 1.0 or 1.1 track or route (or timed
// waypoints alone), a KML gx:Track or a LineString timed by its placemark's TimeSpan, or an
// NMEA 0183 log (RMC, with GGA for a fix without RMC), read in pieces and written record by
// record into a record file.

#include "analysis/Postep.h"
#include "analysis/formaty/ZapisPunktow.h"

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
    ZdanieNmea,       // no line of the log is a readable sentence, the first is none: Linia
    SumaKontrolna,    // no line of the log is a readable sentence, the first has a bad checksum
    BrakPunktow,      // not one track point
    BrakZapisanych,   // track points, but none that a route record can hold (Pominiete tells why)
    Przerwany,        // the user stopped it (IPostep::Przerwany)
};

// Lines of an NMEA log left out while the rest was read, by reason.
struct PominieteWiersze {
    std::int64_t SumaKontrolna = 0; // a checksum that does not match, or one cut off
    std::int64_t Obce = 0;          // no sentence: a banner, JSON, NUL bytes, an endless line
    std::int64_t Suma() const { return SumaKontrolna + Obce; }
};

// Points of KML lines that had no times of their own, only their placemark's time span: their
// times were spread evenly over it.
struct RozlozoneCzasy {
    std::int64_t Punkty = 0;
    std::int64_t Od = 0, Do = 0; // the spans' earliest start and latest end, UTC seconds
};

struct WynikImportu {
    FormatImportu Format = FormatImportu::Nieznany;
    BladImportu Blad = BladImportu::Brak;
    std::int64_t Linia = 0; // the line of a parse error, from 1
    std::string Opis;       // what is wrong with the XML, in Polish
    std::int64_t Punkty = 0;
    std::int64_t Zapisane = 0;
    PominietePunkty Pominiete;
    PominieteWiersze Wiersze;
    RozlozoneCzasy Rozlozone;
};

// Reads zrodlo into the record file cel (created anew; on failure it holds whatever was
// written and is the caller's to remove). Times are made local in the zone strefa.
// Progress goes by the bytes read; postep.Przerwany() is asked after every piece read.
WynikImportu ImportujTrase(const std::string& zrodlo, const std::string& cel,
                           const StrefaCzasu& strefa, const char* tekstPostepu, IPostep& postep);

// Polish description of an expat error code.
const char* OpisBleduXml(int kodExpat);

} // namespace trasograf
