/*
 * Asks for the database password on a POSIX terminal, switching echo off through termios while the
 * line is read and putting the old settings back afterwards.
 */
#include "cli/HasloTerminala.h"

#include "platform/LogowanieSerwera.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>

namespace trasograf::cli {

PytanieOHaslo PytanieTerminala(std::ostream& bledy) {
    // The function returned keeps a reference to `bledy`, so the stream must outlive it.
    return [&bledy](const SerwerBazy& s, bool ponownie) -> std::optional<std::string> {
        if (!::isatty(STDIN_FILENO)) {
            bledy << "trasograf-cli: wejście nie jest terminalem, nie można zapytać o hasło\n";
            return std::nullopt;
        }
        if (ponownie)
            bledy << HasloOdrzucone << '\n';
        bledy << TekstPytaniaOHaslo(s) << ' ' << std::flush;
        termios stary{};
        // When the settings cannot be read, nothing is changed and nothing is restored.
        const bool echo = ::tcgetattr(STDIN_FILENO, &stary) == 0;
        if (echo) {
            termios bezEcha = stary;
            bezEcha.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &bezEcha);
        }
        std::string haslo;
        const bool przeczytane = static_cast<bool>(std::getline(std::cin, haslo));
        if (echo)
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &stary);
        // The user's Enter was not echoed, so the line is ended here. End of input gives no
        // answer, while a bare Enter gives an empty password.
        bledy << '\n';
        if (!przeczytane)
            return std::nullopt;
        return haslo;
    };
}

} // namespace trasograf::cli
