#pragma once
// Routes and helpers shared by the GPX/KML export and import tests.

#include "Rekordy.h"
#include "analysis/formaty/EksportXml.h"
#include "analysis/formaty/Import.h"
#include "route/DataCzas.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace trasograf {
inline const char* NazwaFormatu(FormatImportu f) {
    return f == FormatImportu::Gpx    ? "GPX"
           : f == FormatImportu::Kml  ? "KML"
           : f == FormatImportu::Nmea ? "NMEA"
                                      : "nieznany";
}
inline void PrintTo(FormatImportu f, std::ostream* o) {
    *o << NazwaFormatu(f);
}
} // namespace trasograf

namespace trasograf::testy {

inline std::filesystem::path DaneTestow() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "data";
}

// Two recordings: the first crosses midnight and holds a date that is not on the calendar,
// the second lies south and west.
inline std::vector<TPozycja> MalaTrasa() {
    return {
        Poz("17/08/21", "23:59:50", "0", true, "5213.4567N", "2100.1234E"),
        Poz("17/08/21", "23:59:58", "57", false, "5213.5000N", "2100.2000E"),
        Poz("18/08/21", "00:00:06", "124", false, "5213.6000N", "2100.3000E"),
        Poz("31/02/21", "00:00:14", "60", false, "5213.7000N", "2100.4000E"),
        Poz("18/08/21", "10:53:25", "0", true, "3352.1234S", "0712.5000W"),
        Poz("18/08/21", "10:53:35", "36", false, "3352.2000S", "0712.4000W"),
    };
}

inline OpcjeEksportuXml OpcjeMalejTrasy() {
    return {"środa", 1, 1678878000}; // 15 March 2023, 11:00 UTC
}

// n records, 7 s apart from 31/12/99 23:00:00, in both hemispheres of both axes, every speed
// from 0 to 200 km/h, a new recording every 97 records.
inline std::vector<TPozycja> RoznaTrasa(int n) {
    std::vector<TPozycja> w;
    const double poczatek = *KodujDate(1999, 12, 31) + *KodujCzas(23, 0, 0);
    char d[16], g[16], sz[16], dl[16];
    for (int i = 0; i < n; ++i) {
        const double chwila = poczatek + i * 7.0 / 86400.0;
        const RozbitaData rd = DekodujDate(chwila);
        const RozbityCzas rc = DekodujCzas(chwila);
        std::snprintf(d, sizeof d, "%02d/%02d/%02d", rd.Dzien, rd.Miesiac, rd.Rok % 100);
        std::snprintf(g, sizeof g, "%02d:%02d:%02d", rc.Godzina, rc.Minuta, rc.Sekunda);
        std::snprintf(sz, sizeof sz, "%02d%02d.%04d%c", i * 7 % 91 == 90 ? 90 : i * 7 % 90,
                      i * 7 % 91 == 90 ? 0 : i * 13 % 60, i * 7 % 91 == 90 ? 0 : i * 7919 % 10000,
                      i % 3 == 0 ? 'S' : 'N');
        std::snprintf(dl, sizeof dl, "%02d%02d.%04d%c", i * 11 % 100, i * 17 % 60,
                      i * 104729 % 10000, i % 4 == 0 ? 'W' : 'E');
        w.push_back(Poz(d, g, std::to_string(i * 37 % 201), i % 97 == 0, sz, dl));
    }
    return w;
}

// An NMEA sentence with its checksum.
inline std::string Zdanie(const std::string& tresc) {
    int x = 0;
    for (const char c : tresc)
        x ^= static_cast<unsigned char>(c);
    char suma[8];
    std::snprintf(suma, sizeof suma, "*%02X\r\n", x);
    return "$" + tresc + suma;
}

// A GPX point named by entities of the document's own DTD.
inline std::string Encje(const std::string& deklaracje, const std::string& tresc) {
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE gpx [\n" + deklaracje + "]>\n<gpx><trk><name>" +
           tresc +
           "</name><trkseg><trkpt lat=\"52\" lon=\"21\"><time>2021-08-17T10:00:00Z</time>"
           "</trkpt></trkseg></trk></gpx>\n";
}

