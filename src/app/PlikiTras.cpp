/*
 * Takes a route from a chosen file to the table and from the table back to a file. The open
 * commands settle the unsaved route first, then Wczytaj resets the search and PokazTrase runs the
 * file through the filter pass, whose result in PlikFiltr is what the table shows. Save as goes
 * the other way: it copies the shown view to the chosen file and makes that file the current
 * route. The steps share the state in k_.Trasa, where Doczytywanie stays off while the files
 * behind the table are being replaced.
 */
#include "app/PlikiTras.h"

#include "analysis/Filtr.h"
#include "analysis/Kopia.h"
#include "app/OstatnieTrasy.h"
#include "app/PostepOkna.h"
#include "app/obliczenia/ZnacznikOdczytu.h"
#include "app/stan/Teksty.h"
#include "route/PlikSystemowy.h"

#include <filesystem>
#include <system_error>

namespace trasograf {

namespace {
constexpr const char* FiltrTras = "Pliki tras pojazdów (*.trs)|*.trs";
constexpr const char* TytulOtwarcia = "Wczytanie pliku trasy pojazdu";
constexpr const char* TytulZapisu = "Zapisanie trasy pojazdu";
constexpr const char* WczytywanieDanych = "Wczytywanie danych ...";
constexpr const char* WyszukiwanieDanych = "Wyszukiwanie ...";
constexpr const char* ZapisywanieDanych = "Zapisywanie danych ...";
constexpr const char* MomentyTytul = "Momenty rozpoczęcia i zakończenia rejestracji:";
constexpr const char* BrakDanych =
    "Brak danych spełniających kryterium wyszukiwania!\n\nOkreśl nowe kryterium.";

// A search result saved from a route is offered under a name derived from it.
std::string NazwaZapisuTrasy(const std::string& nazwaTrasy) {
    // "trasy/a.trs" is offered as "#a.trs": the folder is dropped first, so the mark lands on the
    // file name and not on the path.
    std::string nazwa = "#";
    nazwa += NazwaPliku(nazwaTrasy);
    return nazwa;
}

// The same file, or the same name for a file that does not exist yet.
bool TaSamaSciezka(const std::string& a, const std::string& b) {
    std::error_code e1, e2;
    const auto pa = std::filesystem::weakly_canonical(dysk::Sciezka(a), e1);
    const auto pb = std::filesystem::weakly_canonical(dysk::Sciezka(b), e2);
    // weakly_canonical returns an empty path on an error, so two failed calls would compare equal.
    // The error codes keep such a pair from counting as the same file.
    return dysk::TenSam(a, b) || (!e1 && !e2 && pa == pb);
}

// The filter pass writes danefiltr.tmp over its source, a download writes dane.tmp anew and
// the exit deletes both: neither can hold a route the user opens or saves.
std::string TekstPlikuRoboczego(const std::string& sciezka) {
    return "Plik " + sciezka +
           " jest plikiem roboczym programu i nie może być plikiem trasy.\n\nWybierz inny plik.";
}

// Save as shows its bar before any file is touched and hides it only once the new view is
// shown: of the copy pass it takes the operation text and the steps.
class PostepZapisu final : public PostepOkna {
public:
    explicit PostepZapisu(Kontekst& k) : PostepOkna(k), k_(k) {}
    void Start(const char* tekst) override { k_.Okno.UstawPanel(PanelKomunikatu, tekst); }
    void Koniec() override {}

private:
    Kontekst& k_;
};

// A FIFO, a device or a folder is no route file; the filter pass must not wait on one.
WynikFiltru FiltrujPlik(const std::string& plik, const StanTrasy& t, const char* tekst,
                        IPostep& postep) {
    // Checked before Filtruj is called, so a refused source leaves the earlier result in PlikFiltr
    // as it was. The error reaches the user through the progress object.
    if (const KodIO kod = PlikRekordow::SprawdzZwykly(plik); kod != IO_OK) {
        postep.Blad(kod);
        return {};
    }
    return Filtruj(plik, t.PlikFiltr, t.Kryteria, tekst, postep);
}
} // namespace

bool PlikiTras::PlikRoboczy(const std::string& sciezka) {
    const StanTrasy& t = k_.Trasa;
    // Folder and name are joined as plain text and no separator is added here, so KatalogRoboczy
    // has to bring its own. The message is shown by this method, and callers only have to stop on
    // true.
    if (!TaSamaSciezka(sciezka, t.KatalogRoboczy + teksty::PlikDane) &&
        !TaSamaSciezka(sciezka, t.PlikFiltr) &&
        !TaSamaSciezka(sciezka, t.KatalogRoboczy + teksty::PlikArchiwum))
        return false;
    k_.Okno.Komunikat(teksty::TytulUwaga, TekstPlikuRoboczego(sciezka), Ikona::Blad, Przyciski::OK);
    return true;
}

std::string NazwaPliku(const std::string& sciezka) {
    // For "trasy/a.trs" the separator is at 5 and the name starts at 6. A path that ends in a
    // separator gives an empty name, since substr accepts a start equal to the length.
    const auto ukosnik = dysk::OstatniSeparator(sciezka);
    return ukosnik == std::string::npos ? sciezka : sciezka.substr(ukosnik + 1);
}

std::string BrakPliku(const std::string& sciezka) {
    return sciezka + "\nNie można odnaleźć pliku.\nSprawdź, czy podano prawidłową nazwę pliku.";
}

std::string PytanieONiezapisanej(const StanTrasy& t) {
    if (t.ImportZPliku.empty())
        return teksty::NiezapisanaTrasa;
    return "Trasa zaimportowana z pliku " + NazwaPliku(t.ImportZPliku) +
           " nie została zapisana na dysku.\n\nCzy chcesz zapisać trasę?";
}

Odpowiedz PlikiTras::ZapytajOZapisTrasy() {
    if (!k_.Trasa.TrasaNiezapisana)
        return Odpowiedz::Nie;
    const Odpowiedz o = k_.Okno.Komunikat(teksty::TytulUwaga, PytanieONiezapisanej(k_.Trasa),
                                          Ikona::Ostrzezenie, Przyciski::TakNieAnuluj);
    // Tak is returned even if the save dialog was cancelled or the copy failed, so the answer does
    // not prove that the route is on the disk. TrasaNiezapisana does tell, because a completed
    // save clears it.
    if (o == Odpowiedz::Tak)
        ZapiszTraseJakoMnClick();
    // Whatever is neither Tak nor Nie becomes Anuluj, so an unexpected answer keeps the route.
    return o == Odpowiedz::Tak || o == Odpowiedz::Nie ? o : Odpowiedz::Anuluj;
}

void PlikiTras::PorzucNiezapisanaTrase() {
    k_.Trasa.TrasaNiezapisana = false;
    UsunZnacznik(k_.Trasa.KatalogRoboczy);
}

Odpowiedz PlikiTras::ZapytajONiezapisanejTrasie() {
    // Read before the question, because Nie comes back both for a refusal and for nothing to save.
    // Without it the marker would be deleted even when no route was given up.
    const bool niezapisana = k_.Trasa.TrasaNiezapisana;
    const Odpowiedz o = ZapytajOZapisTrasy();
    if (o == Odpowiedz::Nie && niezapisana)
        PorzucNiezapisanaTrase();
    return o;
}

void PlikiTras::WczytajTraseMnClick() {
    // Only Nie goes on to the dialog. After Tak the command ends with the save, and opening has to
    // be asked for again.
    if (ZapytajONiezapisanejTrasie() != Odpowiedz::Nie)
        return;
    const auto plik = k_.Okno.WybierzPlikDoOdczytu(
        {TytulOtwarcia, FiltrTras, "trs", {}, false, KatalogDialogu(k_, RodzajPliku::Trasa)});
    if (!plik)
        return;
    ZapamietajKatalog(k_, RodzajPliku::Trasa, *plik);
    WczytajTrase(*plik);
}

void PlikiTras::OtworzPlikTrasy(const std::string& plik) {
    std::error_code e;
    // Made absolute so that the path kept in the route and the recent list does not depend on the
    // current folder. lexically_normal works on the text alone: in /dom, "trasy/../a.trs" becomes
    // "/dom/a.trs".
    const std::string sciezka =
        dysk::Tekst(std::filesystem::absolute(dysk::Sciezka(plik), e).lexically_normal());
    // Tested before the unsaved-route question, so a wrong name cannot cost the user a route.
    // is_regular_file returns false on an error as well, which gives the same message; the message
    // quotes the name as it was given.
    if (plik.empty() || e || !std::filesystem::is_regular_file(dysk::Sciezka(sciezka), e)) {
        k_.Okno.Komunikat(teksty::TytulUwaga, BrakPliku(plik), Ikona::Ostrzezenie, Przyciski::OK);
        return;
    }
    if (ZapytajONiezapisanejTrasie() != Odpowiedz::Nie)
        return;
    WczytajTrase(sciezka);
}

void PlikiTras::WczytajTrase(const std::string& plik) {
    if (PlikRoboczy(plik))
        return;
    // The path serves as data file and route name, and the empty third argument makes the caption
    // use the file name. A file that was not accepted does not enter the recent list.
    if (Wczytaj(plik, plik, {}))
        DodajOstatniaTrase(k_, plik);
}

bool PlikiTras::OtworzZArchiwum(const std::string& plik, const std::string& nazwa,
                                const std::string& opis) {
    const bool przyjety = Wczytaj(plik, nazwa, opis);
    // Must follow Wczytaj, which sets NazwaZapisu to the form with "#" in front.
    k_.Trasa.NazwaZapisu = nazwa;
    // Unlike a route file, the span is on no disk of the user's until it is saved as one.
    k_.UstawPolecenie(Polecenie::ZapiszTraseJako, przyjety && !k_.Trasa.BrakWyniku);
    return przyjety;
}

bool PlikiTras::Wczytaj(const std::string& plik, const std::string& nazwa,
                        const std::string& archiwum) {
    StanTrasy& t = k_.Trasa;
    // PokazTrase picks its progress text by this flag and clears it after the pass.
    t.Wczytywanie = true;
    k_.Okno.UstawPanel(PanelUTC, {});
    k_.Okno.UstawPanel(PanelFiltra, {});
    t.NazwaTrasy = nazwa;
    t.PlikDanych = plik;
    k_.Okno.UstawTytul(teksty::TytulAplikacji);
    // The criteria of an earlier search would otherwise filter the new route. They have to be
    // reset before PokazTrase, which hands them to the filter pass.
    t.Kryteria = KryteriaWszystko();
    t.Tryb = TrybWyszukiwania::Wszystko;
    const bool przyjety = PokazTrase(t.PlikDanych);
    t.NazwaZapisu = NazwaZapisuTrasy(t.NazwaTrasy);
    k_.UstawPolecenie(Polecenie::ZapiszTrase, false);
    // Withdraws what PokazTrase has just enabled, as a whole route read from its own file has
    // nothing new to save. A later successful PokazTrase outside this method, with positions
    // found, enables it again.
    k_.UstawPolecenie(Polecenie::ZapiszTraseJako, false);
    k_.Okno.UstawTytul(std::string(teksty::TytulAplikacji) + " - " +
                       (archiwum.empty() ? NazwaPliku(t.NazwaTrasy) : "archiwum " + archiwum));
    t.BrakTrasy = false;
    // Stricter than PokazTrase, which allows the report for any result that is not empty: with one
    // position it is switched on there and off here.
    k_.UstawRaport(przyjety && t.IloscPozycji > 1);
    return przyjety;
}

bool PlikiTras::PokazTrase(const std::string& plik) {
    StanTrasy& t = k_.Trasa;
    // Paging has to stop before the pass rewrites PlikFiltr, the file the table rows come from.
    t.Doczytywanie = false;
    k_.Okno.KursorZajety(true);
    PostepOkna postep(k_);
    const char* tekst = t.Wczytywanie    ? WczytywanieDanych
                        : t.Wyszukiwanie ? WyszukiwanieDanych
                                         : nullptr;
    const WynikFiltru w = FiltrujPlik(plik, t, tekst, postep);
    k_.Okno.UstawPanel(PanelKomunikatu, {});
    // A file that could not be opened leaves the earlier counts in place.
    if (w.Otwarty) {
        t.IloscPozycjiTrasy = w.IloscPozycjiTrasy;
        t.IloscPozycji = w.IloscPozycji;
        t.DaneFiltrowane = w.DaneFiltrowane;
    }
    widok_.CzyscTabele();
    k_.Okno.KursorZajety(false);
    t.Wczytywanie = false;
    if (!w.Otwarty || w.BladDostepu) {
        // The file error was shown; whatever the result file holds is no view of the route.
        k_.Okno.UstawTytulTrasy(teksty::TrasaPojazdu);
        k_.UstawPolecenie(Polecenie::ZapiszTraseJako, false);
        k_.UstawPolecenie(Polecenie::Eksport, false);
        k_.UstawRaport(false);
        t.BrakWyniku = true;
        t.Wyszukiwanie = false;
        return false;
    }
    // No position in the whole file means it is not a route. A route of 500 positions with none
    // matching the criteria passes this test, gets the BrakDanych message below and still returns
    // true.
    if (t.IloscPozycjiTrasy == 0) {
        BlednyFormat();
        return false;
    }
    PlikRekordow widok;
    if (const KodIO kod = widok.Otworz(t.PlikFiltr); kod != IO_OK) {
        k_.BladDostepu(kod);
        return false;
    }
    if (t.IloscPozycji <= 0) {
        k_.UstawRaport(false);
        k_.UstawPolecenie(Polecenie::Eksport, false);
        widok_.CzyscTabele();
        t.BrakWyniku = true;
        k_.Okno.UstawTytulTrasy(teksty::TrasaPojazdu);
        k_.Okno.Komunikat(teksty::TytulUwaga, BrakDanych, Ikona::Blad, Przyciski::OK);
    } else {
        std::string tytul = teksty::IloscPozycji;
        // With 40 of 500 positions left by the filter the title ends in "40 z 500:", and
        // unfiltered in "500:". The Momenty mode replaces the whole text, count included.
        if (t.DaneFiltrowane)
            tytul += std::to_string(t.IloscPozycji) + " z " + std::to_string(t.IloscPozycjiTrasy);
        else
            tytul += std::to_string(t.IloscPozycjiTrasy);
        tytul += ":";
        if (t.Tryb == TrybWyszukiwania::Momenty)
            tytul = MomentyTytul;
        k_.Okno.UstawTytulTrasy(tytul);
        // Fills just the first page, starting at row 1. Further rows can follow once Doczytywanie
        // is on again.
        widok_.WypelnijWiersze(widok, 1, WierszeStrony);
        k_.UstawPolecenie(Polecenie::ZapiszTraseJako, true);
        k_.UstawPolecenie(Polecenie::Eksport, true);
        k_.UstawPolecenie(Polecenie::Szukaj, true);
        k_.UstawRaport(true);
        t.BrakWyniku = false;
        // An unsaved route keeps the name stored for it, even after a search; any other gets the
        // name derived from its file.
        t.NazwaZapisu = t.TrasaNiezapisana ? t.NazwaNiezapisanej : NazwaZapisuTrasy(t.NazwaTrasy);
    }
    if (const KodIO kod = widok.Zamknij(); kod != IO_OK)
        k_.BladDostepu(kod);
    // Set last, when the first page is filled and this method has closed its own handle on
    // PlikFiltr.
    t.Doczytywanie = true;
    return true;
}

void PlikiTras::BlednyFormat() {
    widok_.CzyscTabele();
    k_.Okno.UstawTytulTrasy(teksty::TrasaPojazdu);
    k_.Okno.Komunikat(teksty::TytulUwaga,
                      std::string(teksty::BlednyFormatPliku) + k_.Trasa.NazwaTrasy + "!",
                      Ikona::Blad, Przyciski::OK);
    k_.UstawPolecenie(Polecenie::ZapiszTraseJako, false);
    k_.UstawPolecenie(Polecenie::Eksport, false);
    k_.UstawPolecenie(Polecenie::Szukaj, false);
    // Cleared only after the message above has quoted it. An empty name also sends the save
    // command to save as.
    k_.Trasa.NazwaTrasy.clear();
    // A rejected file has no result to report on, whatever the pass wrote before it stopped.
    k_.Trasa.BrakWyniku = true;
}

void PlikiTras::ZapiszTraseMnClick() {
    if (k_.Trasa.NazwaTrasy.empty())
        ZapiszTraseJakoMnClick();
}

// How save as ends when a file operation fails: the table keeps paging over its old view.
void PlikiTras::KoniecZapisu() {
    k_.Okno.KursorZajety(false);
    k_.Okno.PokazPostep(false);
    k_.Okno.UstawPanel(PanelKomunikatu, {});
    k_.Trasa.Doczytywanie = true;
}

void PlikiTras::ZapiszTraseJakoMnClick() {
    StanTrasy& t = k_.Trasa;
    const auto wybrany =
        k_.Okno.WybierzPlikDoZapisu({TytulZapisu, FiltrTras, "trs", t.NazwaZapisu, false,
                                     KatalogDialogu(k_, RodzajPliku::Trasa)});
    // This check and the next come before any state changes, so giving up here leaves the shown
    // route and its paging alone. Saving over a working file could destroy the very source of the
    // copy.
    if (!wybrany || PlikRoboczy(*wybrany))
        return;
    if (const KodIO kod = PlikRekordow::SprawdzZwykly(*wybrany); kod != IO_OK) {
        k_.BladDostepu(kod);
        return;
    }
    ZapamietajKatalog(k_, RodzajPliku::Trasa, *wybrany);
    t.Doczytywanie = false;
    k_.Okno.PokazPostep(true);
    t.NazwaTrasy = *wybrany;
    k_.Okno.KursorZajety(true);
    k_.UstawPolecenie(Polecenie::ZapiszTrase, false);

    // Taken once, before PlikDanych and DaneFiltrowane change below: the marker test near the end
    // needs the file that was really copied.
    const std::string zrodlo = t.PlikWidoku();
    PostepZapisu postep(k_);
    const WynikKopii w = KopiujTrase(zrodlo, *wybrany, ZapisywanieDanych, postep);
    if (w.Blad != IO_OK) {
        // The chosen file is as it was, and the view that was shown stays the current route.
        k_.BladDostepu(w.Blad);
        KoniecZapisu();
        return;
    }
    k_.Okno.UstawTytul(std::string(teksty::TytulAplikacji) + " - " + NazwaPliku(t.NazwaTrasy));
    k_.Okno.UstawPanel(PanelFiltra, {});
    widok_.CzyscTabele();
    // From here the saved file is a whole route in its own right. If 40 of 500 positions were
    // saved, the new route has 40 and counts as unfiltered.
    t.Tryb = TrybWyszukiwania::Wszystko;
    t.DaneFiltrowane = false;
    t.PlikDanych = t.NazwaTrasy;
    // The copy is already complete at this point; only showing it failed, and KoniecZapisu puts
    // the window back in order.
    if (!widok_.PokazPierwszaStrone()) {
        KoniecZapisu();
        return;
    }
    k_.Okno.UstawTytulTrasy(teksty::TytulTrasy(w.IloscPozycji));
    k_.Okno.KursorZajety(false);
    k_.Okno.UstawPanel(PanelKomunikatu, {});
    k_.Okno.UstawPanel(PanelUTC, {});
    k_.UstawPolecenie(Polecenie::Eksport, true);
    // Cleared for a saved search result too. The marker below is stricter: it goes only if the
    // download file itself was the source.
    t.TrasaNiezapisana = false;
    // The download itself is on the disk now: nothing is left to offer back after a crash.
    if (zrodlo == t.KatalogRoboczy + teksty::PlikDane)
        UsunZnacznik(t.KatalogRoboczy);
    DodajOstatniaTrase(k_, t.NazwaTrasy);
    k_.Okno.PokazPostep(false);
    t.Doczytywanie = true;
}

} // namespace trasograf
