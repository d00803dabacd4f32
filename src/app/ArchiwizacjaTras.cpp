/*
 * Adds the positions of a downloaded or open route to a vehicle's archive and remembers which
 * vehicle belongs to a port. PrzedOdczytem settles the vehicle before a download and PoOdczycie
 * archives the file after it; they share pojazdOdczytu_ and bezArchiwum_, so they must run in that
 * order. The menu commands change the remembered vehicle or add the open route by hand. Zapytaj
 * asks for the vehicle and Archiwizuj stores the route, both doing their database work through
 * ZBazy.
 */
#include "app/ArchiwizacjaTras.h"

#include "app/EwidencjaPrzebiegu.h"
#include "app/obliczenia/BladPortu.h"
#include "app/stan/Kontrolki.h"
#include "app/stan/Teksty.h"
#include "route/Konwersje.h"

#include <algorithm>

namespace trasograf {

namespace {
constexpr const char* BladArchiwum = "Nie udało się dodać trasy do archiwum pojazdu ";
constexpr const char* BezListyPojazdow =
    "Nie udało się odczytać pojazdów z ewidencji przebiegu.\n\n";
constexpr const char* OdczytBezArchiwumDopisek =
    "\n\nDane zostaną wczytane bez dodania do archiwum.";

// The Polish form of a count: one, two to four (but not 12 to 14), and the rest.
const char* Odmiana(std::int64_t n, const char* jedna, const char* kilka, const char* wiele) {
    if (n == 1)
        return jedna;
    // The last digit picks the form unless the last two are 12 to 14: 22 takes the second form,
    // while 12 and 112 take the third. So does 21, as only 1 itself is singular.
    const std::int64_t j = n % 10, d = n % 100;
    return j >= 2 && j <= 4 && (d < 12 || d > 14) ? kilka : wiele;
}
} // namespace

std::optional<std::int64_t> IdPojazdu(const std::vector<Pojazd>& pojazdy, const std::string& nr) {
    for (const Pojazd& p : pojazdy)
        if (p.NrRejestracyjny == nr)
            return p.Id;
    return std::nullopt;
}

std::string OpisArchiwizacji(const std::string& nr, const WynikArchiwizacji& w) {
    std::string t = "Dodano " + std::to_string(w.Dodane) + " " +
                    Odmiana(w.Dodane, "nową pozycję", "nowe pozycje", "nowych pozycji") +
                    " do archiwum pojazdu " + nr + " (" + std::to_string(w.JuzWArchiwum()) +
                    " już było).";
    if (w.Nieczytelne > 0)
        t += " Pominięto nieczytelne: " + std::to_string(w.Nieczytelne) + ".";
    return t;
}

std::string LiniaArchiwizacji(const std::string& nr, const WynikArchiwizacji& w) {
    return "Odczyt zakończony; archiwum " + nr + ": " + std::to_string(w.Dodane) + " " +
           Odmiana(w.Dodane, "nowa", "nowe", "nowych") + " (" + std::to_string(w.JuzWArchiwum()) +
           " już było)";
}

// The key under which a port's vehicle is stored. It follows the device name set for ports 1 to 4,
// so a port given another device no longer finds the vehicle stored under the old name. Without a
// name, port 3 gives COM3.
std::string KluczPortu(const Ustawienia& u, int numer) {
    if (numer >= 1 && numer <= 4)
        if (const std::string& urzadzenie = u.Urzadzenia[static_cast<std::size_t>(numer - 1)];
            !urzadzenie.empty())
            return urzadzenie;
    return "COM" + std::to_string(numer);
}

std::string ArchiwizacjaTras::Port() const {
    const int n = k_.Port.Numer();
    // The device is looked up only for ports 1 to 4, the index being the number less one; other
    // ports are described with an empty device name.
    return OpisPortu(n, n >= 1 && n <= 4 ? k_.Ustaw.Urzadzenia[static_cast<std::size_t>(n - 1)]
                                         : std::string());
}

std::string ArchiwizacjaTras::PojazdPortu() const {
    IPlikUstawien& ini = k_.PlikUstawien;
    // The settings are loaded again before each look, so the answer does not rest on what was
    // loaded earlier.
    ini.Wczytaj();
    return std::string(BezOdstepow(
        ini.CzytajTekst(klucze::SekcjaPojazdyPortow, KluczPortu(k_.Ustaw, k_.Port.Numer()), {})));
}

void ArchiwizacjaTras::ZapamietajPojazdPortu(const std::string& nr) {
    IPlikUstawien& ini = k_.PlikUstawien;
    ini.Wczytaj();
    const std::string klucz = KluczPortu(k_.Ustaw, k_.Port.Numer());
    // An unchanged vehicle is not saved again, so no save can fail for nothing. An empty number is
    // stored like any other and stands for no remembered vehicle.
    if (ini.CzytajTekst(klucze::SekcjaPojazdyPortow, klucz, {}) == nr)
        return;
    ini.PiszTekst(klucze::SekcjaPojazdyPortow, klucz, nr);
    std::string blad;
    if (!ini.Zapisz(blad))
        k_.Okno.Komunikat(teksty::TytulAplikacji, blad, Ikona::Blad, Przyciski::OK);
}

void ArchiwizacjaTras::PrzedOdczytem() {
    // Both results of the previous download are cleared before the early return, or PoOdczycie
    // could archive under an old vehicle.
    pojazdOdczytu_.clear();
    bezArchiwum_ = nullptr;
    if (!Gotowe())
        return;
    // A remembered vehicle is taken without a question; only a port without one leads to the
    // dialog.
    pojazdOdczytu_ = PojazdPortu();
    if (!pojazdOdczytu_.empty())
        return;
    PytanieOPojazd p;
    p.Tytul = TytulPojazduRejestratora;
    p.Tekst = "W którym pojeździe jest rejestrator podłączony do portu " + Port() +
              "?\n\nWczytane pozycje trafią do archiwum tego pojazdu.";
    p.Port = Port();
    bool odczytane = false;
    const auto wybor = Zapytaj(std::move(p), OdczytBezArchiwumDopisek, odczytane);
    if (!wybor) {
        // No choice has two causes, and the panel later tells them apart: the list was read but no
        // vehicle was chosen, or the list could not be read at all.
        bezArchiwum_ = odczytane ? OdczytBezArchiwum : OdczytNieArchiwizowany;
        return;
    }
    pojazdOdczytu_ = wybor->NrRejestracyjny;
    if (wybor->Zapamietaj)
        ZapamietajPojazdPortu(pojazdOdczytu_);
}

void ArchiwizacjaTras::PoOdczycie(const std::string& plik) {
    const std::string linia = k_.Okno.Panel(PanelKomunikatu);
    // Tested before the vehicle, which is empty in this case too: the other order would return
    // without telling why nothing was archived.
    if (bezArchiwum_) {
        k_.Okno.UstawPanel(PanelKomunikatu, linia + bezArchiwum_);
        return;
    }
    if (!Gotowe() || pojazdOdczytu_.empty())
        return;
    WynikArchiwizacji w;
    if (!Archiwizuj(pojazdOdczytu_, plik, TrasaNietknieta, w)) {
        // The note is put behind the download's own message, which therefore stays visible; after
        // a success the line is replaced as a whole.
        k_.Okno.UstawPanel(PanelKomunikatu, linia + OdczytNieArchiwizowany);
        return;
    }
    k_.Okno.UstawPanel(PanelKomunikatu, LiniaArchiwizacji(pojazdOdczytu_, w));
}

void ArchiwizacjaTras::PojazdRejestratoraMnClick() {
    if (!Gotowe())
        return;
    const std::string pamietany = PojazdPortu();
    PytanieOPojazd p;
    p.Tytul = TytulPojazduRejestratora;
    p.Tekst = "W którym pojeździe jest rejestrator podłączony do portu " + Port() +
              "?\n\nWczytywane z niego pozycje trafiają do archiwum tego pojazdu.";
    p.Port = Port();
    p.Wybrany = pamietany;
    bool odczytane = false;
    const auto wybor = Zapytaj(std::move(p), {}, odczytane);
    if (!wybor)
        return;
    // When the choice is not to be remembered, an empty number replaces the stored one, so the
    // next download from this port asks again.
    ZapamietajPojazdPortu(wybor->Zapamietaj ? wybor->NrRejestracyjny : std::string());
}

void ArchiwizacjaTras::DodajDoArchiwumMnClick() {
    if (!Gotowe() || k_.Trasa.BrakTrasy || k_.Trasa.PlikDanych.empty())
        return;
    // A span of the archive would only be copied, perhaps under another vehicle.
    if (k_.Trasa.PlikDanych == k_.Trasa.KatalogRoboczy + teksty::PlikArchiwum) {
        k_.Okno.Komunikat(TytulDodajDoArchiwum, TrasaZArchiwum, Ikona::Informacja, Przyciski::OK);
        return;
    }
    PytanieOPojazd p;
    p.Tytul = TytulDodajDoArchiwum;
    p.Tekst = "Do archiwum którego pojazdu dodać trasę?\n\nDodane zostaną wszystkie jej pozycje, "
              "także te, których nie pokazuje wynik wyszukiwania; pozycje już zapisane w "
              "archiwum pozostaną bez zmian.";
    // The vehicle of the last download first: the way to try again after it failed.
    p.Wybrany = pojazdOdczytu_.empty() ? PojazdPortu() : pojazdOdczytu_;
    bool odczytane = false;
    const auto wybor = Zapytaj(std::move(p), {}, odczytane);
    if (!wybor)
        return;
    WynikArchiwizacji w;
    // The path is that of the open route's data file, not of a search result, so positions hidden
    // by a search are handed over as well.
    if (Archiwizuj(wybor->NrRejestracyjny, k_.Trasa.PlikDanych, {}, w))
        k_.Okno.Komunikat(TytulDodajDoArchiwum, OpisArchiwizacji(wybor->NrRejestracyjny, w),
                          Ikona::Informacja, Przyciski::OK);
}

std::optional<WyborPojazdu> ArchiwizacjaTras::Zapytaj(PytanieOPojazd p, const std::string& dopisek,
                                                      bool& odczytane) {
    // Emptied first, so that a failed read leaves no vehicles of an earlier question. As a failed
    // read and a dismissed dialog both return nothing, odczytane is what tells the caller which it
    // was.
    pojazdy_.clear();
    odczytane = false;
    if (!ZBazy(
            k_.Okno, *baza_,
            [this](std::string& blad) {
                return baza_->Otworz(blad) && baza_->Pojazdy(pojazdy_, blad);
            },
            BezListyPojazdow, dopisek))
        return std::nullopt;
    odczytane = true;
    for (const Pojazd& v : pojazdy_)
        p.Pojazdy.push_back(v.NrRejestracyjny);
    // The dialog gets a way to add a typed number while it is open; DodajPojazd relies on the list
    // just read into pojazdy_.
    return okno_->WybierzPojazd(
        p, [this](const std::string& wpisany) { return DodajPojazd(wpisany); });
}

// As the mileage log's "Dodaj pojazd": a number already stored is that vehicle.
std::optional<std::string> ArchiwizacjaTras::DodajPojazd(const std::string& wpisany) {
    Pojazd nowy;
    nowy.NrRejestracyjny = std::string(BezOdstepow(wpisany));
    if (nowy.NrRejestracyjny.empty()) {
        k_.Okno.Komunikat(teksty::TytulUwaga, BrakNumeruRejestracyjnego, Ikona::Ostrzezenie,
                          Przyciski::OK);
        return std::nullopt;
    }
    // The number is compared in the form BezOdstepow leaves it, the same form in which a new one
    // is stored.
    if (std::any_of(pojazdy_.begin(), pojazdy_.end(),
                    [&](const Pojazd& v) { return v.NrRejestracyjny == nowy.NrRejestracyjny; }))
        return nowy.NrRejestracyjny;
    if (!ZBazy(k_.Okno, *baza_, [&](std::string& blad) { return baza_->ZapiszPojazd(nowy, blad); }))
        return std::nullopt;
    // Listed only once the database has taken it. The same number typed again in this dialog is
    // then found above and not stored twice.
    pojazdy_.push_back(nowy);
    return nowy.NrRejestracyjny;
}

bool ArchiwizacjaTras::Archiwizuj(const std::string& nr, const std::string& plik,
                                  const std::string& dopisek, WynikArchiwizacji& w) {
    const bool zapisane = ZBazy(
        k_.Okno, *baza_,
        [&](std::string& blad) {
            // The vehicles are read anew and the number is turned into an identifier here, since a
            // number remembered in the settings may name a vehicle that the log no longer has.
            std::vector<Pojazd> pojazdy;
            if (!baza_->Otworz(blad) || !baza_->Pojazdy(pojazdy, blad))
                return false;
            const auto id = IdPojazdu(pojazdy, nr);
            if (!id) {
                // This failure is told through blad like those of the database, so it takes the
                // same way out to the user, with the advice to choose the vehicle again.
                blad = "Pojazdu " + nr +
                       " nie ma w ewidencji przebiegu. Wybierz pojazd "
                       "rejestratora ponownie (menu „Rejestrator”, „Pojazd rejestratora…”).";
                return false;
            }
            return archiwum_->Archiwizuj(*id, plik, w, blad);
        },
        BladArchiwum + nr + ".\n\n", dopisek);
    // Told only when positions were really added: adding a route that the archive already holds
    // changes nothing. The handler may be unset, hence the last test.
    if (zapisane && w.Dodane > 0 && ArchiwumZmienione)
        ArchiwumZmienione();
    return zapisane;
}

} // namespace trasograf
