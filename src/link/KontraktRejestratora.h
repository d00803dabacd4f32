#pragma once
// What the recorder and the PC say to each other: every command, reply ending and control
// byte of the serial link, in one place for the program, the simulated recorder and the tests.

#include <cstdint>
#include <string>
#include <string_view>

namespace trasograf::kontrakt {

// Commands, sent without a terminator unless said otherwise.
inline constexpr std::string_view ZapytaniePamieci = "?M"; // reply: "used, capacity" CR LF
inline constexpr std::string_view ZapytanieOkresu = "?P";  // reply: the interval code CR LF
inline constexpr std::string_view UstawienieOkresu = "#P"; // + code + CR; reply: "OK"
inline constexpr std::string_view KasowaniePamieci = "#D"; // reply: "OK"
inline constexpr std::string_view OdczytPamieci = "#M";    // reply: blocks, then "OK"
inline constexpr char KoniecPolecenia = '\r';

// Reply endings, matched without regard to case.
inline constexpr std::string_view KoniecLinii = "\r\n";
inline constexpr std::string_view OK = "\nOK\r";
inline constexpr std::string_view Error = "ERROR";

// The PC's answer to each downloaded block: its check sum matched, or not.
inline constexpr std::uint8_t ACK = 6;
inline constexpr std::uint8_t NAK = 21;

inline std::string PolecenieOkresu(std::string_view kod) {
    std::string p(UstawienieOkresu);
    p.append(kod);
    p += KoniecPolecenia;
    return p;
}

} // namespace trasograf::kontrakt
