// The file calls on POSIX systems: the system's own, with 64-bit offsets also where off_t
// would otherwise be 32 bits.
#define _FILE_OFFSET_BITS 64

#include "route/PlikSystemowy.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trasograf::dysk {

namespace {
void Wypelnij(const struct stat& st, Stan& stan) {
    stan.Katalog = S_ISDIR(st.st_mode);
    stan.Zwykly = S_ISREG(st.st_mode);
    stan.Rozmiar = static_cast<std::int64_t>(st.st_size);
}
} // namespace

int Otworz(const std::string& sciezka, Dostep dostep) {
    switch (dostep) {
    case Dostep::Odczyt:
        return ::open(sciezka.c_str(), O_RDONLY);
    case Dostep::Zapis:
        return ::open(sciezka.c_str(), O_WRONLY | O_CREAT, 0644);
    case Dostep::ZapisOdNowa:
        return ::open(sciezka.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    errno = EINVAL;
    return -1;
}

bool Zamknij(int fd) {
    return ::close(fd) == 0;
}

bool StanPliku(int fd, Stan& stan) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    Wypelnij(st, stan);
    return true;
}

bool StanSciezki(const std::string& sciezka, Stan& stan) {
    struct stat st {};
    if (::stat(sciezka.c_str(), &st) != 0)
        return false;
    Wypelnij(st, stan);
    return true;
}

bool Przesun(int fd, std::int64_t bajt) {
    return ::lseek(fd, static_cast<off_t>(bajt), SEEK_SET) >= 0;
}

std::int64_t Czytaj(int fd, void* bufor, std::size_t n) {
    return ::read(fd, bufor, n);
}

std::int64_t Pisz(int fd, const void* bufor, std::size_t n) {
    return ::write(fd, bufor, n);
}

bool Przytnij(int fd, std::int64_t rozmiar) {
    return ::ftruncate(fd, static_cast<off_t>(rozmiar)) == 0;
}

bool Usun(const std::string& sciezka) {
    return ::unlink(sciezka.c_str()) == 0;
}

} // namespace trasograf::dysk
