#include "app/Szukanie.h"

namespace trasograf {

namespace {
constexpr const char* ZnakFiltra = "FILTR";
}

void Szukanie::SzukajSBtnClick() {
    if (dialog_.Pokaz()) {
        k_.Trasa.Wyszukiwanie = true;
        k_.Okno.KursorZajety(true);
        pliki_.PokazTrase(k_.Trasa.PlikDanych);
        UstawRaport();
    }
    k_.Trasa.Wyszukiwanie = false;
    k_.Okno.UstawPanel(PanelFiltra, k_.Trasa.DaneFiltrowane ? ZnakFiltra : "");
    k_.Okno.KursorZajety(false);
}

// Statistics need a stretch of the route without gaps: the whole route or a span of days.
void Szukanie::UstawRaport() {
    const StanTrasy& t = k_.Trasa;
    const IOknoFiltru& okno = *k_.Okna.Filtr;
    const bool wszystko = t.Tryb == TrybWyszukiwania::Wszystko;
    const bool wDniach =
        t.Tryb == TrybWyszukiwania::Przedzial && okno.Zaznaczona(KontrolkaFiltru::WdniachCBox);
    const bool zLukami = t.Tryb == TrybWyszukiwania::Momenty ||
                         okno.Zaznaczona(KontrolkaFiltru::WgodzCBox) ||
                         okno.Zaznaczona(KontrolkaFiltru::DlaVCBox);
    if ((wszystko || (wDniach && !t.BrakWyniku)) && t.IloscPozycji > 1)
        k_.UstawRaport(true);
    // A route the pass rejected is no view at all, whatever count it left behind.
    if ((zLukami && !wszystko) || t.BrakWyniku || t.IloscPozycji <= 1 || t.IloscPozycjiTrasy == 0)
        k_.UstawRaport(false);
}

} // namespace trasograf
