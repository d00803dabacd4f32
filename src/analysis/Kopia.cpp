#include "analysis/Kopia.h"

#include "route/PlikSystemowy.h"

namespace trasograf::kopia {

KodIO Przygotuj(Cel& c, const std::string& zrodlo, const std::string& cel) {
    // Saving a route over the very file it is read from: the file already holds the view,
    // and creating it anew would empty it before it is read.
    c.SamNaSiebie = dysk::TenSam(cel, zrodlo);
    if (c.SamNaSiebie)
        return IO_OK;
    // The copy goes to a file beside the chosen one and replaces it only when whole: a full
    // disk leaves an old route of that name as it was.
    const KodIO kod = c.Zapis.Przygotuj(cel);
    return kod != IO_OK ? kod : c.Nowy.Utworz(c.Zapis.Tymczasowy());
}

void Zamknij(Cel& c, KodIO bladZrodla, WynikKopii& w) {
    // After the first error the others are its echo: only the first is kept.
    if (!c.SamNaSiebie) {
        if (const KodIO k = c.Nowy.Zamknij(); k != IO_OK && w.Blad == IO_OK)
            w.Blad = k;
    }
    if (w.Blad == IO_OK)
        w.Blad = bladZrodla;
    if (w.Blad == IO_OK && !c.SamNaSiebie) {
        w.Blad = c.Zapis.Zatwierdz();
        w.Zatwierdzona = w.Blad == IO_OK;
    }
    // A copy cut short is no copy of the route: it never replaces the target.
    if (w.Blad != IO_OK)
        c.Zapis.Porzuc();
}

} // namespace trasograf::kopia
