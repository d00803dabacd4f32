// The simulated recorder on a pseudo-terminal: the thin I/O around the protocol core.

#include "symulator/Opcje.h"
#include "symulator/Rejestrator.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

using namespace symulator;

namespace {

volatile std::sig_atomic_t koniec = 0;

void NaSygnal(int) {
    koniec = 1;
}

Czas Teraz() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return Czas(static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec);
}

timespec Odstep(Czas c) {
    const long long ns = std::max<long long>(c.count(), 0);
    return timespec{static_cast<time_t>(ns / 1'000'000'000LL),
                    static_cast<long>(ns % 1'000'000'000LL)};
}

int Blad(const std::string& tekst) {
    std::fprintf(stderr, "symulator-rejestratora: %s\n", tekst.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const auto wynik = CzytajOpcje(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* blad = std::get_if<std::string>(&wynik)) {
        Blad(*blad);
        std::fputs(Uzycie().c_str(), stderr);
        return 2;
    }
    Opcje opcje = std::get<Opcje>(wynik);
    if (opcje.pomoc) {
        std::fputs(Uzycie().c_str(), stdout);
        return 0;
    }

    std::vector<std::uint8_t> zPliku;
    if (!opcje.plik.empty()) {
        std::ifstream plik(opcje.plik, std::ios::binary);
        if (!plik) {
            return Blad("nie można otworzyć " + opcje.plik + ": " + std::strerror(errno));
        }
        zPliku.assign(std::istreambuf_iterator<char>(plik), std::istreambuf_iterator<char>());
    }
    auto pamiec = PrzygotujPamiec(opcje, opcje.plik.empty() ? nullptr : &zPliku);
    if (const auto* blad = std::get_if<std::string>(&pamiec)) {
        return Blad(*blad);
    }
    if (!opcje.zapisz.empty()) {
        const auto bajty = BajtyPamieci(std::get<Pamiec>(pamiec));
        std::ofstream plik(opcje.zapisz, std::ios::binary | std::ios::trunc);
        plik.write(reinterpret_cast<const char*>(bajty.data()),
                   static_cast<std::streamsize>(bajty.size()));
        if (!plik.flush()) {
            return Blad("nie można zapisać " + opcje.zapisz);
        }
    }

    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        return Blad(std::string("pseudoterminal: ") + std::strerror(errno));
    }
    const char* nazwa = ptsname(master);
    if (!nazwa) {
        return Blad(std::string("ptsname: ") + std::strerror(errno));
    }
    const std::string sciezka = nazwa;
    // Raw on the master sets the slave's line: no echo of our bytes back to us, no CR mapping.
    termios t{};
    if (tcgetattr(master, &t) == 0) {
        cfmakeraw(&t);
        cfsetispeed(&t, B57600);
        cfsetospeed(&t, B57600);
        tcsetattr(master, TCSANOW, &t);
    }

    // Signals stay blocked except inside ppoll, so none is lost between checks.
    struct sigaction sa {};
    sa.sa_handler = NaSygnal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    // A test or script that dies without stopping us must not leave a recorder behind.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    sigset_t blokowane;
    sigset_t zwykle;
    sigemptyset(&blokowane);
    sigaddset(&blokowane, SIGTERM);
    sigaddset(&blokowane, SIGINT);
    sigprocmask(SIG_BLOCK, &blokowane, &zwykle);
    sigdelset(&zwykle, SIGTERM);
    sigdelset(&zwykle, SIGINT);

    if (!opcje.symlink.empty()) {
        // A stale link of an earlier run goes; anything else at that path is left alone.
        struct stat st {};
        if (lstat(opcje.symlink.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            unlink(opcje.symlink.c_str());
        }
        if (symlink(sciezka.c_str(), opcje.symlink.c_str()) != 0) {
            return Blad("dowiązanie " + opcje.symlink + ": " + std::strerror(errno));
        }
    }
    std::printf("%s\n", sciezka.c_str());
    std::fflush(stdout);

    Rejestrator rejestrator(opcje.ustawienia, std::move(std::get<Pamiec>(pamiec)));
    std::vector<std::uint8_t> zaleglosci; // due bytes the pty did not take yet
    bool otwarty = true;
    std::uint8_t bufor[4096];
    while (!koniec) {
        for (const std::string& z : rejestrator.Zdarzenia()) {
            if (opcje.dziennik) {
                std::fprintf(stderr, "%s\n", z.c_str());
            }
        }
        if (!otwarty) {
            // No slave open: the master reports a hang-up at once, so look again gently.
            pollfd p{master, POLLIN, 0};
            poll(&p, 1, 0);
            if ((p.revents & (POLLHUP | POLLERR)) == 0) {
                otwarty = true;
                continue;
            }
            const timespec chwila{0, 8'000'000};
            ppoll(nullptr, 0, &chwila, &zwykle);
            continue;
        }

        const Czas teraz = Teraz();
        // Taken only once the pty has had the last ones: a recorder that talks on must not
        // pile its bytes up here while the PC reads nothing.
        if (zaleglosci.empty()) {
            const auto gotowe = rejestrator.DoWyslania(teraz);
            zaleglosci.insert(zaleglosci.end(), gotowe.begin(), gotowe.end());
        }
        if (!zaleglosci.empty()) {
            const ssize_t n = write(master, zaleglosci.data(), zaleglosci.size());
            if (n > 0) {
                zaleglosci.erase(zaleglosci.begin(), zaleglosci.begin() + n);
            }
        }

        pollfd p{master, static_cast<short>(POLLIN | (zaleglosci.empty() ? 0 : POLLOUT)), 0};
        timespec czekaj{};
        timespec* limit = nullptr;
        if (zaleglosci.empty()) {
            if (const auto termin = rejestrator.Termin()) {
                czekaj = Odstep(*termin - Teraz());
                limit = &czekaj;
            }
        }
        if (ppoll(&p, 1, limit, &zwykle) < 0) {
            continue; // a signal: the loop condition decides
        }
        if (p.revents & POLLIN) {
            const ssize_t n = read(master, bufor, sizeof bufor);
            if (n > 0) {
                rejestrator.Odbierz(
                    std::span<const std::uint8_t>(bufor, static_cast<std::size_t>(n)), Teraz());
                // Bytes of a port already closed again: the replies must not wait in the pty
                // for whoever opens it next.
                if ((p.revents & (POLLHUP | POLLERR)) == 0) {
                    continue;
                }
            }
            if (n < 0 && errno != EIO && errno != EAGAIN && errno != EINTR) {
                Blad(std::string("odczyt: ") + std::strerror(errno));
                break;
            }
        }
        if (p.revents & (POLLHUP | POLLERR)) {
            otwarty = false;
            zaleglosci.clear();
            rejestrator.Rozlaczono();
            if (opcje.dziennik) {
                std::fprintf(stderr, "port zamknięty\n");
            }
        }
    }

    if (!opcje.symlink.empty()) {
        // Only our own link: a later run may have pointed it at its own device meanwhile.
        char cel[256] = {};
        const ssize_t n = readlink(opcje.symlink.c_str(), cel, sizeof cel - 1);
        if (n > 0 && sciezka == std::string(cel, static_cast<std::size_t>(n))) {
            unlink(opcje.symlink.c_str());
        }
    }
    close(master);
    return 0;
}