// A few hundred bytes whose entities would expand into a gigabyte ("billion laughs").
inline std::string MiliardSmiechow() {
    std::string d = "<!ENTITY a0 \"ha\">\n";
    for (int i = 1; i <= 9; ++i) {
        d += "<!ENTITY a" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            d += "&a" + std::to_string(i - 1) + ";";
        d += "\">\n";
    }
    return Encje(d, "&a9;");
}

// A track of n points, one every 10 s from 17 August 2021 10:00 UTC, as each reader takes it:
// GPX trkpt, KML gx:Track, NMEA RMC. Each point takes some 60 to 120 bytes.
inline std::string DlugiSlad(FormatImportu f, int n) {
    std::string t = f == FormatImportu::Gpx ? "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" "
                                              "xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                                              "<trk><trkseg>\n"
                    : f == FormatImportu::Kml
                        ? "<?xml version=\"1.0\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\" "
                          "xmlns:gx=\"http://www.google.com/kml/ext/2.2\">\n<Document><Placemark>"
                          "<gx:Track>\n"
                        : "";
    std::string koordynaty; // KML: the places follow all the times
    char b[160];
    for (int i = 0; i < n; ++i) {
        const int s = i * 10, godz = 10 + s / 3600, min = s / 60 % 60, sek = s % 60;
        const double sz = 52.0 + i * 1e-5, dl = 21.0 + i * 1e-5;
        if (f == FormatImportu::Gpx) {
            std::snprintf(b, sizeof b,
                          "<trkpt lat=\"%.6f\" lon=\"%.6f\"><time>2021-08-17T%02d:%02d:%02dZ"
                          "</time></trkpt>\n",
                          sz, dl, godz % 24, min, sek);
            t += b;
        } else if (f == FormatImportu::Kml) {
            std::snprintf(b, sizeof b, "<when>2021-08-17T%02d:%02d:%02dZ</when>\n", godz % 24, min,
                          sek);
            t += b;
            std::snprintf(b, sizeof b, "<gx:coord>%.6f %.6f 100</gx:coord>\n", dl, sz);
            koordynaty += b;
        } else {
            std::snprintf(b, sizeof b,
                          "GPRMC,%02d%02d%02d.00,A,52%07.4f,N,021%07.4f,E,10.0,0.0,170821,,,A",
                          godz % 24, min, sek, i * 6e-4, i * 6e-4);
            t += Zdanie(b);
        }
    }
    if (f == FormatImportu::Gpx)
        t += "</trkseg></trk>\n</gpx>\n";
    else if (f == FormatImportu::Kml)
        t += koordynaty + "</gx:Track></Placemark></Document>\n</kml>\n";
    return t;
}

// The GPX 1.1 and KML 2.2 schemas: shared/schemas beside the repository (as CI lays it out),
// or the folder TRASOGRAF_SCHEMATY names; empty when neither is there.
inline std::filesystem::path FolderSchematow() {
    if (const char* folder = std::getenv("TRASOGRAF_SCHEMATY"); folder && *folder)
        return folder;
    const auto obok = DaneTestow().parent_path().parent_path().parent_path() / "shared" / "schemas";
    return std::filesystem::exists(obok / "gpx11.xsd") ? obok : std::filesystem::path();
}

inline bool JestXmllint() {
    return std::system("xmllint --version >/dev/null 2>&1") == 0;
}

// The output of a command, without the last line feed.
inline std::string Wyjscie(const std::string& polecenie) {
    std::string w;
    if (FILE* f = popen(polecenie.c_str(), "r")) {
        char b[256];
        while (std::fgets(b, sizeof b, f))
            w += b;
        pclose(f);
    }
    if (!w.empty() && w.back() == '\n')
        w.pop_back();
    return w;
}

} // namespace trasograf::testy
