/*
 * Turns SIGINT, SIGTERM and SIGHUP into either a message to the event loop or an immediate exit,
 * depending on the flag set through Lagodnie. With the flag on, the handler writes a byte into a
 * pipe, and a notifier on the read end runs the callback in the event loop. With it off, the
 * handler deletes the registered paths and exits. The handler and the object share the file-level
 * variables, which the constructor resets before it installs the handler.
 */
#include "cli/Sygnaly.h"

#include <QSocketNotifier>

#include <array>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace trasograf::cli {

namespace {
// A signal handler sees only what lives outside any object: these, for the one run.
constexpr std::array<int, 3> Obslugiwane = {SIGINT, SIGTERM, SIGHUP};
constexpr int MaksSciezek = 8;
int potok[2] = {-1, -1};
volatile std::sig_atomic_t lagodnie = 0;
volatile std::sig_atomic_t odebrany = 0;
char sciezki[MaksSciezek][PATH_MAX];
volatile std::sig_atomic_t liczbaSciezek = 0;
struct sigaction poprzednie[Obslugiwane.size()];

void Obsluga(int sygnal) {
    if (lagodnie) {
        odebrany = sygnal;
        const char c = static_cast<char>(sygnal);
        [[maybe_unused]] const ssize_t n = write(potok[1], &c, 1);
        return;
    }
    // Only calls that are safe in a signal handler: unlink, rmdir, _exit.
    for (int i = 0; i < liczbaSciezek; ++i)
        if (unlink(sciezki[i]) != 0)
            rmdir(sciezki[i]);
    // The exit code follows the shell convention: SIGINT (2) gives 130.
    _exit(128 + sygnal);
}
} // namespace

Sygnaly::Sygnaly(std::function<void()> naSygnal) : naSygnal_(std::move(naSygnal)) {
    lagodnie = 0;
    odebrany = 0;
    liczbaSciezek = 0;
    // Non-blocking, so the handler's write cannot stall on a full pipe and the drain loop below
    // ends once the pipe is empty.
    if (pipe2(potok, O_CLOEXEC | O_NONBLOCK) == 0) {
        auto* powiadomienie = new QSocketNotifier(potok[0], QSocketNotifier::Read);
        powiadomienie_.reset(powiadomienie);
        QObject::connect(powiadomienie, &QSocketNotifier::activated, [this] {
            char c = 0;
            while (read(potok[0], &c, 1) == 1) {
            }
            if (naSygnal_)
                naSygnal_();
        });
    }
    struct sigaction sa {};
    sa.sa_handler = Obsluga;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < Obslugiwane.size(); ++i)
        sigaction(Obslugiwane[i], &sa, &poprzednie[i]);
}

Sygnaly::~Sygnaly() {
    // The previous handlers come back first, so that no later signal uses the pipe while it is
    // being closed.
    for (std::size_t i = 0; i < Obslugiwane.size(); ++i)
        sigaction(Obslugiwane[i], &poprzednie[i], nullptr);
    powiadomienie_.reset();
    for (int& fd : potok) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
    liczbaSciezek = 0;
}

void Sygnaly::Lagodnie(bool l) {
    lagodnie = l ? 1 : 0;
}

int Sygnaly::Odebrany() const {
    return odebrany;
}

void Sygnaly::UsunPrzyPrzerwaniu(const std::string& sciezka) {
    if (liczbaSciezek >= MaksSciezek || sciezka.size() >= PATH_MAX)
        return;
    // The count grows only after the copy, so a signal in between does not meet a half-written
    // path.
    std::memcpy(sciezki[liczbaSciezek], sciezka.c_str(), sciezka.size() + 1);
    liczbaSciezek = liczbaSciezek + 1;
}

} // namespace trasograf::cli
