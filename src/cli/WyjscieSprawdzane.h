#pragma once
// The command line's standard output: its bytes go to a descriptor in large writes, each
// write checked whole, so that a full disk, a device that refuses them or a short write is an
// error of the run and not a result that silently went missing.

#include <array>
#include <cstddef>
#include <ostream>
#include <streambuf>

namespace trasograf::cli {

class BuforDeskryptora final : public std::streambuf {
public:
    explicit BuforDeskryptora(int fd);
    ~BuforDeskryptora() override;
    BuforDeskryptora(const BuforDeskryptora&) = delete;
    BuforDeskryptora& operator=(const BuforDeskryptora&) = delete;

    // The system's code of the first write that failed: 0 while none did, IO_BladZapisu when the
    // system wrote less without saying why. After it nothing more is written.
    int Blad() const { return blad_; }

protected:
    int_type overflow(int_type znak) override;
    std::streamsize xsputn(const char* znaki, std::streamsize n) override;
    int sync() override;

private:
    bool Oproznij();
    bool Pisz(const char* znaki, std::size_t n);

    int fd_;
    int blad_ = 0;
    std::array<char, 64 * 1024> bufor_{};
};

// Flushes `wyjscie`; 0 when everything written reached it, otherwise the system's code of the
// failure (IO_BladZapisu when the stream does not say).
int ZapiszDoKonca(std::ostream& wyjscie);

} // namespace trasograf::cli
