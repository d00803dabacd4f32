#include "app/LogikaGlowna.h"

#include "app/Polecenia.h"
#include "app/Teksty.h"
#include "route/PlikRekordow.h"

namespace trasograf {

LogikaGlowna::LogikaGlowna(IOkno& okno, Zegary timery, IPort& port, IPlikUstawien& plikUstawien,
                           IZegar& zegar)
    : k_{okno, timery, port, plikUstawien, zegar, {}, {}, {}, {}}, widok_(k_), ustawienia_(k_),
      pliki_(k_, widok_), raport_(k_, ustawienia_), przejazdy_(k_, ustawienia_), eksport_(k_),
      szukanie_(k_, pliki_), odczyt_(k_, widok_), kasowanie_(k_),
      polaczenie_(k_, widok_, ustawienia_, odczyt_, kasowanie_) {
    odczyt_.UstawZerwanieLacza([this] { polaczenie_.ZerwijLacze(); });
}

void LogikaGlowna::FormCreate(const std::string& katalogRoboczy) {
    k_.Trasa.BrakTrasy = true;
    widok_.UstawNaglowek();
    k_.Trasa.TrasaNiezapisana = false;
    k_.Rejestrator.PamiecPojemnosc = "00000";
    k_.Rejestrator.PamiecZajeta = "0";
    k_.Rejestrator.Stan = StanLacza::Bezczynny;
    PoleceniaPoczatkowe(k_);
    k_.Trasa.KatalogRoboczy = katalogRoboczy;
    k_.Trasa.PlikDanych = katalogRoboczy + teksty::PlikDane;
    k_.Trasa.NazwaTrasy = k_.Trasa.PlikDanych;
    k_.Trasa.PlikFiltr = katalogRoboczy + teksty::PlikDaneFiltr;
    k_.Trasa.IloscPozycji = 0;
    k_.Trasa.IloscPozycjiTrasy = 0;
    k_.Okno.UstawPanel(PanelLacza, teksty::BrakPolaczenia);
    for (int panel : {PanelKomunikatu, PanelUTC, PanelFiltra})
        k_.Okno.UstawPanel(panel, {});
    k_.Okno.UstawTytul(teksty::TytulAplikacji);
    k_.Okno.UstawTytulTrasy(teksty::TrasaPojazdu);
}

void LogikaGlowna::FormClose() {
    k_.Port.Zamknij();
    if (k_.Rejestrator.Stan == StanLacza::Odczyt)
        odczyt_.ZamknijPlik();
    if (k_.Trasa.TrasaNiezapisana &&
        k_.Okno.Komunikat(teksty::TytulUwaga, teksty::NiezapisanaTrasa, Ikona::Ostrzezenie,
                          Przyciski::TakNie) == Odpowiedz::Tak)
        pliki_.ZapiszTraseJakoMnClick();
    for (const char* nazwa : {teksty::PlikDane, teksty::PlikDaneFiltr}) {
        const std::string sciezka = k_.Trasa.KatalogRoboczy + nazwa;
        if (!PlikRekordow::Istnieje(sciezka))
            continue;
        if (const KodIO kod = PlikRekordow::Usun(sciezka); kod != IO_OK)
            k_.BladDostepu(kod);
    }
}

void LogikaGlowna::PolaczMnClick() {
    // Connecting clears the table and the download's file would be overwritten by the next
    // download: an unsaved download is saved or given up first, or the connect waits.
    const Odpowiedz o = pliki_.ZapytajONiezapisanejTrasie();
    if (o == Odpowiedz::Anuluj || k_.Trasa.TrasaNiezapisana)
        return;
    polaczenie_.PolaczMnClick();
}

void LogikaGlowna::PasStanuTimerTimer() {
    k_.Okno.UstawPanel(PanelKomunikatu, {});
    k_.Timery.PasStanuTimer.Stop();
}

void LogikaGlowna::ComPortDane(std::string_view bajty) {
    // While a download runs, its block framer sees every byte; replies are found there.
    if (k_.Rejestrator.Stan == StanLacza::Odczyt)
        bajty.remove_prefix(odczyt_.Bajty(bajty));
    if (!bajty.empty())
        polaczenie_.Odbierz(bajty);
}

void LogikaGlowna::PokazPodpowiedz(const std::string& podpowiedz) {
    k_.Okno.UstawPanel(PanelKomunikatu, podpowiedz);
}

} // namespace trasograf
