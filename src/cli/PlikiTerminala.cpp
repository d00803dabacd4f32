/*
 * Puts errno codes into words, vets an input path and gives a run a private folder, from which a
 * finished file is renamed onto its target. Failures come back as text for the caller to show.
 */
#include "cli/PlikiTerminala.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace trasograf::cli {

std::string OpisBleduSystemu(int kod) {
    switch (kod) {
    case ENOENT:
        return "nie ma takiego pliku ani katalogu";
    case EACCES:
    case EPERM:
        return "brak uprawnień";
    case EISDIR:
        return "to jest katalog";
    case ENOTDIR:
        return "część ścieżki nie jest katalogiem";
    case EROFS:
        return "system plików tylko do odczytu";
    case ENOSPC:
        return "brak miejsca na dysku";
    case ENAMETOOLONG:
        return "za długa nazwa";
    case EBUSY:
        return "zasób jest zajęty";
    default:
        return std::strerror(kod);
    }
}

std::string FolderPliku(const std::string& sciezka) {
    const auto ukosnik = sciezka.find_last_of('/');
    if (ukosnik == std::string::npos)
        return ".";
    // The root keeps its slash: "/a" gives "/", while "dir/a" gives "dir".
    return ukosnik == 0 ? "/" : sciezka.substr(0, ukosnik);
}

std::optional<std::string> SprawdzDoOdczytu(const std::string& sciezka) {
    // Without waiting: a FIFO given as a route file must not hang the command.
    const int fd = open(sciezka.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return OpisBleduSystemu(errno);
    struct stat st {};
    // A directory opens read-only without error, so the type is checked on the descriptor; if
    // fstat fails, the zeroed st leads to the general message.
    const bool zwykly = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    close(fd);
    if (!zwykly)
        return S_ISDIR(st.st_mode) ? OpisBleduSystemu(EISDIR) : "to nie jest zwykły plik";
    return std::nullopt;
}

std::unique_ptr<KatalogPracy> KatalogPracy::Utworz(const std::string& folder, std::string& blad) {
    std::string wzor = folder + "/.trasograf-cli-XXXXXX";
    // Replaces the X's in place, so wzor then holds the real path of a folder only its owner can
    // enter.
    if (!mkdtemp(wzor.data())) {
        blad = OpisBleduSystemu(errno);
        return nullptr;
    }
    return std::unique_ptr<KatalogPracy>(new KatalogPracy(wzor));
}

KatalogPracy::~KatalogPracy() {
    std::error_code e;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(sciezka_, e);
}

bool Przenies(const std::string& z, const std::string& cel, std::string& blad) {
    // Replaces an existing target file atomically, but fails across filesystems, so both paths
    // must be on the same one.
    if (std::rename(z.c_str(), cel.c_str()) == 0)
        return true;
    blad = OpisBleduSystemu(errno);
    return false;
}

} // namespace trasograf::cli
