#include "route/ZapisAtomowy.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace trasograf {

namespace {
KodIO Kod(KodIO domyslny) {
    return errno != 0 ? errno : domyslny;
}

std::string Folder(const std::string& sciezka) {
    const auto ukosnik = sciezka.find_last_of('/');
    if (ukosnik == std::string::npos)
        return ".";
    return ukosnik == 0 ? "/" : sciezka.substr(0, ukosnik);
}

// A link is followed, so that saving over it replaces the file it names, as writing through
// it always did; a path that names nothing yet stays as it is.
std::string Rozwiazany(const std::string& sciezka) {
    char bufor[PATH_MAX];
    return ::realpath(sciezka.c_str(), bufor) ? std::string(bufor) : sciezka;
}

// Makes the new file's metadata flush with the old one, where the old one exists.
void JakStary(int fd, const struct stat& stary) {
    (void)::fchmod(fd, stary.st_mode & 07777);
    if (::geteuid() == 0)
        (void)::fchown(fd, stary.st_uid, stary.st_gid);
}

// The folder's entry for the renamed file reaches the disk too; a file system that cannot
// flush a folder loses nothing by it.
void UtrwalFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    (void)::fsync(fd);
    ::close(fd);
}

KodIO PiszWszystko(int fd, std::string_view tresc) {
    while (!tresc.empty()) {
        errno = 0;
        const auto n = ::write(fd, tresc.data(), tresc.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Kod(ENOSPC);
        tresc.remove_prefix(static_cast<std::size_t>(n));
    }
    return IO_OK;
}
} // namespace

KodIO ZapisAtomowy::Przygotuj(const std::string& cel) {
    Porzuc();
    if (cel.empty())
        return IO_BrakNazwy;
    cel_ = Rozwiazany(cel);
    struct stat stary {};
    const bool istnieje = ::stat(cel_.c_str(), &stary) == 0;
    if (istnieje && !S_ISREG(stary.st_mode))
        return IO_NieZwyklyPlik;
    errno = 0;
    // A read-only file is not replaced behind its protection.
    if (istnieje && ::access(cel_.c_str(), W_OK) != 0)
        return Kod(EACCES);
    const std::string folder = Folder(cel_);
    const std::string nazwa = cel_.substr(cel_.find_last_of('/') + 1);
    std::random_device los;
    for (int proba = 0; proba < 100; ++proba) {
        char znaki[16];
        std::snprintf(znaki, sizeof znaki, ".%08x", static_cast<unsigned>(los()));
        std::string sciezka = folder;
        if (sciezka.back() != '/')
            sciezka += '/';
        sciezka += "." + nazwa + znaki;
        errno = 0;
        const int fd = ::open(sciezka.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return Kod(IO_BladZapisu);
        }
        if (istnieje)
            JakStary(fd, stary);
        ::close(fd);
        tymczasowy_ = std::move(sciezka);
        return IO_OK;
    }
    return EEXIST;
}

KodIO ZapisAtomowy::Zatwierdz() {
    if (tymczasowy_.empty())
        return IO_NieOtwarty;
    errno = 0;
    const int fd = ::open(tymczasowy_.c_str(), O_RDONLY);
    if (fd < 0) {
        const KodIO kod = Kod(IO_BladZapisu);
        Porzuc();
        return kod;
    }
    // A delayed write that fails shows here; without this the rename could replace a whole
    // old file by a new one the disk never got.
    const bool utrwalony = ::fsync(fd) == 0;
    ::close(fd);
    if (!utrwalony) {
        Porzuc();
        return IO_BladZapisu;
    }
    return Zastap();
}

KodIO ZapisAtomowy::Zastap() {
    errno = 0;
    if (::rename(tymczasowy_.c_str(), cel_.c_str()) != 0) {
        const KodIO kod = Kod(IO_BladZapisu);
        Porzuc();
        return kod;
    }
    tymczasowy_.clear();
    UtrwalFolder(Folder(cel_));
    return IO_OK;
}

void ZapisAtomowy::Porzuc() {
    if (tymczasowy_.empty())
        return;
    (void)::unlink(tymczasowy_.c_str());
    tymczasowy_.clear();
}

KodIO ZapiszAtomowo(const std::string& cel, std::string_view tresc) {
    ZapisAtomowy zapis;
    if (const KodIO kod = zapis.Przygotuj(cel); kod != IO_OK)
        return kod;
    errno = 0;
    const int fd = ::open(zapis.Tymczasowy().c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0)
        return Kod(IO_BladZapisu);
    KodIO kod = PiszWszystko(fd, tresc);
    errno = 0;
    if (kod == IO_OK && ::fsync(fd) != 0)
        kod = Kod(IO_BladZapisu);
    errno = 0;
    if (::close(fd) != 0 && kod == IO_OK)
        kod = Kod(IO_BladZapisu);
    if (kod != IO_OK)
        return kod; // the temporary file goes with `zapis`
    return zapis.Zatwierdz();
}

KodIO CzytajCalyPlik(const std::string& sciezka, std::string& tresc) {
    tresc.clear();
    int fd = -1;
    struct stat st {};
    if (const KodIO kod = OtworzBezCzekania(sciezka, O_RDONLY, fd, st); kod != IO_OK)
        return kod;
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return IO_NieZwyklyPlik;
    }
    char bufor[16384];
    for (;;) {
        errno = 0;
        const auto n = ::read(fd, bufor, sizeof bufor);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const KodIO kod = Kod(IO_BladOdczytu);
            ::close(fd);
            tresc.clear();
            return kod;
        }
        if (n == 0)
            break;
        tresc.append(bufor, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return IO_OK;
}

} // namespace trasograf
