#pragma once
// Routes and helpers shared by the GPX/KML export and import tests.

#include "Rekordy.h"
#include "analysis/EksportXml.h"
#include "analysis/Import.h"
#include "route/DataCzas.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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
