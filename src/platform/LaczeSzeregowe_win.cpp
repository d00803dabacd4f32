// The serial device over the Win32 calls. QSerialPort's Windows back end waits for
// WaitCommEvent before each read, and a port whose driver never completes that wait (Wine's
// COM port on a pseudo-terminal) gives no byte and no error; here a thread of our own waits
// for the first byte with ReadFile itself, takes what the driver holds beside it and hands
// the bytes to the event loop, and writes are overlapped on the caller's thread, announced
// back through QWinEventNotifier.

#include "platform/LaczeSzeregowe.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QWinEventNotifier>
#include <QtGlobal>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <windows.h>

namespace trasograf {

namespace {

QSerialPort::SerialPortError BladSystemu(DWORD kod) {
    switch (kod) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return QSerialPort::DeviceNotFoundError;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return QSerialPort::PermissionError;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
    case ERROR_INVALID_PARAMETER:
        return QSerialPort::UnsupportedOperationError;
    case ERROR_INVALID_HANDLE:
    case ERROR_BAD_COMMAND:
    case ERROR_DEVICE_REMOVED:
    case ERROR_GEN_FAILURE:
    case ERROR_OPERATION_ABORTED:
        return QSerialPort::ResourceError;
    case ERROR_SEM_TIMEOUT:
        return QSerialPort::TimeoutError;
    default:
        return QSerialPort::UnknownError;
    }
}

// COM5 is \\.\COM5, as QSerialPort names it: COM10 and above open only so.
std::wstring NazwaUrzadzenia(const std::string& sciezka) {
    const QString nazwa = QString::fromStdString(sciezka);
    if (nazwa.startsWith(QLatin1String("\\\\.\\")) || nazwa.startsWith(QLatin1String("//./")))
        return nazwa.toStdWString();
    return (QLatin1String("\\\\.\\") + nazwa).toStdWString();
}

class LaczeWin : public LaczeSzeregowe {
public:
    LaczeWin(std::size_t rozmiarBufora, Zdarzenia zdarzenia)
        : rozmiar_(rozmiarBufora), zdarzenia_(std::move(zdarzenia)) {}
    ~LaczeWin() override { Zamknij(); }

