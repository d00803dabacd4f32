#pragma once
// Runs the real trasograf-cli for a test: its standard output on a pipe or a file, its standard
// error on a pipe or on a pseudo-terminal, with its own environment, and optionally as another
// user or with a limit on the size of the files it writes.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <map>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace trasograf::testy {

struct OpcjeCli {
    std::vector<std::string> Argumenty;
    std::map<std::string, std::string> Srodowisko; // over the test's own
    bool BledyNaTerminalu = false;
    std::optional<uid_t> Uzytkownik;      // run as this user (the test runs as root)
    std::optional<rlim_t> LimitPliku;     // bytes a file may grow to
    std::optional<std::string> WyjscieDo; // standard output onto this file or device
};

struct WynikCli {
    int Kod = -1; // the exit status, or 128 + the signal that ended it
    std::string Wyjscie, Bledy;
};

inline std::filesystem::path KatalogBudowy() {
    const char* katalog = std::getenv("TRASOGRAF_BUILD_DIR");
    return katalog ? std::filesystem::path(katalog)
                   : std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

inline std::string ProgramCli() {
    return (KatalogBudowy() / "trasograf-cli").string();
}

class ProcesCli {
public:
    explicit ProcesCli(const OpcjeCli& o) {
        std::vector<std::string> argumenty = o.Argumenty;
        argumenty.insert(argumenty.begin(), ProgramCli());
        std::vector<char*> argv;
        for (auto& a : argumenty)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::map<std::string, std::string> srodowisko;
        for (char** e = environ; *e; ++e) {
            const std::string w = *e;
            const auto rowna = w.find('=');
            if (rowna != std::string::npos)
                srodowisko[w.substr(0, rowna)] = w.substr(rowna + 1);
        }
        for (const auto& [k, v] : o.Srodowisko)
            srodowisko[k] = v;
        std::vector<std::string> pary;
        for (const auto& [k, v] : srodowisko)
            pary.push_back(k + "=" + v);
        std::vector<char*> envp;
        for (auto& p : pary)
            envp.push_back(p.data());
        envp.push_back(nullptr);

        int wyjscie[2], bledy[2] = {-1, -1};
        if (pipe2(wyjscie, O_CLOEXEC) != 0)
            return;
        int terminal = -1;
        if (o.BledyNaTerminalu) {
            bledy[0] = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
            char nazwa[128] = {};
            if (bledy[0] < 0 || grantpt(bledy[0]) != 0 || unlockpt(bledy[0]) != 0 ||
                ptsname_r(bledy[0], nazwa, sizeof nazwa) != 0)
                return;
            terminal = open(nazwa, O_RDWR | O_NOCTTY | O_CLOEXEC);
            bledy[1] = terminal;
        } else if (pipe2(bledy, O_CLOEXEC) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            // Only calls that are safe between fork and exec.
            dup2(wyjscie[1], 1);
            if (o.WyjscieDo) {
                const int plik = open(o.WyjscieDo->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (plik < 0)
                    _exit(125);
                dup2(plik, 1);
            }
            dup2(bledy[1], 2);
            const int nic = open("/dev/null", O_RDONLY);
            dup2(nic, 0);
            if (o.LimitPliku) {
                signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of killing
                const rlimit r{*o.LimitPliku, *o.LimitPliku};
                setrlimit(RLIMIT_FSIZE, &r);
            }
            if (o.Uzytkownik && (setgroups(0, nullptr) != 0 || setgid(*o.Uzytkownik) != 0 ||
                                 setuid(*o.Uzytkownik) != 0))
                _exit(126);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        close(wyjscie[1]);
        close(bledy[1]);
        wyjscie_ = wyjscie[0];
        bledy_ = bledy[0];
    }
    ~ProcesCli() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        for (int fd : {wyjscie_, bledy_})
            if (fd >= 0)
                close(fd);
    }
    ProcesCli(const ProcesCli&) = delete;
    ProcesCli& operator=(const ProcesCli&) = delete;

    bool Uruchomiony() const { return pid_ > 0; }
    void Sygnal(int s) {
        if (pid_ > 0)
            kill(pid_, s);
    }
    const std::string& Bledy() const { return wynik_.Bledy; }

    // Reads the output until `warunek` holds for standard error or `ms` pass; false then.
    bool CzekajNaBledy(const std::function<bool(const std::string&)>& warunek, int ms) {
        const auto koniec = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!warunek(wynik_.Bledy)) {
            const auto zostalo = std::chrono::duration_cast<std::chrono::milliseconds>(
                koniec - std::chrono::steady_clock::now());
            if (zostalo.count() <= 0 || !Czytaj(static_cast<int>(zostalo.count())))
                return warunek(wynik_.Bledy);
        }
        return true;
    }

    // Waits for the end (killing it after `ms`) and returns what it did.
    WynikCli Zakoncz(int ms = 60000) {
        const auto koniec = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (Czytaj(200))
            if (std::chrono::steady_clock::now() > koniec) {
                ADD_FAILURE() << "trasograf-cli did not end in time";
                kill(pid_, SIGKILL);
            }
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        wynik_.Kod = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return wynik_;
    }

private:
    // One round of reading; false once both streams are closed.
    bool Czytaj(int ms) {
        pollfd p[2] = {{wyjscie_, POLLIN, 0}, {bledy_, POLLIN, 0}};
        if (wyjscie_ < 0 && bledy_ < 0)
            return false;
        if (poll(p, 2, ms) <= 0)
            return true;
        std::string* cele[2] = {&wynik_.Wyjscie, &wynik_.Bledy};
        int* fd[2] = {&wyjscie_, &bledy_};
        for (int i = 0; i < 2; ++i) {
            if (*fd[i] < 0 || (p[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
                continue;
            char bufor[4096];
            const ssize_t n = read(*fd[i], bufor, sizeof bufor);
            if (n > 0) {
                cele[i]->append(bufor, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                // A pseudo-terminal reports EIO once the program has closed its side.
                close(*fd[i]);
                *fd[i] = -1;
            }
        }
        return wyjscie_ >= 0 || bledy_ >= 0;
    }

    pid_t pid_ = -1;
    int wyjscie_ = -1, bledy_ = -1;
    WynikCli wynik_;
};

inline WynikCli UruchomCli(const OpcjeCli& o) {
    ProcesCli p(o);
    EXPECT_TRUE(p.Uruchomiony());
    return p.Zakoncz();
}

} // namespace trasograf::testy
