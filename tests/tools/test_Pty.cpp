// The real program on a real pseudo-terminal: a reply, a hang-up, and a reply after it.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; posix_spawn gets it so that the child has the
// test's own environment.
extern char** environ;

namespace {

// Runs the simulator as a child with its stdout and stderr on pipes. The object owns the child and
// both read ends and lets go of them in the destructor. When the program is missing nothing is
// started, so a test checks Program() before using the rest.
class Proces {
public:
    explicit Proces(std::vector<std::string> argumenty) {
        // The test program lives in <build>/tests when the variable is not set.
        const char* katalog = std::getenv("TRASOGRAF_BUILD_DIR");
        const std::filesystem::path budowa =
            katalog ? std::filesystem::path(katalog)
                    : std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
        program_ = (budowa / "tools" / "symulator-rejestratora").string();
        if (!std::filesystem::exists(program_) || pipe(wyjscie_) != 0 || pipe(bledy_) != 0) {
            return;
        }
        posix_spawn_file_actions_t akcje;
        posix_spawn_file_actions_init(&akcje);
        posix_spawn_file_actions_adddup2(&akcje, wyjscie_[1], 1);
        posix_spawn_file_actions_addclose(&akcje, wyjscie_[0]);
        posix_spawn_file_actions_adddup2(&akcje, bledy_[1], 2);
        posix_spawn_file_actions_addclose(&akcje, bledy_[0]);
        // argv points into the strings of argumenty, so the program's name has to go in before the
        // pointers are taken: an insert moves the strings.
        argumenty.insert(argumenty.begin(), program_);
        std::vector<char*> argv;
        for (auto& a : argumenty) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, program_.c_str(), &akcje, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&akcje);
        // If the parent kept the write ends, a read would not see the end of the output once the
        // child is gone, and PierwszyWiersz would wait out its five seconds.
        close(wyjscie_[1]);
        close(bledy_[1]);
    }
    ~Proces() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        for (const int fd : {wyjscie_[0], bledy_[0]}) {
            if (fd >= 0) {
                close(fd);
            }
        }
    }
    // Zero from WNOHANG means still running. Finding the child ended also reaps it, and its status
    // is then gone for Zakoncz.
    bool Dziala() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
    const std::string& Program() const { return program_; }

    std::string PierwszyWiersz() {
        std::string wiersz;
        char c = 0;
        pollfd p{wyjscie_[0], POLLIN, 0};
        // One byte at a time, so nothing after the line is taken from the pipe. The end of the
        // output or five quiet seconds end it too, with what came so far, perhaps an empty string.
        while (poll(&p, 1, 5000) == 1 && read(wyjscie_[0], &c, 1) == 1 && c != '\n') {
            wiersz += c;
        }
        return wiersz;
    }
    // Reads what the simulator logs (--dziennik) until `tekst` comes; false when it stays
    // quiet for five seconds first.
    bool CzekajNaDziennik(const std::string& tekst) {
        pollfd p{bledy_[0], POLLIN, 0};
        char bufor[256];
        // The text is kept in dziennik_ between calls, so a message split over two reads is found,
        // and one already read by an earlier call counts too.
        while (dziennik_.find(tekst) == std::string::npos) {
            if (poll(&p, 1, 5000) != 1) {
                return false;
            }
            const ssize_t n = read(bledy_[0], bufor, sizeof bufor);
            if (n <= 0) {
                return false;
            }
            dziennik_.append(bufor, static_cast<std::size_t>(n));
        }
        return true;
    }
    // Waits for the exit status after SIGTERM.
    int Zakoncz() {
        int status = 0;
        // A child that has already ended keeps its own exit status until waitpid, so the signal
        // changes nothing then.
        kill(pid_, SIGTERM);
        waitpid(pid_, &status, 0);
        // Keeps the destructor from signalling a pid that may belong to another process by now.
        pid_ = -1;
        return status;
    }

private:
    std::string program_;
    pid_t pid_ = -1;
    int wyjscie_[2] = {-1, -1};
    int bledy_[2] = {-1, -1};
    std::string dziennik_;
};

