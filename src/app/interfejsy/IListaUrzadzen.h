#pragma once
// The serial devices present on this computer, as the settings dialog offers them.

#include <string>
#include <vector>

namespace trasograf {

struct UrzadzenieSzeregowe {
    std::string Sciezka;   // what COMn is mapped to: the stable /dev/serial/by-id/ name if any
    std::string Nazwa;     // the system's name for it: "/dev/ttyUSB0", "COM3"
    std::string Opis;      // what the device says it is
    std::string Producent; // its maker
    std::string NumerSeryjny;
};

class IListaUrzadzen {
public:
    virtual ~IListaUrzadzen() = default;
    // Reads the list again from the system.
    virtual std::vector<UrzadzenieSzeregowe> Urzadzenia() const = 0;
    // A path the list does not name may still be a device (a pseudo-terminal, for one).
    virtual bool Istnieje(const std::string& sciezka) const = 0;
};

} // namespace trasograf
