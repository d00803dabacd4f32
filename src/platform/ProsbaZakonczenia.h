#pragma once
// SIGTERM and SIGHUP (a logout, a shutdown, a closed terminal) reach the window's program as an
// ordinary event of its loop instead of ending it where it stands. Built from
// ProsbaZakonczenia_posix.cpp; Windows ends a session through the application's
// commitDataRequest alone.

#include <functional>
#include <memory>

class QSocketNotifier;

namespace trasograf {

class ProsbaZakonczenia {
public:
    // `obsluga` runs on the event loop for each request. One instance at a time.
    explicit ProsbaZakonczenia(std::function<void()> obsluga);
    ~ProsbaZakonczenia();
    ProsbaZakonczenia(const ProsbaZakonczenia&) = delete;
    ProsbaZakonczenia& operator=(const ProsbaZakonczenia&) = delete;

private:
    std::function<void()> obsluga_;
    std::unique_ptr<QSocketNotifier> powiadomienie_;
};

} // namespace trasograf
