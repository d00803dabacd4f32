#include "app/KasowaniePamieci.h"

#include "app/PanelRejestratora.h"
#include "app/stan/Polecenia.h"
#include "app/stan/Teksty.h"
#include "link/KontraktRejestratora.h"

namespace trasograf {

namespace {
constexpr const char* PytanieKasowania =
    "Zawartość pamięci rejestratora zostanie bezpowrotnie utracona.\n\nCzy chcesz kontynuować?";
constexpr const char* Kasuje = "Kasuję pamięć rejestratora ...";
constexpr const char* Skasowana = "Pamięć rejestratora skasowana!";
} // namespace

void KasowaniePamieci::SkasujPamMnClick() {
    // Nie is the preset answer, and anything but Tak stops here, before a byte is sent.
    if (k_.Okno.Komunikat(teksty::TytulUwaga, PytanieKasowania, Ikona::Ostrzezenie,
                          Przyciski::TakNie, Odpowiedz::Nie) != Odpowiedz::Tak)
        return;
    WylaczPolecenia(k_);
    k_.Okno.UstawPanel(PanelKomunikatu, Kasuje);
    k_.Okno.OdswiezPasekStanu();
    k_.Port.Wyslij(kontrakt::KasowaniePamieci);
    k_.Rejestrator.Stan.Przejdz(StanLacza::Kasowanie);
}

void KasowaniePamieci::PamiecSkasowana() {
    k_.Okno.UstawPanel(PanelKomunikatu, Skasowana);
    k_.Okno.UstawWskaznik(100);
    k_.Okno.UstawEtykiete(Etykieta::ZajPamLbl, "00000 pozycji");
    k_.Rejestrator.PamiecZajeta = "0";
    // The hint is computed anew with zero occupied, from the period and capacity already held.
    k_.Okno.UstawPodpowiedzWskaznika(
        ObliczPanel(k_.Rejestrator.KodOkresu, k_.Rejestrator.PamiecPojemnosc, "0")
            .PodpowiedzWskaznika);
    WlaczPolecenia(k_);
    k_.Timery.PasStanuTimer.Start();
    k_.Rejestrator.Stan.Przejdz(StanLacza::Bezczynny);
    k_.Rejestrator.BuforOdpowiedzi.clear();
    // Shown last, when the commands are back and the reply buffer is empty.
    k_.Okno.Komunikat(teksty::TytulAplikacji, Skasowana, Ikona::Informacja, Przyciski::OK);
}

} // namespace trasograf
