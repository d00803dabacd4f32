#include "app/LogikaGlowna.h"

#include "app/OstatnieTrasy.h"
#include "app/interfejsy/IOknoRaportuOdczytu.h"
#include "app/obliczenia/ZnacznikOdczytu.h"
#include "app/stan/Polecenia.h"
#include "app/stan/Teksty.h"
#include "app/stan/Ustawienia.h"
#include "route/PlikRekordow.h"
#include "route/PlikSystemowy.h"
#include "route/ZapisAtomowy.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

namespace trasograf {

LogikaGlowna::LogikaGlowna(IOkno& okno, Zegary timery, IPort& port, IPlikUstawien& plikUstawien,
                           IZegar& zegar)
    : k_{okno, timery, port, plikUstawien, zegar, {}, {}, {}, {}}, widok_(k_), mapa_(k_, widok_),
      ustawienia_(k_), pliki_(k_, widok_), raport_(k_, ustawienia_),
      przejazdy_(k_, ustawienia_, widok_), archiwum_(k_, pliki_, przejazdy_), eksport_(k_),
      import_(k_, widok_, pliki_), szukanie_(k_, pliki_), odczyt_(k_, widok_), kasowanie_(k_),
      polaczenie_(k_, widok_, ustawienia_, odczyt_, kasowanie_), odzyskanie_(k_, widok_),
      archiwizacja_(k_) {
    odczyt_.UstawZerwanieLacza([this] { polaczenie_.ZerwijLacze(); });
    odczyt_.UstawPoOdczycie([this](const std::string& plik) { archiwizacja_.PoOdczycie(plik); });
    archiwizacja_.ArchiwumZmienione = [this] { archiwum_.ArchiwumZmienione(); };
    przejazdy_.PokazNaMapie = [this](const Przejazd& p) {
        mapa_.PokazOdcinek(p.Poczatek.Rekord, p.Koniec.Rekord);
    };
    przejazdy_.ZamknietoNaMapie = [this] { mapa_.BezPrzejazdu(); };
    // What the trips and the log read of the old database (vehicles, places) goes with their
    // windows: they close before the database object is replaced, and the trips open again
    // over the new one.
    ustawienia_.BazaZmieniona = [this] {
        const bool otwarte = przejazdy_.Otwarte();
        przejazdy_.FormClose();
        if (NowaBaza)
            NowaBaza();
        if (otwarte)
            przejazdy_.PrzejazdyMnClick();
    };
}

void LogikaGlowna::FormCreate(const std::string& katalogRoboczy) {
    k_.Trasa.BrakTrasy = true;
    widok_.UstawNaglowek();
    k_.Trasa.TrasaNiezapisana = false;
    k_.Rejestrator.PamiecPojemnosc = "00000";
    k_.Rejestrator.PamiecZajeta = "0";
    k_.Rejestrator.Stan.Przejdz(StanLacza::Bezczynny);
    PoleceniaPoczatkowe(k_);
    k_.Okno.UstawDostepnosc(Kontrolka::PrzerwijImportBtn, false);
    mapa_.FormCreate();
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
    PokazOstatnieTrasy(k_);
}

void LogikaGlowna::PoStarcie(const std::optional<std::string>& plik) {
    UsunPorzucone();
    odzyskanie_.PrzyStarcie();
    if (plik)
        pliki_.OtworzPlikTrasy(*plik);
}

void LogikaGlowna::UsunPorzucone() {
    // The copy holds its folder for the run: who wrote these there before has ended.
    for (const char* nazwa : {teksty::PlikDaneFiltr, teksty::PlikImportu, teksty::PlikArchiwum,
                              teksty::PlikArchiwumCzytany}) {
        const std::string sciezka = k_.Trasa.KatalogRoboczy + nazwa;
        if (PlikRekordow::Istnieje(sciezka))
            (void)PlikRekordow::Usun(sciezka);
    }
    // Where saves and exports write their hidden temporary files beside their targets.
    std::vector<std::string> foldery = {k_.Trasa.KatalogRoboczy};
    for (const char* klucz : {klucze::KatalogTras, klucze::KatalogEksportu})
        foldery.push_back(k_.PlikUstawien.CzytajTekst(klucze::SekcjaKatalogi, klucz, ""));
    for (const std::string& trasa : CzytajOstatnieTrasy(k_.PlikUstawien))
        foldery.push_back(dysk::Tekst(dysk::Sciezka(trasa).parent_path()));
    std::sort(foldery.begin(), foldery.end());
    foldery.erase(std::unique(foldery.begin(), foldery.end()), foldery.end());
    for (const std::string& folder : foldery)
        if (!folder.empty())
            (void)UsunPorzuconeTymczasowe(folder);
}

void LogikaGlowna::FormClose(bool pytaj) {
    archiwum_.FormClose();
    przejazdy_.FormClose();
    mapa_.FormClose();
    k_.Port.Zamknij();
    if (k_.Rejestrator.Stan == StanLacza::Odczyt)
        odczyt_.ZamknijPlik();
    // Unanswered, a download not saved (or still offered) is kept: the next start offers it.
    bool zachowaj = !pytaj && CzytajZnacznik(k_.Trasa.KatalogRoboczy);
    if (pytaj && k_.Trasa.TrasaNiezapisana &&
        k_.Okno.Komunikat(teksty::TytulUwaga, PytanieONiezapisanej(k_.Trasa), Ikona::Ostrzezenie,
                          Przyciski::TakNie) == Odpowiedz::Tak) {
        pliki_.ZapiszTraseJakoMnClick();
        // Asked to save, but the save did not happen: the next start offers the route back.
        zachowaj = k_.Trasa.TrasaNiezapisana && CzytajZnacznik(k_.Trasa.KatalogRoboczy);
    }
    if (!zachowaj)
        UsunZnacznik(k_.Trasa.KatalogRoboczy);
    for (const char* nazwa : {teksty::PlikDane, teksty::PlikDaneFiltr, teksty::PlikImportu,
                              teksty::PlikArchiwum, teksty::PlikArchiwumCzytany}) {
        if (zachowaj && std::string_view(nazwa) == teksty::PlikDane)
            continue;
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
    // The answer alone is not enough: after a "yes" whose save was cancelled or failed the route
    // is still marked unsaved, and connecting is dropped.
    if (o == Odpowiedz::Anuluj || k_.Trasa.TrasaNiezapisana)
        return;
    polaczenie_.PolaczMnClick();
}

void LogikaGlowna::WczytajDaneMnClick() {
    // A download writes dane.tmp anew: an unsaved import is saved or given up first. An unsaved
    // download is not asked about, as the recorder still holds what it sent.
    if (k_.Trasa.TrasaNiezapisana && !k_.Trasa.ImportZPliku.empty()) {
        const Odpowiedz o = pliki_.ZapytajONiezapisanejTrasie();
        if (o == Odpowiedz::Anuluj || k_.Trasa.TrasaNiezapisana)
            return;
    }
    archiwizacja_.PrzedOdczytem();
    odczyt_.WczytajDaneMnClick();
}

namespace {
constexpr const char* TylkoJednaTrasa =
    "Na okno programu można upuścić tylko jeden plik trasy pojazdu (*.trs).";
constexpr const char* UsunietaZListy = "\n\nPlik usunięto z listy ostatnio używanych tras.";

// Compares the last four bytes without regard to case, so "A.TRS" passes. The length test keeps
// substr in range and refuses the empty name that stands for no local file.
bool PlikTrasy(const std::string& plik) {
    if (plik.size() < 4)
        return false;
    std::string koncowka = plik.substr(plik.size() - 4);
    std::transform(koncowka.begin(), koncowka.end(), koncowka.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return koncowka == ".trs";
}
} // namespace

void LogikaGlowna::UpuszczonePliki(const std::vector<std::string>& pliki) {
    // Only where the open command could be given: not while a recorder operation runs.
    if (!k_.Okno.Dostepna(Kontrolka::WczytajTraseMn))
        return;
    if (pliki.size() != 1 || !PlikTrasy(pliki.front())) {
        k_.Okno.Komunikat(teksty::TytulUwaga, TylkoJednaTrasa, Ikona::Ostrzezenie, Przyciski::OK);
        return;
    }
    pliki_.OtworzPlikTrasy(pliki.front());
}

void LogikaGlowna::OtworzOstatniaTrase(const std::string& plik) {
    if (!k_.Okno.Dostepna(Kontrolka::WczytajTraseMn))
        return;
    std::error_code e;
    // The error_code overload does not throw on a file system error; a path that cannot be
    // examined counts as gone and leaves the list as well.
    if (!std::filesystem::is_regular_file(dysk::Sciezka(plik), e)) {
        UsunOstatniaTrase(k_, plik);
        k_.Okno.Komunikat(teksty::TytulUwaga, BrakPliku(plik) + UsunietaZListy, Ikona::Ostrzezenie,
                          Przyciski::OK);
        return;
    }
    pliki_.OtworzPlikTrasy(plik);
}

void LogikaGlowna::RaportOdczytuMnClick() {
    if (const RaportOdczytu* r = odczyt_.OstatniRaport(); r && k_.Okna.RaportOdczytu)
        k_.Okna.RaportOdczytu->Pokaz(*r);
}

void LogikaGlowna::PasStanuTimerTimer() {
    k_.Okno.UstawPanel(PanelKomunikatu, {});
    // Stopping here makes the timer act once for each start.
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
