/*
 * Passes SIGTERM and SIGHUP to a callback on the event loop through a pipe: the handler writes a
 * byte, and a notifier on the reading end runs the callback. The pipe and the replaced signal
 * actions are globals, so two instances would overwrite each other's.
 */
#include "platform/ProsbaZakonczenia.h"

#include <QSocketNotifier>

#include <array>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace trasograf {

namespace {
constexpr std::array<int, 2> Sygnaly = {SIGTERM, SIGHUP};
// A signal handler may only write to a pipe: its reading end wakes the event loop.
int potok[2] = {-1, -1};
struct sigaction poprzednie[Sygnaly.size()];

void Obsluga(int sygnal) {
    const char c = static_cast<char>(sygnal);
    [[maybe_unused]] const ssize_t n = write(potok[1], &c, 1);
}
} // namespace

ProsbaZakonczenia::ProsbaZakonczenia(std::function<void()> obsluga) : obsluga_(std::move(obsluga)) {
    // On failure the notifier stays null, which tells the destructor that no action was replaced.
    if (pipe2(potok, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    powiadomienie_ = std::make_unique<QSocketNotifier>(potok[0], QSocketNotifier::Read);
    QObject::connect(powiadomienie_.get(), &QSocketNotifier::activated, [this] {
        char c = 0;
        // Emptied first, or the notifier would fire again; signals that pile up give one call.
        while (read(potok[0], &c, 1) == 1) {
        }
        if (obsluga_)
            obsluga_();
    });
    struct sigaction sa {};
    sa.sa_handler = Obsluga;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < Sygnaly.size(); ++i)
        sigaction(Sygnaly[i], &sa, &poprzednie[i]);
}

ProsbaZakonczenia::~ProsbaZakonczenia() {
    if (!powiadomienie_)
        return;
    // Restored before the pipe closes, so no later signal reaches the handler.
    for (std::size_t i = 0; i < Sygnaly.size(); ++i)
        sigaction(Sygnaly[i], &poprzednie[i], nullptr);
    powiadomienie_.reset();
    for (int& fd : potok) {
        close(fd);
        fd = -1;
    }
}

} // namespace trasograf
