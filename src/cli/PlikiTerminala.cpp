/*
 * Supports the commands' file work: checks paths before use, holds temporary results in a work
 * folder and moves a finished file onto its target. The checks return an empty optional when there
 * is no objection and otherwise a Polish reason. Przenies repeats the write check just before
 * replacing the target.
 */
#include "cli/PlikiTerminala.h"

#include "app/stan/Teksty.h"
#include "route/Konwersje.h"
#include "route/PlikRekordow.h"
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
    case ELOOP:
        return "za dużo poziomów dowiązań symbolicznych";
    case EFBIG:
        return "plik przekroczył dozwolony rozmiar";
    default:
        return std::strerror(kod);
    }
}

// Accepts both the file layer's own codes and errno values: the file layer's description is tried
// first, and an empty one passes the code on to the system texts.
std::string BladDostepuDoPliku(int kod) {
    const std::string opis = OpisBleduPliku(kod);
    return std::string(teksty::BladDostepu) + " " + (opis.empty() ? OpisBleduSystemu(kod) : opis);
}

std::string FolderPliku(const std::string& sciezka) {
    const auto ukosnik = dysk::OstatniSeparator(sciezka);
    if (ukosnik == std::string::npos)
        return ".";
    // For "/plik" the separator is at 0 and substr would give an empty text, so the root is
    // returned by name.
    return ukosnik == 0 ? "/" : sciezka.substr(0, ukosnik);
}

std::optional<std::string> SprawdzDoOdczytu(const std::string& sciezka) {
    // Without waiting: a FIFO given as a route file must not hang the command (the file layer
    // refuses one with ENXIO at once).
    const int fd = dysk::Otworz(sciezka, dysk::Dostep::Odczyt);
    if (fd < 0)
        return errno == ENXIO ? "to nie jest zwykły plik" : OpisBleduSystemu(errno);
    dysk::Stan st;
    // Asks about the open descriptor and not the path, so the answer concerns the very file that
    // was opened.
    const bool zwykly = dysk::StanPliku(fd, st) && st.Zwykly;
    (void)dysk::Zamknij(fd);
    if (!zwykly)
        return st.Katalog ? OpisBleduSystemu(EISDIR) : "to nie jest zwykły plik";
    return std::nullopt;
}

std::optional<std::string> SprawdzDoZapisu(const std::string& sciezka) {
    dysk::Stan st;
    errno = 0;
    if (!dysk::StanSciezki(sciezka, st)) {
        // A target that does not exist yet is no obstacle. A missing folder passes here too and
        // shows up only when the file is written.
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        // errno was cleared before the call, so zero means that no system reason was given and the
        // general write error stands in.
        return BladDostepuDoPliku(errno != 0 ? errno : IO_BladZapisu);
    }
    if (st.Katalog)
        return OpisBleduSystemu(EISDIR);
    if (!st.Zwykly)
        return BladDostepuDoPliku(IO_NieZwyklyPlik);
    return std::nullopt;
}

std::string CelZapisu(const std::string& sciezka) {
    // Renaming onto a symbolic link would replace the link itself, so Przenies writes to the
    // resolved path.
    return dysk::BezDowiazan(sciezka);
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
    // Deletes the folder with everything in it, so a result to be kept must be moved out first.
    // The error_code overload keeps a failed deletion from throwing out of the destructor.
    std::filesystem::remove_all(dysk::Sciezka(sciezka_), e);
}

bool Przenies(const std::string& z, const std::string& cel, std::string& blad) {
    if (const auto powod = SprawdzDoZapisu(cel)) {
        blad = *powod;
        return false;
    }
    errno = 0;
    // Over an existing file too, which a plain rename refuses on Windows.
    if (dysk::Zastap(z, CelZapisu(cel)))
        return true;
    blad = OpisBleduSystemu(errno);
    return false;
}

} // namespace trasograf::cli
