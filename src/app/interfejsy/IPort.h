#pragma once
// The serial port as the program's behaviour sees it. Received bytes are handed to the
// program (LogikaGlowna::ComPortDane) in order, on the user-interface thread.

#include "app/obliczenia/BladPortu.h"

#include <cstddef>
#include <string_view>

namespace trasograf {

class IPort {
public:
    virtual ~IPort() = default;
    virtual void UstawNumer(int numer) = 0; // COM1 to COM4
    virtual int Numer() const = 0;
    virtual bool Otworz() = 0;     // 57600 8N1, no flow control; false on failure
    virtual bool PodniesDTR() = 0; // false on failure; a device without modem lines succeeds
    virtual void Zamknij() = 0;    // closing a closed port does nothing
    virtual bool Otwarty() const = 0;
    virtual void Wyslij(std::string_view bajty) = 0; // not awaited
    virtual std::size_t WolneMiejsce() const = 0;    // free space of the input buffer
    // Why the last opening failed; found only when asked, as it looks at the device.
    virtual BladPortu PrzyczynaBledu() const { return {}; }
};

} // namespace trasograf
