// The file calls on POSIX systems: the system's own, with 64-bit offsets also where off_t
// would otherwise be 32 bits.
#define _FILE_OFFSET_BITS 64

#include "route/PlikSystemowy.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trasograf::dysk {

namespace {
void Wypelnij(const struct stat& st, Stan& stan) {
    stan.Katalog = S_ISDIR(st.st_mode);
    stan.Zwykly = S_ISREG(st.st_mode);
    stan.Rozmiar = static_cast<std::int64_t>(st.st_size);
}

int Flagi(Dostep dostep) {
    switch (dostep) {
    case Dostep::Odczyt:
        return O_RDONLY;
    case Dostep::Zapis:
        return O_WRONLY | O_CREAT;
    case Dostep::ZapisOdNowa:
        return O_WRONLY | O_CREAT | O_TRUNC;
    case Dostep::Nowy:
        return O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
    case Dostep::Dopisywanie:
        return O_WRONLY | O_CREAT | O_APPEND;
    }
    return O_RDONLY;
}
} // namespace

// O_NONBLOCK keeps open() from waiting for a FIFO's peer; a FIFO without a reader, opened so
// for writing, fails with ENXIO, and one that did open is refused the same way.
int Otworz(const std::string& sciezka, Dostep dostep) {
    // The process umask may still narrow 0644 for a new file.
    const int fd = ::open(sciezka.c_str(), Flagi(dostep) | O_NONBLOCK, 0644);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // close() may overwrite errno, so the reason fstat gave is kept across it for the caller.
        const int blad = errno;
        ::close(fd);
        errno = blad;
        return -1;
    }
    if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
        ::close(fd);
        errno = ENXIO;
        return -1;
    }
    // The flag serves only the open. Once it is cleared, later reads and writes wait as usual
    // instead of failing with EAGAIN; if fcntl fails, the descriptor is returned all the same.
    const int stare = ::fcntl(fd, F_GETFL);
    if (stare >= 0)
        (void)::fcntl(fd, F_SETFL, stare & ~O_NONBLOCK);
    return fd;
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
    // stat() follows links, so a link to a folder sets Katalog; on failure `stan` keeps its old
    // contents.
    if (::stat(sciezka.c_str(), &st) != 0)
        return false;
    Wypelnij(st, stan);
    return true;
}

bool Przesun(int fd, std::int64_t bajt) {
    // lseek returns the new offset, so 0 is a success, as after a move to the start.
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

bool Utrwal(int fd) {
    return ::fsync(fd) == 0;
}

void UtrwalFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    (void)::fsync(fd);
    ::close(fd);
}

bool Usun(const std::string& sciezka) {
    return ::unlink(sciezka.c_str()) == 0;
}

bool Zastap(const std::string& z, const std::string& na) {
    // rename() fails with EXDEV across file systems; ZapisAtomowy meets this by keeping its
    // temporary file in the target's folder.
    return ::rename(z.c_str(), na.c_str()) == 0;
}

bool ZablokujDoZapisu(int fd) {
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

bool NowyFolder(const std::string& przedrostek, std::string& sciezka) {
    std::string wzor = przedrostek + "XXXXXX";
    if (!::mkdtemp(wzor.data()))
        return false;
    sciezka = std::move(wzor);
    return true;
}

// Named by mkstemp and unlinked at once: nothing is left behind even after a kill.
int OtworzTymczasowy() {
    std::error_code e;
    std::string wzor = Tekst(std::filesystem::temp_directory_path(e));
    if (e || wzor.empty())
        wzor = "/tmp";
    wzor += "/.trasograf-XXXXXX";
    const int fd = ::mkstemp(wzor.data());
    if (fd >= 0)
        (void)::unlink(wzor.c_str());
    return fd;
}

bool MoznaPisac(const std::string& sciezka) {
    return ::access(sciezka.c_str(), W_OK) == 0;
}

void PrawaJak(int fd, const std::string& wzor) {
    // Only the permission bits are copied, without the file type: a mode of 0100640 gives 0640.
    struct stat st {};
    if (::stat(wzor.c_str(), &st) != 0)
        return;
    (void)::fchmod(fd, st.st_mode & 07777);
    // An ordinary process may not give a file away, so the owner is set only for root.
    if (::geteuid() == 0)
        (void)::fchown(fd, st.st_uid, st.st_gid);
}

std::string BezDowiazan(const std::string& sciezka) {
    char bufor[PATH_MAX];
    // realpath fails on a path that names nothing yet, and the text then comes back unchanged; a
    // resolved path is absolute.
    return ::realpath(sciezka.c_str(), bufor) ? std::string(bufor) : sciezka;
}

} // namespace trasograf::dysk