// Raw mode passes bytes unchanged; a terminal's usual settings would turn CR into LF, echo, and
// hold input back until a line ends, which would spoil binary blocks. O_NOCTTY keeps the port from
// becoming the test's controlling terminal. The caller closes the descriptor; a negative one means
// the open failed.
int OtworzSurowo(const std::string& sciezka) {
    const int fd = open(sciezka.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) {
        return fd;
    }
    termios t{};
    tcgetattr(fd, &t);
    cfmakeraw(&t);
    cfsetspeed(&t, B57600);
    tcsetattr(fd, TCSANOW, &t);
    return fd;
}

// Reads until `ile` bytes came or the line stays quiet for the wait.
std::string Czytaj(int fd, std::size_t ile, int czekajMs = 2000) {
    std::string wynik;
    pollfd p{fd, POLLIN, 0};
    char bufor[512];
    // The wait starts anew with each arrival. One read can bring up to 512 bytes, so the result
    // may be longer than ile; a shorter one means silence or a closed line.
    while (wynik.size() < ile && poll(&p, 1, czekajMs) == 1) {
        const ssize_t n = read(fd, bufor, sizeof bufor);
        if (n <= 0) {
            break;
        }
        wynik.append(bufor, static_cast<std::size_t>(n));
    }
    return wynik;
}

TEST(SymPseudoterminal, OdpowiadaPrzezyjeZamkniecieIOdpowiadaZnowu) {
    const std::string link = ::testing::TempDir() + "symulator-test-link";
    Proces sym({"--pozycje", "35", "--symlink", link, "--dziennik"});
    if (!std::filesystem::exists(sym.Program())) {
        GTEST_SKIP() << sym.Program() << " not built";
    }
    const std::string sciezka = sym.PierwszyWiersz();
    ASSERT_EQ(sciezka.rfind("/dev/pts/", 0), 0u) << sciezka;
    EXPECT_EQ(std::filesystem::read_symlink(link), sciezka);

    int fd = OtworzSurowo(link);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "?M", 2), 2);
    EXPECT_EQ(Czytaj(fd, 14), "00035, 16000\r\n");
    // The first block of a download, then the port closes in the middle of it.
    ASSERT_EQ(write(fd, "#M", 2), 2);
    EXPECT_EQ(Czytaj(fd, 258).size(), 258u);
    close(fd);

    // Closed, as the program keeps it during a time-out, until the simulator has seen it so.
    ASSERT_TRUE(sym.CzekajNaDziennik("port zamknięty"));
    ASSERT_TRUE(sym.Dziala());

    fd = OtworzSurowo(sciezka);
    ASSERT_GE(fd, 0);
    // The download kept its place: NAK repeats block 1, ACK brings block 2.
    const char nak = 21;
    const char ack = 6;
    ASSERT_EQ(write(fd, &nak, 1), 1);
    const std::string blok1 = Czytaj(fd, 258);
    EXPECT_EQ(blok1.size(), 258u);
    ASSERT_EQ(write(fd, &ack, 1), 1);
    // 35 records make blocks of 16, 16 and 3, so block 2 is as long as block 1.
    EXPECT_EQ(Czytaj(fd, 258).size(), 258u);
    ASSERT_EQ(write(fd, "?P", 2), 2);
    EXPECT_EQ(Czytaj(fd, 3), "6\r\n");
    close(fd);

    const int status = sym.Zakoncz();
    // WIFEXITED is false when the signal itself kills a program, so the simulator has to catch
    // SIGTERM and leave with 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_FALSE(std::filesystem::is_symlink(link)) << "the link goes with the program";
}

TEST(SymPseudoterminal, BledneOpcjeKoncza) {
    Proces sym({"--pozycje", "100000"});
    if (!std::filesystem::exists(sym.Program())) {
        GTEST_SKIP() << sym.Program() << " not built";
    }
    // Refused options put nothing on stdout, so the line is empty; the exit status 2 is what tells
    // of the refusal.
    EXPECT_EQ(sym.PierwszyWiersz(), "");
    const int status = sym.Zakoncz();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
}

} // namespace
