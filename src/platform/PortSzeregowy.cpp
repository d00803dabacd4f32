#include "platform/PortSzeregowy.h"

namespace trasograf {

namespace {
// Room we promise the download path; the driver queue is 4096 bytes.
constexpr std::size_t RozmiarBuforaWejscia = 4096;
} // namespace

PortSzeregowy::PortSzeregowy(std::function<std::string(int)> sciezkaPortu,
                             std::function<void(std::string_view)> odebrano,
                             std::function<void()> utracony)
    : sciezkaPortu_(std::move(sciezkaPortu)), odebrano_(std::move(odebrano)),
      utracony_(std::move(utracony)) {
    // A device that keeps sending while a handler holds a delivery (a message box) waits in
    // the driver beyond this, instead of filling the memory.
    port_.setReadBufferSize(static_cast<qint64>(RozmiarBuforaWejscia));
    connect(&port_, &QSerialPort::readyRead, this, &PortSzeregowy::Czytaj);
    connect(&port_, &QSerialPort::errorOccurred, this, &PortSzeregowy::Blad);
}

bool PortSzeregowy::Otworz() {
    if (port_.isOpen())
        port_.close();
    const std::string sciezka = sciezkaPortu_ ? sciezkaPortu_(numer_) : std::string();
    sciezkaBledu_ = sciezka;
    bladOtwarcia_ = QSerialPort::NoError;
    opisBleduOtwarcia_.clear();
    if (sciezka.empty()) {
        bladOtwarcia_ = QSerialPort::DeviceNotFoundError;
        return false;
    }
    // QSerialPort opens without waiting (O_NONBLOCK): a missing or stuck device fails at once.
    port_.setPortName(QString::fromStdString(sciezka));
    if (!port_.open(QIODevice::ReadWrite)) {
        bladOtwarcia_ = port_.error();
        opisBleduOtwarcia_ = port_.errorString().toStdString();
        return false;
    }
    sciezkaBledu_.clear();
    port_.setBaudRate(57600);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    port_.clearError();
    return true;
}

bool PortSzeregowy::UstawDTR(QSerialPort::SerialPortError& blad) {
    const bool ok = port_.setDataTerminalReady(true);
    blad = port_.error();
    return ok;
}

bool PortSzeregowy::PodniesDTR() {
    if (!port_.isOpen())
        return false;
    QSerialPort::SerialPortError blad = QSerialPort::NoError;
    if (UstawDTR(blad))
        return true;
    // A pseudo-terminal has no modem lines; the recorder needs none but the data.
    if (blad == QSerialPort::UnsupportedOperationError) {
        port_.clearError();
        return true;
    }
    return false;
}

void PortSzeregowy::Zamknij() {
    if (port_.isOpen())
        port_.close();
}

void PortSzeregowy::Wyslij(std::string_view bajty) {
    if (port_.isOpen())
        port_.write(bajty.data(), static_cast<qint64>(bajty.size()));
}

bool PortSzeregowy::CzekajNaWyslanie(int ms) {
    while (port_.isOpen() && port_.bytesToWrite() > 0)
        if (!port_.waitForBytesWritten(ms))
            return false;
    return true;
}

std::size_t PortSzeregowy::WolneMiejsce() const {
    const auto zajete = static_cast<std::size_t>(port_.bytesAvailable());
    return zajete >= RozmiarBuforaWejscia ? 0 : RozmiarBuforaWejscia - zajete;
}

BladPortu PortSzeregowy::PrzyczynaBledu() const {
    if (bladOtwarcia_ == QSerialPort::NoError || sciezkaBledu_.empty())
        return {};
    return RozpoznajBladPortu(sciezkaBledu_, bladOtwarcia_);
}

void PortSzeregowy::Czytaj() {
    // Qt announces no bytes while this delivery runs: what a handler's event loop (a message
    // box) let in meanwhile is handed on here, or it would wait for the device's next byte.
    while (port_.isOpen() && port_.bytesAvailable() > 0) {
        const QByteArray dane = port_.readAll();
        if (odebrano_)
            odebrano_(std::string_view(dane.constData(), static_cast<std::size_t>(dane.size())));
    }
}

void PortSzeregowy::Blad(QSerialPort::SerialPortError blad) {
    // A vanished device reports ReadError again and again until the port is closed.
    // Closed once: the report is made only by the first error of an open port.
    if ((blad == QSerialPort::ReadError || blad == QSerialPort::ResourceError) && port_.isOpen()) {
        port_.close();
        if (utracony_)
            utracony_();
    }
}

} // namespace trasograf
