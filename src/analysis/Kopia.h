#pragma once
// The save-as pass: the records of a route copied, unchanged and in order, into another file,
// which is replaced only once the copy is whole.

#include "analysis/Postep.h"
#include "analysis/PrzebiegTrasy.h"
#include "route/PlikRekordow.h"
#include "route/ZapisAtomowy.h"

#include <concepts>
#include <cstdint>
#include <string>

namespace trasograf {

struct WynikKopii {
    // The file error that ended the copy, the first one met (the only one worth telling);
    // IO_OK when the target holds the whole route.
    KodIO Blad = IO_OK;
    // Records in the source; 0 when it could not be opened.
    std::int64_t IloscPozycji = 0;
    // The copy replaced the target. False also when the target is the source file itself,
    // which holds every record already and is left as it is.
    bool Zatwierdzona = false;
};

namespace kopia {
// The target of one copy.
struct Cel {
    ZapisAtomowy Zapis; // the target, replaced only by a whole copy
    PlikRekordow Nowy;  // the copy, beside the target
    bool SamNaSiebie = false;
};
// Prepares the target, unless it is the source file itself.
[[nodiscard]] KodIO Przygotuj(Cel& c, const std::string& zrodlo, const std::string& cel);
// Closes the copy and commits it when whole; w.Blad keeps the first error (the copy's, then
// the source's `bladZrodla`), which abandons it.
void Zamknij(Cel& c, KodIO bladZrodla, WynikKopii& w);

} // namespace kopia

// Copies `zrodlo` into `cel` through a temporary file beside `cel` (ZapisAtomowy): any error
// leaves an old `cel` as it was. The target is prepared before the source is opened. Once
// both are open and the records counted, `postep` gets Start(tekstPostepu), Krok for every
// record copied and Koniec. File errors are returned, never told through `postep`: the caller
// tells the user. Any IPostep will do; the window's own type is called for every record
// without a virtual call, which through IPostep& cost the copy 8 % more instructions a record.
template <std::derived_from<IPostep> Postep>
WynikKopii KopiujTrase(const std::string& zrodlo, const std::string& cel, const char* tekstPostepu,
                       Postep& postep) {
    WynikKopii w;
    kopia::Cel c;
    if (const KodIO kod = kopia::Przygotuj(c, zrodlo, cel); kod != IO_OK) {
        w.Blad = kod;
        return w;
    }
    PrzebiegTrasy przebieg(postep, tekstPostepu, PrzebiegTrasy<Postep>::Bledy::Zachowaj);
    if (!przebieg.Otworz(zrodlo)) {
        w.Blad = przebieg.Blad();
        return w;
    }
    w.IloscPozycji = przebieg.Ilosc();
    // Over itself nothing is copied; the bar still tells the operation.
    if (c.SamNaSiebie)
        przebieg.Ogranicz(0);
    KodIO kod = IO_OK;
    (void)przebieg.Przejdz([&c, &kod](std::int64_t, const TPozycja& p) {
        kod = c.Nowy.Zapisz(p);
        return kod == IO_OK;
    });
    w.Blad = kod != IO_OK ? kod : przebieg.Blad();
    (void)przebieg.Zamknij();
    kopia::Zamknij(c, przebieg.Blad(), w);
    return w;
}

} // namespace trasograf
