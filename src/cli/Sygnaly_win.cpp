// The console's control events on Windows. The console calls the handler on a thread of its
// own: the event reaches the event loop through a queued call, or the run ends from there.

#include "cli/Sygnaly.h"

#include <QMetaObject>
#include <QObject>

#include <atomic>
#include <csignal>
#include <string>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace trasograf::cli {

namespace {
constexpr int MaksSciezek = 8;
std::atomic<bool> lagodnie{false};
std::atomic<int> odebrany{0};
std::wstring sciezki[MaksSciezek];
std::atomic<int> liczbaSciezek{0};
QObject* odbiorca = nullptr;
std::function<void()>* wywolanie = nullptr;

std::wstring Szeroka(const std::string& tekst) {
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, tekst.data(), static_cast<int>(tekst.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, tekst.data(), static_cast<int>(tekst.size()), w.data(), n);
    return w;
}

BOOL WINAPI Obsluga(DWORD zdarzenie) {
    const bool przerwanie = zdarzenie == CTRL_C_EVENT || zdarzenie == CTRL_BREAK_EVENT;
    const int sygnal = przerwanie ? SIGINT : SIGTERM;
    if (lagodnie) {
        odebrany = sygnal;
        QMetaObject::invokeMethod(
            odbiorca,
            [] {
                if (*wywolanie)
                    (*wywolanie)();
            },
            Qt::QueuedConnection);
        // A closing console ends the process once this returns: the download gets the few
        // seconds Windows grants to keep its records and end the run itself.
        if (!przerwanie)
            Sleep(4000);
        return TRUE;
    }
    for (int i = 0; i < liczbaSciezek; ++i)
        if (!DeleteFileW(sciezki[i].c_str()))
            RemoveDirectoryW(sciezki[i].c_str());
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(128 + sygnal));
    return TRUE;
}
} // namespace

Sygnaly::Sygnaly(std::function<void()> naSygnal) : naSygnal_(std::move(naSygnal)) {
    lagodnie = false;
    odebrany = 0;
    liczbaSciezek = 0;
    powiadomienie_ = std::make_unique<QObject>();
    odbiorca = powiadomienie_.get();
    wywolanie = &naSygnal_;
    SetConsoleCtrlHandler(Obsluga, TRUE);
}

Sygnaly::~Sygnaly() {
    SetConsoleCtrlHandler(Obsluga, FALSE);
    powiadomienie_.reset();
    odbiorca = nullptr;
    liczbaSciezek = 0;
}

void Sygnaly::Lagodnie(bool l) {
    lagodnie = l;
}

int Sygnaly::Odebrany() const {
    return odebrany;
}

void Sygnaly::UsunPrzyPrzerwaniu(const std::string& sciezka) {
    if (liczbaSciezek >= MaksSciezek)
        return;
    sciezki[liczbaSciezek] = Szeroka(sciezka);
    liczbaSciezek = liczbaSciezek + 1;
}

} // namespace trasograf::cli
