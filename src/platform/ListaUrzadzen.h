#pragma once
// The serial devices present, from Qt SerialPort's port information.

#include "app/interfejsy/IListaUrzadzen.h"

namespace trasograf {

class ListaUrzadzen : public IListaUrzadzen {
public:
    // Asking the system for its ports takes milliseconds, so the list is asked again only when
    // one of these folders changed since (a device node or a by-id name came or went).
    explicit ListaUrzadzen(std::vector<std::string> obserwowane = {"/dev", "/dev/serial/by-id"});

    std::vector<UrzadzenieSzeregowe> Urzadzenia() const override;
    bool Istnieje(const std::string& sciezka) const override;

    // How many times the system was asked.
    int Odczyty() const { return odczyty_; }

private:
    std::vector<std::string> obserwowane_;
    mutable std::vector<UrzadzenieSzeregowe> lista_;
    mutable std::string stan_; // when the watched folders changed, as last seen
    mutable bool wczytana_ = false;
    mutable int odczyty_ = 0;
};

// The stable name of a device under /dev/serial/by-id/ (a folder tests may replace), or
// empty when it has none.
std::string NazwaStala(const std::string& urzadzenie,
                       const std::string& katalog = "/dev/serial/by-id");

} // namespace trasograf
