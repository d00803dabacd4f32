#pragma once
// The recorder's serial port: 57600 baud, 8N1, no flow control, over the system's device
// (platform/LaczeSzeregowe).

#include "app/interfejsy/IPort.h"
#include "platform/LaczeSzeregowe.h"

#include <QObject>
#include <QSerialPort>

#include <functional>
#include <memory>
#include <string>

namespace trasograf {

class PortSzeregowy : public QObject, public IPort {
    Q_OBJECT

public:
    // sciezkaPortu maps COM1 to COM4 to a device path.
    PortSzeregowy(std::function<std::string(int)> sciezkaPortu,
                  std::function<void(std::string_view)> odebrano, std::function<void()> utracony);

    void UstawNumer(int numer) override { numer_ = numer; }
    int Numer() const override { return numer_; }
    bool Otworz() override;
    bool PodniesDTR() override;
    void Zamknij() override;
    bool Otwarty() const override { return lacze_->Otwarty(); }
    void Wyslij(std::string_view bajty) override;
    // Waits, at most `ms`, until every byte handed to Wyslij has gone to the device: what is
    // written goes out from the event loop, which a program about to end no longer runs.
    bool CzekajNaWyslanie(int ms);
    std::size_t WolneMiejsce() const override;
    // Bytes read from the device and not yet handed on.
    std::size_t Zalegle() const { return lacze_->Dostepne(); }
    BladPortu PrzyczynaBledu() const override;

    // Why the last opening failed: Qt's error and its text; NoError after one that succeeded.
    QSerialPort::SerialPortError BladOtwarcia() const { return bladOtwarcia_; }
    const std::string& OpisBleduOtwarcia() const { return opisBleduOtwarcia_; }

protected:
    // Raises DTR on the open port; on failure `blad` tells why. Tests put a device here.
    virtual bool UstawDTR(QSerialPort::SerialPortError& blad);

private:
    void Czytaj();
    void Blad(QSerialPort::SerialPortError blad);

    std::function<std::string(int)> sciezkaPortu_;
    std::function<void(std::string_view)> odebrano_;
    std::function<void()> utracony_;
    std::unique_ptr<LaczeSzeregowe> lacze_;
    int numer_ = 2;
    // The last opening that failed, for PrzyczynaBledu; cleared by a successful one.
    std::string sciezkaBledu_;
    QSerialPort::SerialPortError bladOtwarcia_ = QSerialPort::NoError;
    std::string opisBleduOtwarcia_;
};

// What keeps the device at `sciezka` from opening, after its opening failed with `blad`: it
// looks at the device itself (its existence, permissions and group, lock files, who holds it).
BladPortu RozpoznajBladPortu(const std::string& sciezka, QSerialPort::SerialPortError blad);

} // namespace trasograf
