#pragma once
// The main window's commands, one row each: its menu item (menu, place, caption, shortcut,
// hint), its toolbar button (left pixel, hint, glyph), its handler and the sets of commands
// it is enabled with. The window builds its menus and toolbar from the rows and wires each
// handler; Kontekst::UstawPolecenie enables a command's controls from its row.

#include "app/stan/Glif.h"
#include "app/stan/Kontrolki.h"

#include <array>
#include <optional>
#include <span>

namespace trasograf {

class LogikaGlowna;

// The menus of the main window's bar, in their order; Pasek is an item of the bar itself.
enum class MenuPolecenia { Plik, Rejestrator, Widok, Pasek, Pomoc };

struct OpisMenu {
    MenuPolecenia Id;
    const char* Tytul;      // nullptr: the bar's own items
    const char* Nazwa;      // the object name
    const char* Podpowiedz; // nullptr: none
};

inline constexpr std::array<OpisMenu, 5> MenuGlowne = {{
    {MenuPolecenia::Plik, "&Plik", "PlikMn", nullptr},
    {MenuPolecenia::Rejestrator, "&Rejestrator", "RejestratorMn", nullptr},
    {MenuPolecenia::Widok, "&Widok", "WidokMn", nullptr},
    {MenuPolecenia::Pasek, nullptr, nullptr, nullptr},
    {MenuPolecenia::Pomoc, "P&omoc", "Pomoc1", "Pokaż pomoc"},
}};

// What stands above an item in its menu.
enum class PrzedPozycja {
    Nic,
    Separator,
    SeparatorIOstatnie, // a separator, then the recent routes with a separator of their own
};

// The sets of commands that change together; a command names the sets it belongs to.
enum class Zestaw : unsigned {
    Zaden = 0,
    // Everything that touches a route or the recorder: off while a recorder operation runs.
    OperacjeRejestratora = 1u << 0,
    // What the window offers right after start-up.
    Poczatkowe = 1u << 1,
    // What stays usable when the link cannot be opened, does not answer or gives up.
    BezLacza = 1u << 2,
    // What a route shown in the table offers (statistics follow their own rule: UstawRaport).
    WidokTrasy = 1u << 3,
    // What a download that stored nothing, or did not complete, leaves on besides connect.
    PoOdczycieBezLacza = 1u << 4,
    // What the recorder's "ERROR" leaves on.
    PoBledzieRejestratora = 1u << 5,
};

constexpr Zestaw operator|(Zestaw a, Zestaw b) {
    return static_cast<Zestaw>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Nalezy(Zestaw zestawy, Zestaw z) {
    return (static_cast<unsigned>(zestawy) & static_cast<unsigned>(z)) != 0;
}

struct PrzyciskPolecenia {
    Kontrolka Id;
    int Lewo; // pixels from the toolbar's left edge
    const char* Podpowiedz;
    Glif Obraz;
};

using ObslugaPolecenia = void (LogikaGlowna::*)();

struct WierszPolecenia {
    Polecenie Id;
    MenuPolecenia Menu;
    PrzedPozycja Przed;
    Kontrolka Pozycja; // the menu item
    const char* Tytul;
    const char* Skrot; // nullptr: none
    const char* Podpowiedz;
    std::optional<PrzyciskPolecenia> Przycisk;
    ObslugaPolecenia Obsluga;
    Zestaw Zestawy;
    // Enabled and disabled whenever that command is, as well as on its own.
    std::optional<Polecenie> Nastepuje;
};

// The rows in the order of the menus, a row at its command's place in `Polecenie`.
extern const std::array<WierszPolecenia, LiczbaPolecen> TabelaPolecen;

inline const WierszPolecenia& Wiersz(Polecenie p) {
    return TabelaPolecen[static_cast<std::size_t>(p)];
}

// Whether the command is on right after start-up: of the start-up set, or following one that is.
bool PoczatkowoDostepne(Polecenie p);

} // namespace trasograf
