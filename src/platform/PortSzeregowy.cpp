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
    lacze_ = NoweLaczeSzeregowe(
        RozmiarBuforaWejscia,
        {[this] { Czytaj(); }, [this](QSerialPort::SerialPortError blad) { Blad(blad); }});
}

bool PortSzeregowy::Otworz() {
    lacze_->Zamknij();
    const std::string sciezka = sciezkaPortu_ ? sciezkaPortu_(numer_) : std::string();
    sciezkaBledu_ = sciezka;
    bladOtwarcia_ = QSerialPort::NoError;
    opisBleduOtwarcia_.clear();
    if (sciezka.empty()) {
        bladOtwarcia_ = QSerialPort::DeviceNotFoundError;
        return false;
    }
    if (!lacze_->Otworz(sciezka)) {
        bladOtwarcia_ = lacze_->Blad();
        opisBleduOtwarcia_ = lacze_->OpisBledu();
        return false;
    }
    sciezkaBledu_.clear();
    return true;
}

bool PortSzeregowy::UstawDTR(QSerialPort::SerialPortError& blad) {
    const bool ok = lacze_->UstawDTR();
    blad = lacze_->Blad();
    return ok;
}

bool PortSzeregowy::PodniesDTR() {
    if (!lacze_->Otwarty())
        return false;
    QSerialPort::SerialPortError blad = QSerialPort::NoError;
    if (UstawDTR(blad))
        return true;
    // A pseudo-terminal has no modem lines; the recorder needs none but the data.
    if (blad == QSerialPort::UnsupportedOperationError) {
        lacze_->WyczyscBlad();
        return true;
    }
    return false;
}

void PortSzeregowy::Zamknij() {
    lacze_->Zamknij();
}

void PortSzeregowy::Wyslij(std::string_view bajty) {
    lacze_->Wyslij(bajty);
}

bool PortSzeregowy::CzekajNaWyslanie(int ms) {
    return lacze_->CzekajNaWyslanie(ms);
}

std::size_t PortSzeregowy::WolneMiejsce() const {
    const auto zajete = lacze_->Dostepne();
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
    while (lacze_->Otwarty() && lacze_->Dostepne() > 0) {
        const std::string dane = lacze_->Pobierz();
        if (odebrano_)
            odebrano_(dane);
    }
}

void PortSzeregowy::Blad(QSerialPort::SerialPortError blad) {
    // A vanished device reports ReadError again and again until the port is closed.
    // Closed once: the report is made only by the first error of an open port.
    if ((blad == QSerialPort::ReadError || blad == QSerialPort::ResourceError) &&
        lacze_->Otwarty()) {
        lacze_->Zamknij();
        if (utracony_)
            utracony_();
    }
}

} // namespace trasograf
