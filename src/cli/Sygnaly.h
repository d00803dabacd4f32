#pragma once
// Ctrl+C, SIGTERM and SIGHUP (a closed SSH session) for one run; on Windows the console's
// Ctrl+C, Ctrl+Break (as SIGINT) and its closing (as SIGTERM). While a download runs they
// are handed to the event loop, so that the download ends with every confirmed record in its
// file; at any other moment the run ends at once, removing its working files first.

#include <functional>
#include <memory>
#include <string>

class QObject;

namespace trasograf::cli {

class Sygnaly {
public:
    // naSygnal runs on the event loop for a signal handed to it. One instance at a time.
    explicit Sygnaly(std::function<void()> naSygnal);
    ~Sygnaly();
    Sygnaly(const Sygnaly&) = delete;
    Sygnaly& operator=(const Sygnaly&) = delete;

    void Lagodnie(bool lagodnie);
    int Odebrany() const; // the signal handed over, 0 while none was
    // Removed when a signal ends the run at once, in this order (a folder after its files).
    void UsunPrzyPrzerwaniu(const std::string& sciezka);

private:
    std::function<void()> naSygnal_;
    std::unique_ptr<QObject> powiadomienie_; // hands a signal to the event loop
};

} // namespace trasograf::cli
