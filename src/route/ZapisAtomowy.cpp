#include "route/ZapisAtomowy.h"

#include "route/PlikSystemowy.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

namespace trasograf {

namespace {
// Between the target's name and eight hex digits: the program's own files, never a user's.
constexpr const char* ZnakTymczasowego = ".trasograf-";

KodIO Kod(KodIO domyslny) {
    return errno != 0 ? errno : domyslny;
}

std::string Folder(const std::string& sciezka) {
    const auto ukosnik = dysk::OstatniSeparator(sciezka);
    if (ukosnik == std::string::npos)
        return ".";
    return ukosnik == 0 ? "/" : sciezka.substr(0, ukosnik);
}

} // namespace

KodIO ZapisAtomowy::Przygotuj(const std::string& cel) {
    Porzuc();
    if (cel.empty())
        return IO_BrakNazwy;
    // A link is followed, so that saving over it replaces the file it names, as writing
    // through it always did; a path that names nothing yet stays as it is.
    cel_ = dysk::BezDowiazan(cel);
    dysk::Stan stary;
    const bool istnieje = dysk::StanSciezki(cel_, stary);
    if (istnieje && !stary.Zwykly)
        return IO_NieZwyklyPlik;
    errno = 0;
    // A read-only file is not replaced behind its protection.
    if (istnieje && !dysk::MoznaPisac(cel_))
        return Kod(EACCES);
    const std::string folder = Folder(cel_);
    const std::size_t ukosnik = dysk::OstatniSeparator(cel_);
    const std::string nazwa = ukosnik == std::string::npos ? cel_ : cel_.substr(ukosnik + 1);
    std::random_device los;
    for (int proba = 0; proba < 100; ++proba) {
        char znaki[32];
        std::snprintf(znaki, sizeof znaki, "%s%08x", ZnakTymczasowego,
                      static_cast<unsigned>(los()));
        std::string sciezka = folder;
        if (sciezka.back() != '/')
            sciezka += '/';
        sciezka += "." + nazwa + znaki;
        errno = 0;
        const int fd = dysk::Otworz(sciezka, dysk::Dostep::Nowy);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return Kod(IO_BladZapisu);
        }
        // The new file's rights and owner flush with the old one, where the old one exists.
        if (istnieje)
            dysk::PrawaJak(fd, cel_);
        (void)dysk::ZablokujDoZapisu(fd);
        blokada_ = fd;
        tymczasowy_ = std::move(sciezka);
        return IO_OK;
    }
    return EEXIST;
}

KodIO ZapisAtomowy::Zatwierdz() {
    if (tymczasowy_.empty())
        return IO_NieOtwarty;
    errno = 0;
    const int fd = dysk::Otworz(tymczasowy_, dysk::Dostep::Odczyt);
    if (fd < 0) {
        const KodIO kod = Kod(IO_BladZapisu);
        Porzuc();
        return kod;
    }
    // A delayed write that fails shows here; without this the rename could replace a whole
    // old file by a new one the disk never got.
    const bool utrwalony = dysk::Utrwal(fd);
    (void)dysk::Zamknij(fd);
    if (!utrwalony) {
        Porzuc();
        return IO_BladZapisu;
    }
    return Zastap();
}

KodIO ZapisAtomowy::Zastap() {
    // Windows renames no open file; the lock ends a moment before the rename.
    ZwolnijBlokade();
    errno = 0;
    if (!dysk::Zastap(tymczasowy_, cel_)) {
        const KodIO kod = Kod(IO_BladZapisu);
        Porzuc();
        return kod;
    }
    tymczasowy_.clear();
    // The folder's entry for the renamed file reaches the disk too; a file system that cannot
    // flush a folder loses nothing by it.
    dysk::UtrwalFolder(Folder(cel_));
    return IO_OK;
}

void ZapisAtomowy::Porzuc() {
    if (!tymczasowy_.empty())
        (void)dysk::Usun(tymczasowy_);
    tymczasowy_.clear();
    ZwolnijBlokade();
}

void ZapisAtomowy::ZwolnijBlokade() {
    if (blokada_ >= 0)
        (void)dysk::Zamknij(blokada_);
    blokada_ = -1;
}

namespace {
// ".name.trasograf-xxxxxxxx", as Przygotuj names its files.
bool NazwaTymczasowego(const std::string& n) {
    constexpr std::size_t Cyfr = 8;
    const std::string_view znak = ZnakTymczasowego;
    if (n.size() < Cyfr + znak.size() + 2 || n.front() != '.' ||
        n.compare(n.size() - Cyfr - znak.size(), znak.size(), znak) != 0)
        return false;
    for (std::size_t i = n.size() - Cyfr; i < n.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(n[i])))
            return false;
    return true;
}
} // namespace

std::size_t UsunPorzuconeTymczasowe(const std::string& folder) {
    std::size_t usuniete = 0;
    std::error_code e;
    for (const auto& wpis : std::filesystem::directory_iterator(dysk::Sciezka(folder), e)) {
        const std::string nazwa = dysk::Tekst(wpis.path().filename());
        if (!NazwaTymczasowego(nazwa))
            continue;
        const std::string sciezka = dysk::Tekst(wpis.path());
        const int fd = dysk::Otworz(sciezka, dysk::Dostep::Odczyt);
        if (fd < 0)
            continue;
        dysk::Stan st;
        // Removed while the lock is ours: its writer cannot be back in the meantime.
        if (dysk::StanPliku(fd, st) && st.Zwykly && dysk::ZablokujDoZapisu(fd) &&
            dysk::Usun(sciezka))
            ++usuniete;
        (void)dysk::Zamknij(fd);
    }
    return usuniete;
}

KodIO ZapiszAtomowo(const std::string& cel, std::string_view tresc) {
    ZapisAtomowy zapis;
    if (const KodIO kod = zapis.Przygotuj(cel); kod != IO_OK)
        return kod;
    errno = 0;
    const int fd = dysk::Otworz(zapis.Tymczasowy(), dysk::Dostep::ZapisOdNowa);
    if (fd < 0)
        return Kod(IO_BladZapisu);
    KodIO kod =
        dysk::PiszWszystko(fd, tresc.data(), tresc.size()) == tresc.size() ? IO_OK : Kod(ENOSPC);
    errno = 0;
    if (!dysk::Zamknij(fd) && kod == IO_OK)
        kod = Kod(IO_BladZapisu);
    if (kod != IO_OK)
        return kod;           // the temporary file goes with `zapis`
    return zapis.Zatwierdz(); // which takes the bytes to the disk before the rename
}

KodIO CzytajCalyPlik(const std::string& sciezka, std::string& tresc) {
    tresc.clear();
    int fd = -1;
    dysk::Stan st;
    if (const KodIO kod = OtworzBezCzekania(sciezka, dysk::Dostep::Odczyt, fd, st); kod != IO_OK)
        return kod;
    if (!st.Zwykly) {
        (void)dysk::Zamknij(fd);
        return IO_NieZwyklyPlik;
    }
    char bufor[16384];
    for (;;) {
        errno = 0;
        const auto n = dysk::Czytaj(fd, bufor, sizeof bufor);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const KodIO kod = Kod(IO_BladOdczytu);
            (void)dysk::Zamknij(fd);
            tresc.clear();
            return kod;
        }
        if (n == 0)
            break;
        tresc.append(bufor, static_cast<std::size_t>(n));
    }
    (void)dysk::Zamknij(fd);
    return IO_OK;
}

} // namespace trasograf
