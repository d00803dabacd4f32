#include "platform/KonsolaRodzica.h"

#include <cstdio>

#include <windows.h>

namespace trasograf {

namespace {
// A handle the starter gave us (a file, a pipe) is where the output was sent.
bool Prowadzi(DWORD ktory) {
    const HANDLE h = ::GetStdHandle(ktory);
    return h != nullptr && h != INVALID_HANDLE_VALUE && ::GetFileType(h) != FILE_TYPE_UNKNOWN;
}
} // namespace

void PiszDoKonsoliRodzica() {
    const bool wyjscie = Prowadzi(STD_OUTPUT_HANDLE);
    const bool bledy = Prowadzi(STD_ERROR_HANDLE);
    if ((wyjscie && bledy) || !::AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    // The texts are UTF-8, as trasograf-cli writes them.
    ::SetConsoleOutputCP(CP_UTF8);
    if (!wyjscie)
        std::freopen("CONOUT$", "w", stdout);
    if (!bledy)
        std::freopen("CONOUT$", "w", stderr);
}

} // namespace trasograf
