#pragma once
// Why the recorder's port could not be opened, as the port layer found it, and the message
// that tells the user what to do about it.

#include <string>

namespace trasograf {

enum class RodzajBleduPortu {
    Nieznany,       // the port layer could not tell
    BrakUrzadzenia, // no such device: unplugged, or another name
    BrakUprawnien,  // the device's permissions shut this user out
    Zajety,         // another program holds the device (a lock file or an exclusive opening)
    NieUrzadzenie,  // the name is a file or a folder, no device at all
};

struct BladPortu {
    RodzajBleduPortu Rodzaj = RodzajBleduPortu::Nieznany;
    std::string Urzadzenie; // the device path (or the system's port name)
    std::string Grupa;      // no permission: the group that may use the device; empty if none
    bool WGrupie = false;   // no permission: the account is in that group, the session not yet
    std::string Program;    // in use: the program holding it, "minicom (PID 1234)"; may be empty
};

// "COM2 (/dev/ttyUSB0)", or "COM2" without a device.
std::string OpisPortu(int numer, const std::string& urzadzenie);

// The message shown when COMn cannot be opened: the cause where it is known, otherwise the
// plain "jest aktualnie niedostępny" text.
std::string TekstNiedostepnegoPortu(int numer, const BladPortu& blad);

// The same cause in one line, for a terminal: "urządzenie /dev/ttyUSB0 nie istnieje". Where the
// cause is unknown, `opisSystemu` (the failed opening's own text) is all there is to tell.
std::string OpisBleduPortu(const BladPortu& blad, const std::string& opisSystemu);

} // namespace trasograf
