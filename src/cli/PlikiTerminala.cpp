#include "cli/PlikiTerminala.h"

#include "route/PlikSystemowy.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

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
    const auto ukosnik = dysk::OstatniSeparator(sciezka);
    if (ukosnik == std::string::npos)
        return ".";
    return ukosnik == 0 ? "/" : sciezka.substr(0, ukosnik);
}

std::optional<std::string> SprawdzDoOdczytu(const std::string& sciezka) {
    // Without waiting: a FIFO given as a route file must not hang the command (the file layer
    // refuses one with ENXIO at once).
    const int fd = dysk::Otworz(sciezka, dysk::Dostep::Odczyt);
    if (fd < 0)
        return errno == ENXIO ? "to nie jest zwykły plik" : OpisBleduSystemu(errno);
    dysk::Stan st;
    const bool zwykly = dysk::StanPliku(fd, st) && st.Zwykly;
    (void)dysk::Zamknij(fd);
    if (!zwykly)
        return st.Katalog ? OpisBleduSystemu(EISDIR) : "to nie jest zwykły plik";
    return std::nullopt;
}

std::unique_ptr<KatalogPracy> KatalogPracy::Utworz(const std::string& folder, std::string& blad) {
    std::string sciezka;
    if (!dysk::NowyFolder(folder + "/.trasograf-cli-", sciezka)) {
        blad = OpisBleduSystemu(errno);
        return nullptr;
    }
    return std::unique_ptr<KatalogPracy>(new KatalogPracy(sciezka));
}

KatalogPracy::~KatalogPracy() {
    std::error_code e;
    std::filesystem::remove_all(dysk::Sciezka(sciezka_), e);
}

bool Przenies(const std::string& z, const std::string& cel, std::string& blad) {
    // Over an existing file too, which a plain rename refuses on Windows.
    if (dysk::Zastap(z, cel))
        return true;
    blad = OpisBleduSystemu(errno);
    return false;
}

} // namespace trasograf::cli
