#pragma once
// The command state shared by the recorder operations.

#include "app/stan/Kontekst.h"

#include <array>
#include <span>

namespace trasograf {

// The sets of commands that change together, named once; a new command joins the sets it
// belongs to here.
namespace zestaw {
// Everything that touches a route or the recorder: off while a recorder operation runs.
inline constexpr std::array OperacjeRejestratora = {
    Polecenie::OtworzTrase, Polecenie::ZapiszTrase, Polecenie::ZapiszTraseJako,
    Polecenie::Eksport,     Polecenie::Ustawienia,  Polecenie::WczytajDane,
    Polecenie::KasujPamiec, Polecenie::Szukaj,      Polecenie::Raport};
// What the window offers right after start-up.
inline constexpr std::array Poczatkowe = {Polecenie::OtworzTrase, Polecenie::Polacz,
                                          Polecenie::Ustawienia, Polecenie::Koniec,
                                          Polecenie::Info};
// What stays usable when the link cannot be opened, does not answer or gives up.
inline constexpr std::array BezLacza = {Polecenie::Ustawienia, Polecenie::Polacz,
                                        Polecenie::OtworzTrase};
// What a route shown in the table offers (statistics follow their own rule: UstawRaport).
inline constexpr std::array WidokTrasy = {Polecenie::ZapiszTrase, Polecenie::ZapiszTraseJako,
                                          Polecenie::Szukaj, Polecenie::Eksport};
// What a download that stored nothing, or did not complete, leaves on besides connect.
inline constexpr std::array PoOdczycieBezLacza = {Polecenie::Ustawienia, Polecenie::OtworzTrase};
// What the recorder's "ERROR" leaves on.
inline constexpr std::array PoBledzieRejestratora = {Polecenie::Ustawienia, Polecenie::Polacz};
} // namespace zestaw

// Enables or disables every command of the set.
void UstawPolecenia(Kontekst& k, std::span<const Polecenie> zestaw, bool dostepne);

// Disables every command that touches a route or the recorder; connect, exit and about stay.
void WylaczPolecenia(Kontekst& k);

// Enables open, settings, search and statistics, and download and erase when the recorder
// holds at least one position.
void WlaczPolecenia(Kontekst& k);

// The state right after start-up: open, connect, settings, exit and about only.
void PoleceniaPoczatkowe(Kontekst& k);

} // namespace trasograf
