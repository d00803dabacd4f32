#include "analysis/PlikWejsciowy.h"

#include "route/PlikSystemowy.h"

#include <cerrno>

namespace trasograf {

PlikWejsciowy::~PlikWejsciowy() {
    if (fd_ >= 0)
        (void)dysk::Zamknij(fd_);
}

KodIO PlikWejsciowy::Otworz(const std::string& sciezka) {
    errno = 0;
    fd_ = dysk::Otworz(sciezka, dysk::Dostep::Odczyt);
    if (fd_ < 0)
        return errno != 0 ? errno : IO_BladOdczytu;
    dysk::Stan s;
    if (dysk::StanPliku(fd_, s))
        rozmiar_ = s.Rozmiar;
    bufor_.reset(new char[Pojemnosc]);
    return IO_OK;
}

std::string_view PlikWejsciowy::Porcja() {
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
