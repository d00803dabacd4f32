#pragma once
// The route table: which rows are read from the view file and what each cell shows.

#include "app/stan/Kontekst.h"
#include "route/PlikRekordow.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace trasograf {

inline constexpr int WierszeStrony = 50;
inline constexpr int KolumnyTabeli = 6;

// The six cell texts of a record shown as row number `wiersz`.
std::array<std::string, KolumnyTabeli> KomorkiWiersza(std::int64_t wiersz, const TPozycja& p);

// Design widths of the columns, and their widths for a screen of the given size.
inline constexpr std::array<int, KolumnyTabeli> SzerokosciKolumn = {62, 74, 59, 103, 100, 90};
std::array<int, KolumnyTabeli> SkalowaneSzerokosci(int szerokoscEkranu, int pikseleNaCal);

// What happened to the table's view: every way of showing a route empties the table and then
// fills its first page, so these two moments tell every change of the current view.
enum class ZmianaWidoku {
    Wyczyszczony, // the table is empty: no view
    Pokazany,     // the view file (PlikWidoku) with IloscPozycji records is shown
};

class WidokTrasy {
public:
    explicit WidokTrasy(Kontekst& k) : k_(k) {}

    // Told of every change of the current view, after the table took it.
    using Obserwator = std::function<void(ZmianaWidoku)>;
    void DodajObserwatora(Obserwator o) { obserwatorzy_.push_back(std::move(o)); }

    void UstawNaglowek();
    void CzyscTabele();
    // Rows first to last (1-based, inclusive) from the open view file; the first fill after
    // CzyscTabele shows a new view.
    void WypelnijWiersze(PlikRekordow& plik, std::int64_t pierwszy, std::int64_t ostatni);
    // Opens the view file, fills the first page and closes it; false after an access message.
    bool PokazPierwszaStrone();
    // One paging step, when the table's top row changed.
    void TrasaStrGridTopLeftChanged();

private:
    void Wypelnij(PlikRekordow& plik, std::int64_t pierwszy, std::int64_t ostatni);
    void Oglos(ZmianaWidoku z);

    Kontekst& k_;
    std::vector<Obserwator> obserwatorzy_;
    bool nowyWidok_ = false; // emptied, and no view shown since
};

} // namespace trasograf
