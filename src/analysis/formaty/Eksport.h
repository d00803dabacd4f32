#pragma once
// The comma-separated text export of a route for AutoRoute Express.

#include "analysis/Postep.h"
#include "route/TPozycja.h"

#include <string>

namespace trasograf {

inline constexpr const char* NaglowekEksportu = "Name,Name 2,Latitude,Longitude,Information";

// One line without its CR LF: yy/mm/dd,hh:mm:ss,lat,lon,speed.
std::string LiniaEksportu(const TPozycja& p);
// The same line appended to a text, for writers that reuse one buffer.
void DopiszLinieEksportu(std::string& linia, const TPozycja& p);

struct WynikEksportu {
    bool Utworzony = false; // the export file was created
    bool Pelny = false;     // every record was written and both files closed without error
};

// Writes the records of the view file into the export file, header first, CR LF lines.
WynikEksportu ZapiszEksportDoPliku(const std::string& widok, const std::string& cel,
                                   const char* tekstPostepu, IPostep& postep);

} // namespace trasograf
