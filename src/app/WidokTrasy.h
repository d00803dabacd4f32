#pragma once
// The route table: which rows are read from the view file and what each cell shows.

#include "app/Kontekst.h"
#include "route/PlikRekordow.h"

#include <array>
#include <string>

namespace trasograf {

inline constexpr int WierszeStrony = 50;
inline constexpr int KolumnyTabeli = 6;

// The six cell texts of a record shown as row number `wiersz`.
std::array<std::string, KolumnyTabeli> KomorkiWiersza(std::int64_t wiersz, const TPozycja& p);

// Design widths of the columns, and their widths for a screen of the given size.
inline constexpr std::array<int, KolumnyTabeli> SzerokosciKolumn = {62, 74, 59, 103, 100, 86};
std::array<int, KolumnyTabeli> SkalowaneSzerokosci(int szerokoscEkranu, int pikseleNaCal);

class WidokTrasy {
public:
    explicit WidokTrasy(Kontekst& k) : k_(k) {}

    void UstawNaglowek();
    void CzyscTabele();
    // Rows first to last (1-based, inclusive) from the open view file.
    void WypelnijWiersze(PlikRekordow& plik, std::int64_t pierwszy, std::int64_t ostatni);
    // Opens the view file, fills the first page and closes it; false after an access message.
    bool PokazPierwszaStrone();
    // One paging step, when the table's top row changed.
    void TrasaStrGridTopLeftChanged();

private:
    Kontekst& k_;
};

} // namespace trasograf
