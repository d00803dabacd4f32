#pragma once
// Which sockets a process listens on beyond this machine's loopback: a test may start servers
// (tile servers, the program under test), and none of them may be reachable from the network.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace trasograf::testy {

namespace detail {

// The socket inodes a process holds open, from its /proc/PID/fd links ("socket:[123]").
inline std::set<std::string> GniazdaProcesu(long pid) {
    std::set<std::string> inody;
    std::error_code blad;
    const std::filesystem::path fd = "/proc/" + std::to_string(pid) + "/fd";
    for (std::filesystem::directory_iterator it(fd, blad), koniec; !blad && it != koniec;
         it.increment(blad)) {
        std::error_code b;
        const std::string cel = std::filesystem::read_symlink(it->path(), b).string();
        if (!b && cel.rfind("socket:[", 0) == 0 && cel.back() == ']')
            inody.insert(cel.substr(8, cel.size() - 9));
    }
    return inody;
}

// A /proc/net/tcp address (hex, in the kernel's byte order per 32-bit word) on loopback?
inline bool AdresPetli(const std::string& hex) {
    if (hex.size() == 8) // IPv4, little-endian on the machines we test on: 127.x.x.x ends in 7F
        return hex.substr(6, 2) == "7F";
    if (hex.size() == 32) // IPv6: ::1, or ::ffff:127.x.x.x
        return hex == "00000000000000000000000001000000" ||
               (hex.substr(0, 16) == "0000000000000000" && hex.substr(16, 8) == "FFFF0000" &&
                hex.substr(30, 2) == "7F");
    return false;
}

} // namespace detail

// "127.0.0.1:5900"-like descriptions (hex as the kernel writes them) of every TCP socket the
// process listens on at an address other than loopback; empty when there is none (or off Linux).
inline std::vector<std::string> NasluchPozaPetla(long pid) {
    std::vector<std::string> wynik;
    const std::set<std::string> inody = detail::GniazdaProcesu(pid);
    if (inody.empty())
        return wynik;
    for (const char* tabela : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream f(tabela);
        std::string wiersz;
        std::getline(f, wiersz); // the header
        while (std::getline(f, wiersz)) {
            std::istringstream w(wiersz);
            std::string nr, lokalny, zdalny, stan, kolejki, zegar, ponowienia, uid, czas, inode;
            w >> nr >> lokalny >> zdalny >> stan >> kolejki >> zegar >> ponowienia >> uid >> czas >>
                inode;
            if (stan != "0A" || !inody.count(inode)) // 0A: LISTEN
                continue;
            const std::string adres = lokalny.substr(0, lokalny.find(':'));
            if (!detail::AdresPetli(adres))
                wynik.push_back(std::string(tabela) + " " + lokalny);
        }
    }
    return wynik;
}

// Fails the test program when, once its tests are done, it still listens beyond loopback.
class StrazNasluchu : public ::testing::Environment {
public:
    void TearDown() override {
        for (const std::string& gniazdo : NasluchPozaPetla(static_cast<long>(::getpid())))
            ADD_FAILURE() << "a test left a socket listening beyond loopback: " << gniazdo;
    }
};

} // namespace trasograf::testy
