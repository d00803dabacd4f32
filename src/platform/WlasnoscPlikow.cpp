/*
 * Shares out working folders among running copies and command-line runs by means of lock files,
 * and clears up after runs that are gone. A copy tries numbered folders until one locks. A
 * command-line run locks its folder and then leaves a pointer file, holding the folder's path, in
 * the working folder. A starting window follows those pointers: a folder whose lock can be taken
 * belongs to no live run, so its download is moved out and the folder removed.
 */
#include "platform/WlasnoscPlikow.h"

#include "app/obliczenia/ZnacznikOdczytu.h"
#include "app/stan/Teksty.h"
#include "route/PlikSystemowy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <filesystem>

namespace trasograf {

namespace {
constexpr const char* NazwaBlokady = "trasograf.lock";
constexpr int LiczbaKopii = 9;
constexpr const char* PrzedrostekFolderuTerminala = ".trasograf-cli-";
constexpr const char* PrzedrostekWskaznika = "cli-";
constexpr const char* KoncowkaWskaznika = ".przebieg";

QString Q(const std::string& s) {
    return QString::fromUtf8(s);
}

std::string S(const QString& s) {
    return s.toUtf8().toStdString();
}

// A lock that only a live holder keeps: no age makes it stale, only its holder's end.
std::unique_ptr<QLockFile> Zablokuj(const std::string& plik) {
    auto blokada = std::make_unique<QLockFile>(Q(plik));
    blokada->setStaleLockTime(0);
    // No waiting: a lock held elsewhere gives null at once.
    if (!blokada->tryLock(0))
        return nullptr;
    return blokada;
}

std::string BezSeparatora(std::string f) {
    // A lone "/" is kept, since it is the root and not a trailing separator.
    while (f.size() > 1 && (f.back() == '/' || f.back() == '\\'))
        f.pop_back();
    return f;
}

std::string NazwaFolderu(const std::string& folder) {
    // QFileInfo gives an empty name for a path ending in a separator, so that is cut first.
    return S(QFileInfo(Q(BezSeparatora(folder))).fileName());
}

// The download of a gone run, moved into the copy's own folder: renamed, or copied where
// the two lie on different file systems.
bool Przenies(const std::string& z, const std::string& na) {
    std::error_code e;
    std::filesystem::rename(dysk::Sciezka(z), dysk::Sciezka(na), e);
    if (!e)
        return true;
    e.clear();
    std::filesystem::copy_file(dysk::Sciezka(z), dysk::Sciezka(na),
                               std::filesystem::copy_options::overwrite_existing, e);
    return !e;
}

// Both folders must end with a separator, as file names are appended directly. Once the copy's
// folder has a readable marker, nothing more is moved into it, so the first download found is the
// one kept.
void PrzejmijOdczyt(const std::string& folder, const std::string& katalogKopii) {
    const std::string dane = folder + teksty::PlikDane;
    std::error_code e;
    if (!CzytajZnacznik(folder) || CzytajZnacznik(katalogKopii) ||
        !std::filesystem::is_regular_file(dysk::Sciezka(dane), e))
        return;
    // The marker last: without it the copy's folder holds no download to offer.
    if (Przenies(dane, katalogKopii + teksty::PlikDane))
        (void)Przenies(folder + PlikZnacznika, katalogKopii + PlikZnacznika);
}
} // namespace

KopiaProgramu::KopiaProgramu(const std::string& katalogRoboczy) {
    // Stops at the first folder that locks. With the working folder and kopia-2 held, numer
    // reaches 3 and the copy gets kopia-3.
    for (int numer = 1; numer <= LiczbaKopii && !blokada_; ++numer) {
        const std::string katalog = numer == 1
                                        ? katalogRoboczy
                                        : katalogRoboczy + "kopia-" + std::to_string(numer) +
                                              static_cast<char>(QDir::separator().toLatin1());
        // The working folder itself is not created here; without it the first lock cannot be made.
        if (numer > 1 && !QDir().mkpath(Q(katalog)))
            continue;
        blokada_ = Zablokuj(katalog + NazwaBlokady);
        if (blokada_) {
            katalog_ = katalog;
            pierwsza_ = numer == 1;
        }
    }
}

// Defined here, where QLockFile is a complete type, as the unique_ptr's deleter needs.
KopiaProgramu::~KopiaProgramu() = default;

// Katalog() goes on naming the folder, although another copy may take it from now on.
void KopiaProgramu::Zwolnij() {
    blokada_.reset();
}

PrzebiegTerminala::PrzebiegTerminala(const std::string& katalogRoboczy, const std::string& folder)
    : plikBlokady_(BezSeparatora(folder) + "/" + NazwaBlokady) {
    // Locked before the pointer is written, so a window that finds the pointer finds the folder
    // already held.
    blokada_ = Zablokuj(plikBlokady_);
    const std::string nazwa = NazwaFolderu(folder);
    if (!blokada_ || nazwa.rfind(PrzedrostekFolderuTerminala, 0) != 0)
        return;
    wskaznik_ = katalogRoboczy + PrzedrostekWskaznika +
                nazwa.substr(std::char_traits<char>::length(PrzedrostekFolderuTerminala)) +
                KoncowkaWskaznika;
    QFile plik(Q(wskaznik_));
    if (!plik.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        plik.write(QFileInfo(Q(BezSeparatora(folder))).absoluteFilePath().toUtf8()) < 0)
        wskaznik_.clear();
}

PrzebiegTerminala::~PrzebiegTerminala() {
    // Runs before the members are destroyed, so the pointer goes while the lock is still held.
    if (!wskaznik_.empty())
        QFile::remove(Q(wskaznik_));
}

int PrzejmijPorzucone(const std::string& katalogRoboczy, const std::string& katalogKopii) {
    int usuniete = 0;
    const QDir katalog(Q(katalogRoboczy));
    const QStringList wskazniki =
        katalog.entryList({Q(std::string(PrzedrostekWskaznika) + "*" + KoncowkaWskaznika)},
                          QDir::Files | QDir::Hidden);
    for (const QString& nazwa : wskazniki) {
        const QString wskaznik = katalog.filePath(nazwa);
        QFile plik(wskaznik);
        if (!plik.open(QIODevice::ReadOnly))
            continue;
        const std::string folder = S(QString::fromUtf8(plik.read(4096)));
        plik.close();
        const std::string przyrostek =
            S(nazwa).substr(std::char_traits<char>::length(PrzedrostekWskaznika));
        // For a pointer cli-ab12.przebieg the suffix is ab12.przebieg, and the folder must be
        // named .trasograf-cli-ab12.
        const std::string spodziewany =
            PrzedrostekFolderuTerminala +
            przyrostek.substr(0, przyrostek.size() -
                                     std::char_traits<char>::length(KoncowkaWskaznika));
        // Only the hidden folder this pointer was written for is ever removed.
        if (folder.empty() || NazwaFolderu(folder) != spodziewany) {
            QFile::remove(wskaznik);
            continue;
        }
        // The folder is already gone, so just its pointer is left to clear.
        if (!QFileInfo(Q(folder)).isDir()) {
            QFile::remove(wskaznik);
            continue;
        }
        const auto blokada = Zablokuj(folder + "/" + NazwaBlokady);
        if (!blokada)
            continue; // the run goes on
        PrzejmijOdczyt(folder + "/", katalogKopii);
        // Released first, because the lock file lies in the folder about to be removed.
        blokada->unlock();
        std::error_code e;
        std::filesystem::remove_all(dysk::Sciezka(folder), e);
        QFile::remove(wskaznik);
        ++usuniete;
    }
    return usuniete;
}

} // namespace trasograf
