#pragma once
// The save-as pass: the records of a route copied, unchanged and in order, into another file,
// which is replaced only once the copy is whole.

#include "analysis/Postep.h"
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
// The files of one copy.
struct Pliki {
    ZapisAtomowy Zapis; // the target, replaced only by a whole copy
    PlikRekordow Nowy;  // the copy, beside the target
    PlikRekordow We;    // the source
    bool SamNaSiebie = false;
};
// Prepares the target (unless it is the source file itself), then opens and counts the source.
[[nodiscard]] KodIO Otworz(Pliki& f, const std::string& zrodlo, const std::string& cel,
                           std::int64_t& n);
// Closes both files and commits a whole copy; w.Blad keeps the first error, which abandons it.
void Zamknij(Pliki& f, WynikKopii& w);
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
    kopia::Pliki f;
    std::int64_t n = 0;
    if (const KodIO kod = kopia::Otworz(f, zrodlo, cel, n); kod != IO_OK) {
        w.Blad = kod;
        return w;
    }
    w.IloscPozycji = n;
    postep.Start(tekstPostepu);
    TPozycja p;
    KodIO kod = IO_OK;
    // A local copy: the calls in the loop may see `f`, so its flag would be read for every record.
    const bool kopiuj = !f.SamNaSiebie;
    for (std::int64_t i = 1; i <= n && kopiuj; ++i) {
        postep.Krok(i, n);
        kod = f.We.CzytajRekord(i - 1, p);
        if (kod == IO_OK)
            kod = f.Nowy.Zapisz(p);
        if (kod != IO_OK)
            break;
    }
    w.Blad = kod;
    postep.Koniec();
    kopia::Zamknij(f, w);
    return w;
}

} // namespace trasograf