    bool Otworz(const std::string& sciezka) override {
        Zamknij();
        WyczyscBlad();
        uchwyt_ = ::CreateFileW(NazwaUrzadzenia(sciezka).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
        if (uchwyt_ == INVALID_HANDLE_VALUE) {
            UstawBlad(::GetLastError());
            return false;
        }
        if (!UstawLinie()) {
            UstawBlad(::GetLastError());
            ::CloseHandle(uchwyt_);
            uchwyt_ = INVALID_HANDLE_VALUE;
            return false;
        }
        zdarzenieZapisu_ = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        powiadomienie_ = std::make_unique<QWinEventNotifier>(zdarzenieZapisu_);
        QObject::connect(powiadomienie_.get(), &QWinEventNotifier::activated, &kontekst_,
                         [this] { ZapisSkonczony(); });
        czytnik_ = std::thread([this, sesja = sesja_] { Czytaj(sesja); });
        return true;
    }

    void Zamknij() override {
        if (uchwyt_ == INVALID_HANDLE_VALUE)
            return;
        {
            std::lock_guard<std::mutex> l(mutex_);
            koniec_ = true;
        }
        miejsce_.notify_all();
        // The pending read ends at once, not after its wait.
        ::CancelIoEx(uchwyt_, nullptr);
        czytnik_.join();
        // A write still going owns its buffer until the system lets go of it.
        if (!wysylane_.empty()) {
            DWORD n = 0;
            ::GetOverlappedResult(uchwyt_, &zapis_, &n, TRUE);
        }
        powiadomienie_.reset();
        ::CloseHandle(zdarzenieZapisu_);
        zdarzenieZapisu_ = nullptr;
        ::CloseHandle(uchwyt_);
        uchwyt_ = INVALID_HANDLE_VALUE;
        wysylane_.clear();
        kolejka_.clear();
        std::lock_guard<std::mutex> l(mutex_);
        bufor_.clear();
        zgloszone_ = false;
        koniec_ = false;
        ++sesja_; // what the old thread posted is not this opening's
    }

    bool Otwarty() const override { return uchwyt_ != INVALID_HANDLE_VALUE; }

    bool UstawDTR() override {
        if (::EscapeCommFunction(uchwyt_, SETDTR))
            return true;
        UstawBlad(::GetLastError());
        return false;
    }

    QSerialPort::SerialPortError Blad() const override { return blad_; }
    std::string OpisBledu() const override { return opis_; }
    void WyczyscBlad() override {
        blad_ = QSerialPort::NoError;
        opis_.clear();
    }

    void Wyslij(std::string_view bajty) override {
        if (!Otwarty())
            return;
        kolejka_.append(bajty);
        if (wysylane_.empty())
            ZacznijZapis();
    }

    bool CzekajNaWyslanie(int ms) override {
        const QDeadlineTimer termin(ms);
        while (Otwarty() && !wysylane_.empty()) {
            const DWORD zostalo =
                termin.isForever()
                    ? INFINITE
                    : static_cast<DWORD>(std::max<qint64>(termin.remainingTime(), 0));
            if (::WaitForSingleObject(zdarzenieZapisu_, zostalo) != WAIT_OBJECT_0)
                return false;
            ZapisSkonczony();
        }
        return true;
    }

    std::size_t Dostepne() const override {
        std::lock_guard<std::mutex> l(mutex_);
        return bufor_.size();
    }

    std::string Pobierz() override {
        std::string wynik;
        {
            std::lock_guard<std::mutex> l(mutex_);
            wynik.swap(bufor_);
        }
        miejsce_.notify_all();
        return wynik;
    }

private:
    bool UstawLinie() {
        DCB dcb{};
        dcb.DCBlength = sizeof dcb;
        if (!::GetCommState(uchwyt_, &dcb))
            return false;
        dcb.BaudRate = 57600;
        dcb.ByteSize = 8;
        dcb.Parity = NOPARITY;
        dcb.StopBits = ONESTOPBIT;
        dcb.fBinary = TRUE;
        dcb.fParity = FALSE;
        dcb.fOutxCtsFlow = FALSE;
        dcb.fOutxDsrFlow = FALSE;
        dcb.fDsrSensitivity = FALSE;
        dcb.fInX = FALSE;
        dcb.fOutX = FALSE;
        dcb.fErrorChar = FALSE;
        dcb.fNull = FALSE;
        dcb.fAbortOnError = FALSE;
        // The lines stay as the driver keeps them, unless they were handshaking lines.
        if (dcb.fDtrControl == DTR_CONTROL_HANDSHAKE)
            dcb.fDtrControl = DTR_CONTROL_DISABLE;
        dcb.fRtsControl = RTS_CONTROL_DISABLE;
        if (!::SetCommState(uchwyt_, &dcb))
            return false;
        // No time-outs: a read ends when its bytes have come (or closing cancels it). Wine
        // counts a read's whole time-out from the multiplier even where Windows takes MAXDWORD
        // for "return at the first byte", so no time-out serves both.
        COMMTIMEOUTS czasy{};
        return ::SetCommTimeouts(uchwyt_, &czasy) != 0;
    }

    void UstawBlad(DWORD kod) {
        blad_ = BladSystemu(kod);
        opis_ = qt_error_string(static_cast<int>(kod)).toStdString();
    }

    // The reading thread: at most the buffer's free room at a time, so that a device sending
    // on while the program takes nothing waits in the driver.
    void Czytaj(unsigned sesja) {
        OVERLAPPED odczyt{};
        odczyt.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        std::vector<char> kawalek(rozmiar_);
        DWORD kod = 0;
        for (;;) {
            std::size_t wolne = 0;
            {
                std::unique_lock<std::mutex> l(mutex_);
                miejsce_.wait(l, [&] { return koniec_ || bufor_.size() < rozmiar_; });
                if (koniec_)
                    break;
                wolne = rozmiar_ - bufor_.size();
            }
            // The first byte wakes us as soon as it comes; what came with it is taken at once.
            DWORD n = 0;
            if (!CzytajBajty(odczyt, kawalek.data(), 1, n, kod))
                break;
            if (n == 0)
                continue;
            DWORD bledy = 0;
            COMSTAT stan{};
            if (::ClearCommError(uchwyt_, &bledy, &stan) && stan.cbInQue > 0 && wolne > 1) {
                const DWORD reszta = std::min<DWORD>(stan.cbInQue, static_cast<DWORD>(wolne - 1));
                DWORD m = 0;
                if (!CzytajBajty(odczyt, kawalek.data() + 1, reszta, m, kod))
                    break;
                n += m;
            }
            bool zglos = false;
            {
                std::lock_guard<std::mutex> l(mutex_);
                bufor_.append(kawalek.data(), n);
                zglos = !zgloszone_;
                zgloszone_ = true;
            }
            if (zglos)
                QMetaObject::invokeMethod(
                    &kontekst_, [this, sesja] { Ogloszenie(sesja); }, Qt::QueuedConnection);
        }
        ::CloseHandle(odczyt.hEvent);
        bool zamykany = false;
        {
            std::lock_guard<std::mutex> l(mutex_);
            zamykany = koniec_;
        }
        // A device that went away (a USB cable pulled) fails the read.
        if (!zamykany)
            QMetaObject::invokeMethod(
                &kontekst_, [this, sesja, kod] { Utrata(sesja, kod); }, Qt::QueuedConnection);
    }

    bool CzytajBajty(OVERLAPPED& odczyt, char* dokad, DWORD ile, DWORD& n, DWORD& kod) {
        odczyt.Offset = odczyt.OffsetHigh = 0;
        BOOL ok = ::ReadFile(uchwyt_, dokad, ile, nullptr, &odczyt);
        if (!ok && ::GetLastError() == ERROR_IO_PENDING)
            ok = TRUE;
        if (ok)
            ok = ::GetOverlappedResult(uchwyt_, &odczyt, &n, TRUE);
        if (!ok)
            kod = ::GetLastError();
        return ok != 0;
    }

    void Ogloszenie(unsigned sesja) {
        {
            std::lock_guard<std::mutex> l(mutex_);
            if (sesja != sesja_)
                return;
            zgloszone_ = false;
        }
        // Inside a delivery (a message box's event loop) nothing new is announced: the
        // delivery takes what came meanwhile once its handler returns.
        if (wDostawie_ || !zdarzenia_.Gotowe)
            return;
        wDostawie_ = true;
        zdarzenia_.Gotowe();
        wDostawie_ = false;
    }

    void Utrata(unsigned sesja, DWORD kod) {
        if (sesja != sesja_ || !Otwarty())
            return;
        UstawBlad(kod);
        blad_ = QSerialPort::ResourceError;
        if (zdarzenia_.Blad)
            zdarzenia_.Blad(blad_);
    }

    void ZacznijZapis() {
        if (kolejka_.empty())
            return;
        wysylane_.swap(kolejka_);
        kolejka_.clear();
        zapis_ = OVERLAPPED{};
        zapis_.hEvent = zdarzenieZapisu_;
        if (!::WriteFile(uchwyt_, wysylane_.data(), static_cast<DWORD>(wysylane_.size()), nullptr,
                         &zapis_) &&
            ::GetLastError() != ERROR_IO_PENDING) {
            wysylane_.clear();
            UstawBlad(::GetLastError());
            blad_ = QSerialPort::WriteError;
            if (zdarzenia_.Blad)
                zdarzenia_.Blad(blad_);
        }
    }

    void ZapisSkonczony() {
        if (wysylane_.empty()) {
            ::ResetEvent(zdarzenieZapisu_);
            return;
        }
        DWORD n = 0;
        if (!::GetOverlappedResult(uchwyt_, &zapis_, &n, FALSE)) {
            const DWORD kod = ::GetLastError();
            if (kod == ERROR_IO_INCOMPLETE)
                return;
            wysylane_.clear();
            ::ResetEvent(zdarzenieZapisu_);
            UstawBlad(kod);
            blad_ = QSerialPort::WriteError;
            if (zdarzenia_.Blad)
                zdarzenia_.Blad(blad_);
            return;
        }
        // What a write timed out on goes again before what came after it.
        kolejka_.insert(0, wysylane_, n, std::string::npos);
        wysylane_.clear();
        ::ResetEvent(zdarzenieZapisu_);
        ZacznijZapis();
    }

    const std::size_t rozmiar_;
    const Zdarzenia zdarzenia_;
    QObject kontekst_; // the queued calls of the reading thread land on its thread
    HANDLE uchwyt_ = INVALID_HANDLE_VALUE;
    std::thread czytnik_;

    mutable std::mutex mutex_;
    std::condition_variable miejsce_;
    std::string bufor_; // read, not yet taken
    bool zgloszone_ = false;
    bool koniec_ = false;
    unsigned sesja_ = 0;

    bool wDostawie_ = false;
    HANDLE zdarzenieZapisu_ = nullptr;
    std::unique_ptr<QWinEventNotifier> powiadomienie_;
    OVERLAPPED zapis_{};
    std::string wysylane_; // the write in flight
    std::string kolejka_;  // handed to Wyslij meanwhile

    QSerialPort::SerialPortError blad_ = QSerialPort::NoError;
    std::string opis_;
};

} // namespace

std::unique_ptr<LaczeSzeregowe> NoweLaczeSzeregowe(std::size_t rozmiarBufora,
                                                   LaczeSzeregowe::Zdarzenia zdarzenia) {
    return std::make_unique<LaczeWin>(rozmiarBufora, std::move(zdarzenia));
}

} // namespace trasograf
