#pragma once
// The route files used last, listed on the "&Plik" menu, and the folder each kind of file
// dialog starts in; both kept in Rejestrator.ini.

#include "app/stan/Kontekst.h"

#include <string>
#include <vector>

namespace trasograf {

inline constexpr std::size_t LiczbaOstatnichTras = 5;

// The kinds of file whose dialogs remember their folder.
enum class RodzajPliku { Trasa, Eksport, Import };

// Newest first, at most LiczbaOstatnichTras, without duplicates.
std::vector<std::string> CzytajOstatnieTrasy(IPlikUstawien& ini);
// Reads the list and hands it to the menu.
void PokazOstatnieTrasy(Kontekst& k);
// A route file opened or saved: at the top of the list, and its folder remembered for the
// route dialogs.
void DodajOstatniaTrase(Kontekst& k, const std::string& sciezka);
void UsunOstatniaTrase(Kontekst& k, const std::string& sciezka);

// The folder the dialog of this kind used last; empty when none is known (the window then
// starts in the user's documents folder).
std::string KatalogDialogu(Kontekst& k, RodzajPliku rodzaj);
// Remembers the folder of the file chosen in a dialog of this kind.
void ZapamietajKatalog(Kontekst& k, RodzajPliku rodzaj, const std::string& plik);

} // namespace trasograf
