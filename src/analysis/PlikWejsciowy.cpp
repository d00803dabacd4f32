/*
 * Reads a file in sequential chunks through one reused buffer, keeping the first read error so
 * that later reads stop.
 */
#include "analysis/PlikWejsciowy.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trasograf {

PlikWejsciowy::~PlikWejsciowy() {
    if (fd_ >= 0)
        ::close(fd_);
}

KodIO PlikWejsciowy::Otworz(const std::string& sciezka) {
    errno = 0;
    fd_ = ::open(sciezka.c_str(), O_RDONLY);
    if (fd_ < 0)
        return errno != 0 ? errno : IO_BladOdczytu;
    struct stat s {};
    if (::fstat(fd_, &s) == 0)
        rozmiar_ = s.st_size;
    bufor_.reset(new char[Pojemnosc]);
    return IO_OK;
}

std::string_view PlikWejsciowy::Porcja() {
    // Hands out the last chunk again without reading, so the count of bytes read does not grow.
    if (powtorz_) {
        powtorz_ = false;
        return {bufor_.get(), dlugosc_};
    }
    dlugosc_ = 0;
    if (fd_ < 0 || kod_ != IO_OK)
        return {};
    // A signal may interrupt the read, which is then retried. At the end of the file the view is
    // empty with no error code set.
    for (;;) {
        const auto n = ::read(fd_, bufor_.get(), Pojemnosc);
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
