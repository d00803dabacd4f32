#include "cli/PlikiTerminala.h"

#include "app/Teksty.h"
#include "route/Konwersje.h"
#include "route/PlikRekordow.h"
#include "route/PlikSystemowy.h"

#include <cerrno>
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
    case ELOOP:
        return "za dużo poziomów dowiązań symbolicznych";
    case EFBIG:
        return "plik przekroczył dozwolony rozmiar";
    default:
        return std::strerror(kod);
    }
}

std::string BladDostepuDoPliku(int kod) {
    const std::string opis = OpisBleduPliku(kod);
    return std::string(teksty::BladDostepu) + " " + (opis.empty() ? OpisBleduSystemu(kod) : opis);
}

std::string FolderPliku(const std::string& sciezka) {
    const auto ukosnik = sciezka.find_last_of('/');
    if (ukosnik == std::string::npos)
        return ".";
    return ukosnik == 0 ? "/" : sciezka.substr(0, ukosnik);
}

std::optional<std::string> SprawdzDoOdczytu(const std::string& sciezka) {
    // Without waiting: a FIFO given as a route file must not hang the command.
    const int fd = open(sciezka.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return OpisBleduSystemu(errno);
    struct stat st {};
    const bool zwykly = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    close(fd);
    if (!zwykly)
        return S_ISDIR(st.st_mode) ? OpisBleduSystemu(EISDIR) : "to nie jest zwykły plik";
    return std::nullopt;
}

std::optional<std::string> SprawdzDoZapisu(const std::string& sciezka) {
    dysk::Stan st;
    errno = 0;
    if (!dysk::StanSciezki(sciezka, st)) {
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        return BladDostepuDoPliku(errno != 0 ? errno : IO_BladZapisu);
    }
    if (st.Katalog)
        return OpisBleduSystemu(EISDIR);
    if (!st.Zwykly)
        return BladDostepuDoPliku(IO_NieZwyklyPlik);
    return std::nullopt;
}

std::string CelZapisu(const std::string& sciezka) {
    return dysk::BezDowiazan(sciezka);
}

std::unique_ptr<KatalogPracy> KatalogPracy::Utworz(const std::string& folder, std::string& blad) {
    std::string wzor = folder + "/.trasograf-cli-XXXXXX";
    if (!mkdtemp(wzor.data())) {
        blad = OpisBleduSystemu(errno);
        return nullptr;
    }
    return std::unique_ptr<KatalogPracy>(new KatalogPracy(wzor));
}

KatalogPracy::~KatalogPracy() {
    std::error_code e;
    std::filesystem::remove_all(sciezka_, e);
}

bool Przenies(const std::string& z, const std::string& cel, std::string& blad) {
    if (const auto powod = SprawdzDoZapisu(cel)) {
        blad = *powod;
        return false;
    }
    errno = 0;
    if (dysk::Zastap(z, CelZapisu(cel)))
        return true;
    blad = OpisBleduSystemu(errno);
    return false;
}

} // namespace trasograf::cli
