// The serial device over QSerialPort.

#include "platform/LaczeSzeregowe.h"

namespace trasograf {

namespace {

// Passes each call to one QSerialPort and turns its signals into the two callbacks. The port does
// the buffering in both directions and remembers the last error, so the class holds no state of
// its own.
class LaczeQt : public LaczeSzeregowe {
public:
    LaczeQt(std::size_t rozmiarBufora, Zdarzenia zdarzenia) {
        // Once this many bytes wait unread, QSerialPort stops reading the device until Pobierz
        // makes room; 0 would mean no limit.
        port_.setReadBufferSize(static_cast<qint64>(rozmiarBufora));
        QObject::connect(&port_, &QSerialPort::readyRead, [z = zdarzenia.Gotowe] {
            if (z)
                z();
        });
        // clearError emits this signal as well, so the handler can be called with NoError.
        QObject::connect(&port_, &QSerialPort::errorOccurred,
                         [z = zdarzenia.Blad](QSerialPort::SerialPortError blad) {
                             if (z)
                                 z(blad);
                         });
    }

    bool Otworz(const std::string& sciezka) override {
        // QSerialPort refuses to open a port that is already open.
        if (port_.isOpen())
            port_.close();
        // QSerialPort opens without waiting (O_NONBLOCK): a missing or stuck device fails at
        // once.
        port_.setPortName(QString::fromStdString(sciezka));
        if (!port_.open(QIODevice::ReadWrite))
            return false;
        port_.setBaudRate(57600);
        port_.setDataBits(QSerialPort::Data8);
        port_.setParity(QSerialPort::NoParity);
        port_.setStopBits(QSerialPort::OneStop);
        port_.setFlowControl(QSerialPort::NoFlowControl);
        port_.clearError();
        return true;
    }
    void Zamknij() override {
        if (port_.isOpen())
            port_.close();
    }
    bool Otwarty() const override { return port_.isOpen(); }
    bool UstawDTR() override { return port_.setDataTerminalReady(true); }
    QSerialPort::SerialPortError Blad() const override { return port_.error(); }
    std::string OpisBledu() const override { return port_.errorString().toStdString(); }
    void WyczyscBlad() override { port_.clearError(); }
    // Only queues the bytes: they leave from the event loop or inside CzekajNaWyslanie. On a
    // closed port they are dropped.
    void Wyslij(std::string_view bajty) override {
        if (port_.isOpen())
            port_.write(bajty.data(), static_cast<qint64>(bajty.size()));
    }
    // The limit holds for each wait, not for the whole call: with 500 ms, output that leaves in
    // three parts may take up to 1500 ms. With nothing queued it returns true at once.
    bool CzekajNaWyslanie(int ms) override {
        while (port_.isOpen() && port_.bytesToWrite() > 0)
            if (!port_.waitForBytesWritten(ms))
                return false;
        return true;
    }
    std::size_t Dostepne() const override {
        return static_cast<std::size_t>(port_.bytesAvailable());
    }
    std::string Pobierz() override { return port_.readAll().toStdString(); }

private:
    QSerialPort port_;
};

} // namespace

// The port belongs to the thread that calls this, and that thread needs a running event loop for
// the callbacks to come.
std::unique_ptr<LaczeSzeregowe> NoweLaczeSzeregowe(std::size_t rozmiarBufora,
                                                   LaczeSzeregowe::Zdarzenia zdarzenia) {
    return std::make_unique<LaczeQt>(rozmiarBufora, std::move(zdarzenia));
}

} // namespace trasograf
