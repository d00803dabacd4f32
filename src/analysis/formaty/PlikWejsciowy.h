#pragma once
// A file read in pieces of 64 KiB, for the readers of other devices' files.

#include "route/PlikRekordow.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace trasograf {

class PlikWejsciowy {
public:
    PlikWejsciowy() = default;
    ~PlikWejsciowy();
    PlikWejsciowy(const PlikWejsciowy&) = delete;
    PlikWejsciowy& operator=(const PlikWejsciowy&) = delete;

    [[nodiscard]] KodIO Otworz(const std::string& sciezka);
    // The next piece; empty at the end of the file or after a read error (Kod tells).
    std::string_view Porcja();
    // The next Porcja gives the last piece again (after a look at the file's start).
    void Cofnij() { powtorz_ = true; }
    KodIO Kod() const { return kod_; }
    std::int64_t Rozmiar() const { return rozmiar_; }
    std::int64_t Przeczytane() const { return przeczytane_; }

private:
    static constexpr std::size_t Pojemnosc = 64 * 1024;
    int fd_ = -1;
    std::unique_ptr<char[]> bufor_;
    std::size_t dlugosc_ = 0;
    bool powtorz_ = false;
    KodIO kod_ = IO_OK;
    std::int64_t rozmiar_ = 0, przeczytane_ = 0;
};

} // namespace trasograf
