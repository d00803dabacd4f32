#pragma once
// The serial devices present, from Qt SerialPort's port information.

#include "app/IListaUrzadzen.h"

namespace trasograf {

class ListaUrzadzen : public IListaUrzadzen {
public:
    std::vector<UrzadzenieSzeregowe> Urzadzenia() const override;
    bool Istnieje(const std::string& sciezka) const override;
};

// The stable name of a device under /dev/serial/by-id/ (a folder tests may replace), or
// empty when it has none.
std::string NazwaStala(const std::string& urzadzenie,
                       const std::string& katalog = "/dev/serial/by-id");

} // namespace trasograf
