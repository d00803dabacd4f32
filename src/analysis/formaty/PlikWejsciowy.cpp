/*
 * Reads a file through one 64 KiB buffer. It is opened once, then pieces are taken until an empty
 * one comes, and the kept code tells the end from a failure. A piece is a view into the buffer, so
 * the next read overwrites it.
 */
#include "analysis/formaty/PlikWejsciowy.h"

#include "route/PlikRekordow.h"

#include <cerrno>

namespace trasograf {

PlikWejsciowy::~PlikWejsciowy() {
    if (fd_ >= 0)
        (void)dysk::Zamknij(fd_);
}

KodIO PlikWejsciowy::Otworz(const std::string& sciezka) {
    // A FIFO is refused rather than waited on, as every other file of the program.
    dysk::Stan s;
    if (const KodIO kod = OtworzBezCzekania(sciezka, dysk::Dostep::Odczyt, fd_, s); kod != IO_OK)
        return kod;
    rozmiar_ = s.Rozmiar;
    bufor_.reset(new char[Pojemnosc]);
    return IO_OK;
}

std::string_view PlikWejsciowy::Porcja() {
    // The buffer still holds the last piece, so giving it again reads nothing and counts no bytes
    // twice.
    if (powtorz_) {
        powtorz_ = false;
        return {bufor_.get(), dlugosc_};
    }
    dlugosc_ = 0;
    if (fd_ < 0 || kod_ != IO_OK)
        return {};
    for (;;) {
        const auto n = dysk::Czytaj(fd_, bufor_.get(), Pojemnosc);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            kod_ = errno != 0 ? errno : IO_BladOdczytu;
            return {};
        }
        dlugosc_ = static_cast<std::size_t>(n);
        przeczytane_ += n;
        return {bufor_.get(), dlugosc_};
    }
}

} // namespace trasograf
