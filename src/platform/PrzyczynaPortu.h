#pragma once
// Why a serial device could not be opened, in words a user can act on: it does not exist,
// the user may not use it (and how to be allowed), another program holds it.

#include <QSerialPort>

#include <string>

namespace trasograf {

// blad and opis: the failed opening's error and text, told where the system says no more.
std::string PrzyczynaNiedostepnosciPortu(const std::string& sciezka,
                                         QSerialPort::SerialPortError blad,
                                         const std::string& opis);

} // namespace trasograf
