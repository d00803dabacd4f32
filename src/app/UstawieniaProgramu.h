#pragma once
// The settings: reading and writing Rejestrator.ini and the settings command.

#include "app/stan/Kontekst.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trasograf {

// A fuel value that failed the OK check of the settings dialog.
enum class PolePaliwa { Norma, Cena };
struct BladPaliwa {
    PolePaliwa Pole;
    const char* Komunikat;
};
inline constexpr const char* BlednaNorma = "Błędna wartość normy zużycia paliwa!";
inline constexpr const char* BlednaCena = "Błędna wartość ceny paliwa!";

// The checks of the OK button, norm first: a norm of at least 1 and a price above 0.
std::vector<BladPaliwa> SprawdzPaliwo(std::string_view norma, std::string_view cena);

// The check of the OK button for [Baza]: a server's port is a number from 1 to 65535; the file
// needs nothing. Null when it passes.
inline constexpr const char* BlednyPortBazy = "Błędna wartość portu serwera bazy danych!";
const char* SprawdzBaze(const UstawieniaBazy& b);
// The typed port of a server, when it is one.
std::optional<int> PortBazy(std::string_view tekst);

// [Baza] as Rejestrator.ini has it, the defaults for what it lacks.
UstawieniaBazy CzytajBaze(const IPlikUstawien& ini);
// Writes the keys of [Baza] that differ from the file's, so that a file that never named a
// database stays without [Baza]; a port that is none is left as it was. Never a password.
void PiszBaze(IPlikUstawien& ini, const UstawieniaBazy& b);

// The fuel norm and price to compute with, read as the settings dialog checks them, so that
// what it accepts is what is computed; none for a text it could not read.
struct Paliwo {
    std::optional<double> Norma, Cena;
};
Paliwo PaliwoDoObliczen(const Ustawienia& u);

// The zone the selected offset stands for: a fixed offset, or the system's rules for
// "strefa czasowa systemu"; none without a selection.
std::optional<StrefaCzasu> StrefaOffsetu(const Ustawienia& u, const IZasadyStrefy& systemu);

// The zone the times of an export carry, e.g. "UTC +2 godziny" or "strefa czasowa systemu".
std::string OpisCzasow(const Ustawienia& u);

// Status bar panel 2 while connected: "UTC: " and the selected offset's text, or
// "Strefa systemu".
std::string TekstPaneluUTC(const Ustawienia& u);

// The position in ListaOkresow of the interval code a recorder reported ("6", "006");
// -1 for a code that is off the list or not a number.
int PozycjaOkresuRejestratora(std::string_view kod);

class UstawieniaProgramu {
public:
    UstawieniaProgramu(Kontekst& k) : k_(k) {}

    // Fills the in-memory copy from the file and sets the port number (when the port is
    // closed: an open link keeps its port until the next connection).
    void CzytajUstawienia();
    // Writes the in-memory copy; false after the file's error message.
    bool ZapiszUstawienia();
    // The zone of the settings file's offset; UTC when none is selected.
    StrefaCzasu StrefaUstawien();
    void UstawieniaMnClick();

    // Called after OK wrote another [Baza]: the program opens the database it names.
    std::function<void()> BazaZmieniona;

private:
    Kontekst& k_;
};

} // namespace trasograf
