/*
 * Computes the statistics of the viewed route and passes them as texts to the report window. The
 * settings are read first, then the pass runs with its progress on the main window, and its result
 * is formatted with the fuel figures; a pass that fails or is interrupted yields no report.
 */
#include "app/RaportTrasy.h"

#include "analysis/Filtr.h"
#include "app/PlikiTras.h"
#include "app/PostepOkna.h"
#include "app/UstawieniaProgramu.h"
#include "app/stan/Teksty.h"
#include "route/Liczby.h"

namespace trasograf {

namespace {
constexpr const char* ObliczanieStatystyki = "Obliczanie statystyki trasy ...";
} // namespace

void RaportTrasy::RaportMnClick() {
    ustawienia_.CzytajUstawienia();
    StanTrasy& t = k_.Trasa;
    // Off during the pass; both ways out below have to switch it on again.
    t.Doczytywanie = false;
    k_.Okno.KursorZajety(true);
    const std::string plik = t.PlikWidoku();
    PostepOkna postep(k_);
    const WynikStatystyki w = LiczStatystyke(plik, ObliczanieStatystyki, postep);
    // The bar and busy cursor are cleared before the result is checked, so no message box opens
    // over them.
    k_.Okno.UstawPanel(PanelKomunikatu, {});
    k_.Okno.PokazPostep(false);
    k_.Okno.KursorZajety(false);
    if (!w.Otwarty || w.Przerwany) {
        // A read error was shown already; a record that does not convert is told here.
        if (w.BlednyFormat)
            k_.Okno.Komunikat(teksty::TytulUwaga,
                              std::string(teksty::BlednyFormatPliku) + plik + "!", Ikona::Blad,
                              Przyciski::OK);
        t.Doczytywanie = true;
        return;
    }
    const Paliwo paliwo = PaliwoDoObliczen(k_.Ustaw);
    if (k_.Okna.Raport) {
        const TekstyRaportu teksty =
            OpiszStatystyke(w.S, paliwo.Norma, paliwo.Cena, k_.Okna.Raport->SeparatorTysiecy());
        k_.Okna.Raport->Pokaz(teksty);
    }
    t.Doczytywanie = true;
}

} // namespace trasograf
