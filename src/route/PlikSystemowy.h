#pragma once
// The operating system's file calls under the record and text files, one unit per system:
// PlikSystemowy_posix.cpp and PlikSystemowy_win.cpp (CMake builds the one that fits). Paths
// are UTF-8 texts on both. A call that fails returns -1 or false and leaves the reason in
// errno with its POSIX meaning (ENOENT, EACCES, EISDIR, ENOSPC ...), on Windows too. Offsets
// and sizes are 64-bit: a route of 100 million records (4.5 GB) is an ordinary file.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace trasograf::dysk {

enum class Dostep {
    Odczyt,      // an existing file, read only
    Zapis,       // written, created when missing, its old bytes kept
    ZapisOdNowa, // written, created when missing, emptied
    Nowy,        // written, created here and now: an existing file or link fails with EEXIST
    Dopisywanie  // written at its end whatever the offset, created when missing: a log that
                 // another copy of the program may add to at the same time
};

struct Stan {
    bool Katalog = false;
    bool Zwykly = false;      // a regular file: no folder, device or pipe
    std::int64_t Rozmiar = 0; // in bytes
};

// A descriptor (>= 0) in binary mode; new files get mode 0644 where the system has modes. It
// never waits: a FIFO or a socket (also a FIFO without a reader) fails with ENXIO at once.
// Other programs may still delete or rename an open file, as POSIX always allows. A folder
// either fails with EISDIR or opens and tells so through StanPliku.
[[nodiscard]] int Otworz(const std::string& sciezka, Dostep dostep);
[[nodiscard]] bool Zamknij(int fd);
[[nodiscard]] bool StanPliku(int fd, Stan& stan);
[[nodiscard]] bool StanSciezki(const std::string& sciezka, Stan& stan);
// Moves to byte `bajt` from the start of the file.
[[nodiscard]] bool Przesun(int fd, std::int64_t bajt);
// The bytes moved (at most n), 0 at the end of the file, -1 on failure; EINTR asks to retry.
[[nodiscard]] std::int64_t Czytaj(int fd, void* bufor, std::size_t n);
[[nodiscard]] std::int64_t Pisz(int fd, const void* bufor, std::size_t n);
// Writes the n bytes whole, retrying after EINTR; fewer only when a write failed, errno saying
// why (0 when the system wrote nothing without a reason). The bytes written.
[[nodiscard]] inline std::size_t PiszWszystko(int fd, const void* bufor, std::size_t n) {
    const auto* bajty = static_cast<const char*>(bufor);
    std::size_t zapisane = 0;
    while (zapisane < n) {
        errno = 0;
        const auto k = Pisz(fd, bajty + zapisane, n - zapisane);
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0)
            break;
        zapisane += static_cast<std::size_t>(k);
    }
    return zapisane;
}
// Reads n bytes whole, retrying after EINTR; fewer only at the end of the file or when a read
// failed, errno saying why. The bytes read.
[[nodiscard]] inline std::size_t CzytajWszystko(int fd, void* bufor, std::size_t n) {
    auto* bajty = static_cast<char*>(bufor);
    std::size_t przeczytane = 0;
    while (przeczytane < n) {
        errno = 0;
        const auto k = Czytaj(fd, bajty + przeczytane, n - przeczytane);
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0)
            break;
        przeczytane += static_cast<std::size_t>(k);
    }
    return przeczytane;
}
// Cuts or extends the file to `rozmiar` bytes.
[[nodiscard]] bool Przytnij(int fd, std::int64_t rozmiar);
// The file's bytes reach the disk, whether `fd` was opened for reading or writing; EINVAL
// for a device that has nothing to flush.
[[nodiscard]] bool Utrwal(int fd);
// A renamed or new entry of `folder` reaches the disk where the system needs it asked.
void UtrwalFolder(const std::string& folder);
[[nodiscard]] bool Usun(const std::string& sciezka);
// Renames `z` to `na`, replacing a file `na` at once: no moment without either.
[[nodiscard]] bool Zastap(const std::string& z, const std::string& na);
// A new folder named `przedrostek` and six random characters, made by this call (never one
// that was there), open to its owner only where the system has modes. Its path in `sciezka`.
[[nodiscard]] bool NowyFolder(const std::string& przedrostek, std::string& sciezka);
// A file of the system's temporary folder with no name left in it, read and written through the
// descriptor, open to its owner only, and gone when it closes or the process ends in any way.
[[nodiscard]] int OtworzTymczasowy();
// The process may write the existing file.
[[nodiscard]] bool MoznaPisac(const std::string& sciezka);
// The file `fd` gets the access rights and owner of `wzor`, as far as this process may give
// them; nothing where the system keeps no such rights per file.
void PrawaJak(int fd, const std::string& wzor);
// Takes the lock of the file's writer without waiting: held until `fd` closes, and let go by
// the system when the process ends in any way, so a lock nobody holds means the writer is
// gone. False while another open file of it holds the lock. It never stops reads or writes.
[[nodiscard]] bool ZablokujDoZapisu(int fd);
// The path with its links followed to the file they name; itself when it names nothing yet.
std::string BezDowiazan(const std::string& sciezka);

// Where the folder part of a path ends: the last '/', on Windows also the last '\'.
inline std::size_t OstatniSeparator(std::string_view sciezka) {
#ifdef _WIN32
    return sciezka.find_last_of("/\\");
#else
    return sciezka.find_last_of('/');
#endif
}

// A UTF-8 path as std::filesystem takes it: a plain std::string would be read in the ANSI code
// page on Windows, so that a folder named "Michał" would name another one.
inline std::filesystem::path Sciezka(const std::string& sciezka) {
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(sciezka.data()), sciezka.size()));
}

// The UTF-8 text of a path, as the program keeps its paths.
inline std::string Tekst(const std::filesystem::path& sciezka) {
    const std::u8string tekst = sciezka.u8string();
    return std::string(tekst.begin(), tekst.end());
}

// Both paths name one existing file.
inline bool TenSam(const std::string& a, const std::string& b) {
    std::error_code e;
    return std::filesystem::equivalent(Sciezka(a), Sciezka(b), e) && !e;
}

} // namespace trasograf::dysk
