/*
 * Asks for the database password on a Windows console, clearing the echo flag of its input mode
 * while the line is read and setting the saved mode again afterwards.
 */
#include "cli/HasloTerminala.h"

#include "platform/LogowanieSerwera.h"

#include <windows.h>

#include <iostream>

namespace trasograf::cli {

PytanieOHaslo PytanieTerminala(std::ostream& bledy) {
    return [&bledy](const SerwerBazy& s, bool ponownie) -> std::optional<std::string> {
        const HANDLE wejscie = ::GetStdHandle(STD_INPUT_HANDLE);
        DWORD tryb = 0;
        // GetConsoleMode fails for input redirected from a file or pipe, so it serves as the
        // terminal test and also saves the mode to restore.
        if (wejscie == INVALID_HANDLE_VALUE || !::GetConsoleMode(wejscie, &tryb)) {
            bledy << "trasograf-cli: wejście nie jest terminalem, nie można zapytać o hasło\n";
            return std::nullopt;
        }
        if (ponownie)
            bledy << HasloOdrzucone << '\n';
        bledy << TekstPytaniaOHaslo(s) << ' ' << std::flush;
        ::SetConsoleMode(wejscie, tryb & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
        std::string haslo;
        const bool przeczytane = static_cast<bool>(std::getline(std::cin, haslo));
        ::SetConsoleMode(wejscie, tryb);
        bledy << '\n';
        if (!przeczytane)
            return std::nullopt;
        return haslo;
    };
}

} // namespace trasograf::cli
