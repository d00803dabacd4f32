// The file calls on Windows: files opened by their UTF-16 names with CreateFileW and shared for
// deletion as on POSIX, then handed to the C runtime as binary descriptors (its text mode would
// turn every LF written into CR LF).

#include "route/PlikSystemowy.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <io.h>
#include <random>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace trasograf::dysk {

namespace {

// The POSIX meaning of a Windows error, which the callers report as the system's code.
int KodErrno(DWORD blad) {
    switch (blad) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    default:
        return EIO;
    }
}

bool Blad() {
    errno = KodErrno(GetLastError());
    return false;
}

// UTF-8 as the program keeps its paths; a text that is no UTF-8 is taken in the ANSI code
// page, as Windows would have taken it.
std::wstring Szeroka(const std::string& tekst) {
    if (tekst.empty())
        return {};
    const int dlugosc = static_cast<int>(tekst.size());
    UINT strona = CP_UTF8;
    DWORD flagi = MB_ERR_INVALID_CHARS;
    int n = MultiByteToWideChar(strona, flagi, tekst.data(), dlugosc, nullptr, 0);
    if (n <= 0) {
        strona = CP_ACP;
        flagi = 0;
        n = MultiByteToWideChar(strona, flagi, tekst.data(), dlugosc, nullptr, 0);
    }
    std::wstring w(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(strona, flagi, tekst.data(), dlugosc, w.data(), n);
    return w;
}

bool JestKatalogiem(const std::wstring& sciezka) {
    const DWORD atrybuty = GetFileAttributesW(sciezka.c_str());
    return atrybuty != INVALID_FILE_ATTRIBUTES && (atrybuty & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

HANDLE Uchwyt(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

} // namespace

int Otworz(const std::string& sciezka, Dostep dostep) {
    const std::wstring w = Szeroka(sciezka);
    if (w.empty()) {
        errno = ENOENT;
        return -1;
    }
    const bool odczyt = dostep == Dostep::Odczyt;
    DWORD utworzenie = OPEN_EXISTING;
    if (dostep == Dostep::Zapis || dostep == Dostep::Dopisywanie)
        utworzenie = OPEN_ALWAYS;
    else if (dostep == Dostep::ZapisOdNowa)
        utworzenie = CREATE_ALWAYS;
    else if (dostep == Dostep::Nowy)
        utworzenie = CREATE_NEW;
    HANDLE h = CreateFileW(w.c_str(), odczyt ? GENERIC_READ : GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           utworzenie, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD blad = GetLastError();
        // A folder is refused as access denied; POSIX calls that EISDIR.
        errno = blad == ERROR_ACCESS_DENIED && JestKatalogiem(w) ? EISDIR : KodErrno(blad);
        return -1;
    }
    // A named pipe would answer at its server's pace; POSIX refuses a FIFO the same way.
    if (GetFileType(h) == FILE_TYPE_PIPE) {
        CloseHandle(h);
        errno = ENXIO;
        return -1;
    }
    // The runtime moves an appending descriptor to the end before each of its writes.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h),
                                   _O_BINARY | (odczyt ? _O_RDONLY : 0) |
                                       (dostep == Dostep::Dopisywanie ? _O_APPEND : 0));
    if (fd < 0) {
        CloseHandle(h);
        errno = EMFILE;
    }
    return fd;
}

bool ZablokujDoZapisu(int fd) {
    // Windows locks bytes against reads and writes: one far beyond any end of file is locked,
    // so that the file's own writes pass.
    OVERLAPPED o{};
    o.Offset = 0xFFFFFFFEu;
    o.OffsetHigh = 0x7FFFFFFFu;
    const auto h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    return h != INVALID_HANDLE_VALUE &&
           LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &o);
}

bool Zamknij(int fd) {
    return _close(fd) == 0;
}

bool StanPliku(int fd, Stan& stan) {
    const HANDLE h = Uchwyt(fd);
    if (h == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return false;
    }
    stan = Stan{};
    if (GetFileType(h) != FILE_TYPE_DISK)
        return true; // a device such as NUL or a pipe: neither a folder nor a file
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(h, &info))
        return Blad();
    stan.Katalog = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    stan.Zwykly = !stan.Katalog;
    stan.Rozmiar = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    return true;
}

bool StanSciezki(const std::string& sciezka, Stan& stan) {
    const std::wstring w = Szeroka(sciezka);
    WIN32_FILE_ATTRIBUTE_DATA dane{};
    if (w.empty()) {
        errno = ENOENT;
        return false;
    }
    if (!GetFileAttributesExW(w.c_str(), GetFileExInfoStandard, &dane))
        return Blad();
    stan.Katalog = (dane.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    stan.Zwykly = !stan.Katalog && (dane.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
    stan.Rozmiar = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(dane.nFileSizeHigh) << 32) | dane.nFileSizeLow);
    return true;
}

