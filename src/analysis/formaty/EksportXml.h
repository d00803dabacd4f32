#pragma once
// The route as a GPX 1.1 or KML 2.2 document for map programs, written record by record.

#include "analysis/Postep.h"
#include "route/StrefaCzasu.h"
#include "route/TPozycja.h"

#include <cstdint>
#include <string>

namespace trasograf {

struct OpcjeEksportuXml {
    std::string Nazwa;                // the track's (GPX) or the document's (KML) name
    StrefaCzasu Strefa;               // the zone of the records' local times
    std::int64_t CzasEksportuUtc = 0; // the moment of the export, seconds since 1970
};

struct WynikEksportuXml {
    bool Utworzony = false;      // the file was created
    bool Pelny = false;          // every record was read and the file closed without error
    std::int64_t Punkty = 0;     // records written as points
    std::int64_t Pominiete = 0;  // records left out: see PunktRekordu
    std::int64_t Dwuznaczne = 0; // records of the hour that came twice, read as the earlier
};

// A record as the documents write it.
struct PunktMapy {
    std::int32_t Szerokosc = 0, Dlugosc = 0; // millionths of a degree, south and west negative
    char Data[10] = {};                      // yyyy-mm-dd
    char Czas[8] = {};                       // hh:mm:ss
    int Predkosc = -1;                       // km/h; -1 when the text is no whole number
    std::int64_t Lokalny = 0; // the local date and time as seconds since 1970, as if UTC
};

// False for a record that has no place on a map: a date that is not on the calendar, a time
// that is no time of day, or a position that is no DDMM.mmmm text within the globe.
bool PunktRekordu(const TPozycja& p, PunktMapy& w);

// The xsd:dateTime of a point's local time with the zone's offset at that time, e.g.
// 2021-08-17T10:53:25+01:00.
std::string CzasXsd(const PunktMapy& p, const StrefaCzasu& strefa);

// Writes the view file as GPX: metadata with the time of export and the bounds, one trk, one
// trkseg per recording (a new one at every power-on record), one trkpt per record with its
// speed in the Garmin track-point extension. The view is read twice: bounds first.
WynikEksportuXml ZapiszGpx(const std::string& widok, const std::string& cel,
                           const OpcjeEksportuXml& o, const char* tekstPostepu, IPostep& postep);

// Writes the view file as KML: per recording a start and an end point with their date and time,
// and a gx:Track that keeps each point's time and speed.
WynikEksportuXml ZapiszKml(const std::string& widok, const std::string& cel,
                           const OpcjeEksportuXml& o, const char* tekstPostepu, IPostep& postep);

} // namespace trasograf
