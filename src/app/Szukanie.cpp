#include "app/Szukanie.h"

#include "route/PlikRekordow.h"

namespace trasograf {

namespace {
constexpr const char* ZnakFiltra = "FILTR";

// The days of the route's first and last record; empty when they cannot be read.
std::optional<std::pair<std::string, std::string>> DniTrasy(const std::string& plik) {
    PlikRekordow p;
    std::int64_t ilosc = 0;
    TPozycja pierwsza, ostatnia;
    if (p.Otworz(plik) != IO_OK || p.Ilosc(ilosc) != IO_OK || ilosc < 1 ||
        p.CzytajRekord(0, pierwsza) != IO_OK || p.CzytajRekord(ilosc - 1, ostatnia) != IO_OK)
        return std::nullopt;
    return std::pair{DataZeStuleciem(pierwsza.Data.Widok()),
                     DataZeStuleciem(ostatnia.Data.Widok())};
}
} // namespace

void Szukanie::SzukajSBtnClick() {
    if (const auto dni = DniTrasy(k_.Trasa.PlikDanych))
        dialog_.UstawDniTrasy(dni->first, dni->second);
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
