#pragma once
// The marker beside dane.tmp: a download running, or finished and not saved yet. It outlives
// a crash, so that the next start can offer the downloaded route back.

#include <cstdint>
#include <optional>
#include <string>

namespace trasograf {

inline constexpr const char* PlikZnacznika = "dane.znacznik";

struct ZnacznikOdczytu {
    std::string Data;                // when the download started: "dd/mm/yyyy, godz. hh:mm"
    bool Kompletny = false;          // it ended with every announced record
    std::uint32_t Zapowiedziane = 0; // the positions the recorder announced; 0 when unknown
};

// The marker of a download started at `dataCzas` (days since 30 December 1899) of
// `zapowiedziane` announced positions.
ZnacznikOdczytu ZnacznikZDaty(double dataCzas, bool kompletny, std::uint32_t zapowiedziane = 0);

// In the working folder `katalogRoboczy` (with its trailing separator). A marker that cannot
// be written only loses the offer after a crash: the download goes on without it.
void ZapiszZnacznik(const std::string& katalogRoboczy, const ZnacznikOdczytu& z);
// Empty when there is none; a marker whose lines cannot be read still counts.
std::optional<ZnacznikOdczytu> CzytajZnacznik(const std::string& katalogRoboczy);
void UsunZnacznik(const std::string& katalogRoboczy);

} // namespace trasograf
