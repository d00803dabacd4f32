#pragma once
// A text file written through a buffer of our own, so that a full disk shows as an error code.
// The export passes write their lines straight into the buffer.

#include "analysis/Postep.h"
#include "route/PlikRekordow.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace trasograf {

class PlikTekstowy {
public:
    // The most a caller writes at Miejsce() before calling Dopisano().
    static constexpr std::size_t Zapas = 512;

    PlikTekstowy() = default;
    ~PlikTekstowy();
    PlikTekstowy(const PlikTekstowy&) = delete;
    PlikTekstowy& operator=(const PlikTekstowy&) = delete;

    [[nodiscard]] KodIO Utworz(const std::string& sciezka);
    [[nodiscard]] KodIO Pisz(std::string_view tekst);
    // Text written in place, up to Zapas characters, is taken up to koniec.
    char* Miejsce() { return bufor_.get() + dlugosc_; }
    [[nodiscard]] KodIO Dopisano(const char* koniec) {
        dlugosc_ = static_cast<std::size_t>(koniec - bufor_.get());
        return dlugosc_ >= Pojemnosc ? Oproznij() : IO_OK;
    }
    [[nodiscard]] KodIO Zamknij();

private:
    static constexpr std::size_t Pojemnosc = 64 * 1024;

    KodIO Oproznij();

    int fd_ = -1;
    std::unique_ptr<char[]> bufor_;
    std::size_t dlugosc_ = 0;
};

// An export named like the route it is read from would empty the route before reading it:
// true, told to `postep` as EBUSY.
bool EksportNaTrase(const std::string& widok, const std::string& cel, IPostep& postep);

} // namespace trasograf