bool Przesun(int fd, std::int64_t bajt) {
    return _lseeki64(fd, bajt, SEEK_SET) >= 0;
}

// The C runtime moves at most INT_MAX bytes a call; the callers loop over what was moved.
std::int64_t Czytaj(int fd, void* bufor, std::size_t n) {
    return _read(fd, bufor, static_cast<unsigned>(n < INT_MAX ? n : INT_MAX));
}

std::int64_t Pisz(int fd, const void* bufor, std::size_t n) {
    return _write(fd, bufor, static_cast<unsigned>(n < INT_MAX ? n : INT_MAX));
}

bool Przytnij(int fd, std::int64_t rozmiar) {
    const HANDLE h = Uchwyt(fd);
    FILE_END_OF_FILE_INFO koniec{};
    koniec.EndOfFile.QuadPart = rozmiar;
    if (h == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return false;
    }
    return SetFileInformationByHandle(h, FileEndOfFileInfo, &koniec, sizeof koniec) ? true : Blad();
}

// A descriptor opened for reading gets a writing twin of its handle, which FlushFileBuffers
// needs.
bool Utrwal(int fd) {
    const HANDLE h = Uchwyt(fd);
    if (h == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return false;
    }
    if (GetFileType(h) != FILE_TYPE_DISK) {
        errno = EINVAL;
        return false;
    }
    if (FlushFileBuffers(h))
        return true;
    if (GetLastError() != ERROR_ACCESS_DENIED)
        return Blad();
    const HANDLE zapis =
        ReOpenFile(h, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0);
    if (zapis == INVALID_HANDLE_VALUE)
        return Blad();
    const bool ok = FlushFileBuffers(zapis);
    const DWORD blad = GetLastError();
    CloseHandle(zapis);
    if (!ok)
        errno = KodErrno(blad);
    return ok;
}

// NTFS journals its folders; MoveFileExW's write-through already waited for the entry.
void UtrwalFolder(const std::string&) {}

bool Usun(const std::string& sciezka) {
    const std::wstring w = Szeroka(sciezka);
    if (w.empty()) {
        errno = ENOENT;
        return false;
    }
    if (DeleteFileW(w.c_str()))
        return true;
    const DWORD blad = GetLastError();
    errno = blad == ERROR_ACCESS_DENIED && JestKatalogiem(w) ? EISDIR : KodErrno(blad);
    return false;
}

bool Zastap(const std::string& z, const std::string& na) {
    const std::wstring wz = Szeroka(z), wna = Szeroka(na);
    if (wz.empty() || wna.empty()) {
        errno = ENOENT;
        return false;
    }
    return MoveFileExW(wz.c_str(), wna.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? true
               : Blad();
}

bool NowyFolder(const std::string& przedrostek, std::string& sciezka) {
    static constexpr char Znaki[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device los;
    // A name taken by another folder or file is drawn again; any other failure is final.
    for (int proba = 0; proba < 100; ++proba) {
        std::string nazwa = przedrostek;
        for (int i = 0; i < 6; ++i)
            nazwa += Znaki[los() % (sizeof Znaki - 1)];
        const std::wstring w = Szeroka(nazwa);
        if (CreateDirectoryW(w.c_str(), nullptr)) {
            sciezka = std::move(nazwa);
            return true;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS && GetLastError() != ERROR_FILE_EXISTS)
            return Blad();
    }
    errno = EEXIST;
    return false;
}

// Windows removes a file opened for deletion on close when its last handle goes, also when
// the process is killed; std::tmpfile would make it in the drive's root, where a user may not.
int OtworzTymczasowy() {
    wchar_t folder[MAX_PATH + 1];
    wchar_t nazwa[MAX_PATH + 1];
    if (GetTempPathW(MAX_PATH + 1, folder) == 0 ||
        GetTempFileNameW(folder, L"trs", 0, nazwa) == 0) {
        (void)Blad();
        return -1;
    }
    HANDLE h = CreateFileW(nazwa, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        (void)Blad();
        DeleteFileW(nazwa);
        return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_BINARY | _O_RDWR);
    if (fd < 0) {
        CloseHandle(h);
        errno = EMFILE;
    }
    return fd;
}

bool MoznaPisac(const std::string& sciezka) {
    const std::wstring w = Szeroka(sciezka);
    if (w.empty()) {
        errno = ENOENT;
        return false;
    }
    const DWORD atrybuty = GetFileAttributesW(w.c_str());
    if (atrybuty == INVALID_FILE_ATTRIBUTES)
        return Blad();
    if ((atrybuty & FILE_ATTRIBUTE_READONLY) != 0) {
        errno = EACCES;
        return false;
    }
    return true;
}

// A new file takes its rights from its folder's access list, as the old one did.
void PrawaJak(int, const std::string&) {}

// Windows' rare links are followed by CreateFileW; replacing one replaces the link itself.
std::string BezDowiazan(const std::string& sciezka) {
    return sciezka;
}

} // namespace trasograf::dysk
