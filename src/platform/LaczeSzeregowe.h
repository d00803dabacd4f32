#pragma once
// The serial device under PortSzeregowy: QSerialPort on POSIX (LaczeSzeregowe_posix.cpp),
// the Win32 calls on Windows (LaczeSzeregowe_win.cpp). Both announce bytes and errors on
// the thread that created them, from its event loop.

#include <QSerialPort>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace trasograf {

class LaczeSzeregowe {
public:
    struct Zdarzenia {
        std::function<void()> Gotowe; // bytes are waiting; not announced again inside Gotowe
        std::function<void(QSerialPort::SerialPortError)> Blad;
    };

    virtual ~LaczeSzeregowe() = default;
    // 57600 baud, 8N1, no flow control; false with Blad() and OpisBledu() telling why.
    virtual bool Otworz(const std::string& sciezka) = 0;
    virtual void Zamknij() = 0; // closing a closed device does nothing
    virtual bool Otwarty() const = 0;
    // Raises DTR; on failure Blad() tells why (UnsupportedOperationError: no modem lines).
    virtual bool UstawDTR() = 0;
    virtual QSerialPort::SerialPortError Blad() const = 0;
    virtual std::string OpisBledu() const = 0;
    virtual void WyczyscBlad() = 0;
    virtual void Wyslij(std::string_view bajty) = 0; // not awaited
    virtual bool CzekajNaWyslanie(int ms) = 0;       // every byte handed to Wyslij gone
    virtual std::size_t Dostepne() const = 0;        // read and not yet taken
    virtual std::string Pobierz() = 0;               // takes what Dostepne counts
};

// At most `rozmiarBufora` bytes read ahead of the program; beyond them the device's bytes
// wait in the driver.
std::unique_ptr<LaczeSzeregowe> NoweLaczeSzeregowe(std::size_t rozmiarBufora,
                                                   LaczeSzeregowe::Zdarzenia zdarzenia);

} // namespace trasograf
