#pragma once
// The values of a parsed command line, checked and turned into what the program's settings
// and dialogs take: a port, the interval's list position, the UTC offset, fuel values, the
// search fields, the files.

#include "app/stan/OffsetUTC.h"
#include "cli/Opcje.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace trasograf::cli {

// The port asked for: COMn as the window maps it, or a device path; neither means the port of
// Rejestrator.ini.
struct WyborPortu {
    std::optional<int> Numer;
    std::optional<std::string> Sciezka;
};

// The search dialog's fields as the options fill them; an absent bound is open.
struct PolaWyszukiwania {
    bool Momenty = false;
    std::optional<std::string> OdDnia, OdGodziny, DoDnia, DoGodziny; // --od, --do split
    std::optional<std::string> OdGodz, DoGodz;                       // --godziny
    std::optional<std::string> OdV, DoV;                             // --predkosc
    std::string OpcjaOd, OpcjaDo, OpcjaGodzin, OpcjaPredkosci;       // as written, for the messages

    bool Przedzial() const { return OdDnia || DoDnia || OdGodz || OdV; }
};

struct Parametry {
    Komenda K = Komenda::Stan;
    std::string Plik;    // the route file read
    std::string Wyjscie; // the file written
    WyborPortu Port;
    OffsetUTC Offset; // --offset; none selected without it
    std::optional<std::string> Norma, Cena;
    std::optional<int> Postoj; // minutes
    int Okres = -1;            // position in the interval list
    bool Json = false;
    bool Csv = false;
    bool Tak = false;
    PolaWyszukiwania Szukanie;
    std::string Pojazd;    // the archive's vehicle, by registration number
    bool Archiwum = false; // the download goes into the archive too
    // The archive's span, yyyymmdd days or yyyymmddhhmmss moments, inclusive.
    std::int64_t OdDnia = 0, DoDnia = 99991231;
    std::int64_t OdChwili = 0, DoChwili = 99991231235959;
};

// The parameters, or the usage error (one line, without the program's name).
std::variant<Parametry, std::string> SprawdzWywolanie(const Wywolanie& w);

// The offset an --offset value selects: an entry's own value ("systemu", "+2") or its whole
// hours written otherwise ("2", " -1"); none for any other text.
OffsetUTC OffsetOpcji(const std::string& tekst);
// "od -6 do +7": the --offset values of the first and the last fixed offset.
std::string ZakresGodzinOffsetu();

// "MINUTY" of the interval command: minutes (1 to 30) or seconds with "s" (10s to 50s); the
// position in the interval list, or empty when the recorder has no such interval.
std::optional<int> PozycjaOkresu(const std::string& tekst);

} // namespace trasograf::cli
