#include "analysis/Kopia.h"

#include "route/PlikSystemowy.h"

namespace trasograf::kopia {

KodIO Otworz(Pliki& f, const std::string& zrodlo, const std::string& cel, std::int64_t& n) {
    // Saving a route over the very file it is read from: the file already holds the view,
    // and creating it anew would empty it before it is read.
    f.SamNaSiebie = dysk::TenSam(cel, zrodlo);
    // The copy goes to a file beside the chosen one and replaces it only when whole: a full
    // disk leaves an old route of that name as it was.
    if (!f.SamNaSiebie) {
        KodIO kod = f.Zapis.Przygotuj(cel);
        if (kod == IO_OK)
            kod = f.Nowy.Utworz(f.Zapis.Tymczasowy());
        if (kod != IO_OK)
            return kod;
    }
    const KodIO kod = f.We.Otworz(zrodlo);
    return kod != IO_OK ? kod : f.We.Ilosc(n);
}

void Zamknij(Pliki& f, WynikKopii& w) {
    // After the first error the others are its echo: only the first is kept.
    if (!f.SamNaSiebie) {
        if (const KodIO k = f.Nowy.Zamknij(); k != IO_OK && w.Blad == IO_OK)
            w.Blad = k;
    }
    if (const KodIO k = f.We.Zamknij(); k != IO_OK && w.Blad == IO_OK)
        w.Blad = k;
    if (w.Blad == IO_OK && !f.SamNaSiebie) {
        w.Blad = f.Zapis.Zatwierdz();
        w.Zatwierdzona = w.Blad == IO_OK;
    }
    // A copy cut short is no copy of the route: it never replaces the target.
    if (w.Blad != IO_OK)
        f.Zapis.Porzuc();
}

} // namespace trasograf::kopia
