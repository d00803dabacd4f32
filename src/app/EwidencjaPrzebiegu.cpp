/*
 * Keeps a vehicle's mileage log in step between the window's form, the trips database and the
 * table that is exported. Changes to the vehicle, the period or an entry end in Przelicz, which
 * reads the notes again, rebuilds e_ and hands it to the window. Pokaz has to run first, because
 * it sets the pointers to the trips, places and database that the other methods use. The exports
 * take e_ as last built, once DoEksportu has checked the form, and the database calls go through
 * ZBazy, which reports failures and offers retries.
 */
#include "app/EwidencjaPrzebiegu.h"

#include "app/PlikiTras.h"
#include "app/UstawieniaProgramu.h"
#include "app/stan/Teksty.h"
#include "route/DataCzas.h"
#include "route/Konwersje.h"
#include "route/ZapisAtomowy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace trasograf {

namespace {
constexpr const char* TytulPdf = "Eksport ewidencji przebiegu do PDF";
constexpr const char* FiltrPdf = "Dokument PDF|*.pdf";
constexpr const char* TytulCsv = "Eksport ewidencji przebiegu do CSV";
constexpr const char* FiltrCsv = "Plik CSV (rozdzielany średnikami)|*.csv";
constexpr const char* NieZapisano = "Nie można zapisać pliku ";
constexpr const char* ZapisanoEwidencje = "Zapisano ewidencję przebiegu: ";

// "yyyy-mm-dd", the start of a day's trip keys.
std::string DzienKlucza(TDataCzas dzien) {
    // Zero padding makes text order the same as date order: "2024-02-09" sorts before
    // "2024-02-10".
    const RozbitaData d = DekodujDate(dzien);
    char bufor[16];
    std::snprintf(bufor, sizeof bufor, "%04d-%02d-%02d", d.Rok, d.Miesiac, d.Dzien);
    return bufor;
}

// The calendar month holding the moment: its first and its last day.
std::pair<TDataCzas, TDataCzas> Miesiac(TDataCzas chwila) {
    const RozbitaData d = DekodujDate(chwila);
    // Both results are dereferenced unchecked, which holds because the first and last day exist in
    // the month just decoded. A moment on 15 February 2024 gives 1 and 29 February.
    return {*KodujDate(d.Rok, d.Miesiac, 1),
            *KodujDate(d.Rok, d.Miesiac, DniMiesiaca(d.Rok, d.Miesiac))};
}
} // namespace

// Starts from a copy of f_, so the period stays and only the vehicle's own fields are replaced.
FormularzEwidencji EwidencjaPrzebiegu::FormularzPojazdu(const Pojazd& p) const {
    FormularzEwidencji f = f_;
    f.NrRejestracyjny = p.NrRejestracyjny;
    f.MarkaModel = p.MarkaModel;
    f.Kierowca = p.Kierowca;
    // Id 0 marks a vehicle not stored in the database; its odometer field is left blank rather
    // than showing 0.
    f.StanLicznika = p.Id != 0 ? std::to_string(p.StanLicznika) : std::string();
    return f;
}

// The vehicle is the one asked for in wybor, else the one remembered in the settings, else the
// first in the list, else a blank one. The arguments are kept as pointers, not copies, so the
// caller's vectors and database must outlive their use by the log.
void EwidencjaPrzebiegu::Pokaz(const std::vector<Przejazd>& przejazdy,
                               const std::vector<Miejsce>& miejsca, IBazaPrzejazdow& baza,
                               const std::optional<WyborEwidencji>& wybor) {
    przejazdy_ = &przejazdy;
    miejsca_ = &miejsca;
    baza_ = &baza;
    // After a failed read the list is emptied, so nothing partly read is offered for selection.
    if (!ZBazy(k_.Okno, baza, [&](std::string& blad) { return baza.Pojazdy(pojazdy_, blad); }))
        pojazdy_.clear();
    k_.PlikUstawien.Wczytaj();
    const std::string ostatni =
        k_.PlikUstawien.CzytajTekst(klucze::SekcjaPrzejazdy, klucze::OstatniPojazd, "");
    const auto nazwany = [this](const std::string& nr) {
        return std::find_if(pojazdy_.begin(), pojazdy_.end(),
                            [&nr](const Pojazd& p) { return p.NrRejestracyjny == nr; });
    };
    auto it = wybor ? nazwany(wybor->NrRejestracyjny) : pojazdy_.end();
    if (it == pojazdy_.end())
        it = nazwany(ostatni);
    pojazd_ = it != pojazdy_.end() ? *it : pojazdy_.empty() ? Pojazd{} : pojazdy_.front();
    const auto [od, doDnia] =
        Miesiac(przejazdy.empty() ? k_.Zegar.Teraz() : przejazdy.front().Poczatek.Chwila);
    f_ = FormularzEwidencji{};
    // The period must be set before FormularzPojazdu is called, since that copies f_ and carries
    // the period over.
    f_.Od = wybor ? wybor->Od : od;
    f_.Do = wybor ? wybor->Do : doDnia;
    f_ = FormularzPojazdu(pojazd_);
    Przelicz();
    if (!okno_)
        return;
    okno_->Pokaz(Numery(), f_);
}

// The trips and places are reached through the pointers Pokaz kept, so changes made in the
// caller's vectors are picked up without being passed again.
void EwidencjaPrzebiegu::PrzejazdyZmienione() {
    if (okno_ && okno_->Otwarte() && baza_)
        Przelicz();
}

void EwidencjaPrzebiegu::Zamknij() {
    if (okno_ && okno_->Otwarte())
        okno_->Zamknij();
}

std::vector<std::string> EwidencjaPrzebiegu::Numery() const {
    std::vector<std::string> numery;
    for (const Pojazd& p : pojazdy_)
        numery.push_back(p.NrRejestracyjny);
    return numery;
}

// An unchanged number keeps pojazd_ and takes over the typed data, a stored number loads that
// vehicle, and an unknown one starts a vehicle that stays out of the database.
void EwidencjaPrzebiegu::ZmienionoFormularz(const FormularzEwidencji& formularz) {
    if (!baza_)
        return;
    f_ = formularz;
    // Trimmed before the comparison, so blanks around the number do not pass for another vehicle.
    f_.NrRejestracyjny = std::string(BezOdstepow(f_.NrRejestracyjny));
    if (f_.NrRejestracyjny != pojazd_.NrRejestracyjny) {
        const auto it = std::find_if(pojazdy_.begin(), pojazdy_.end(), [this](const Pojazd& p) {
            return p.NrRejestracyjny == f_.NrRejestracyjny;
        });
        if (it != pojazdy_.end()) {
            // A stored vehicle: its own data, not what was typed for the one before.
            pojazd_ = *it;
            f_ = FormularzPojazdu(pojazd_);
            if (okno_)
                okno_->UstawFormularz(f_);
        } else {
            // With no stored Id, ZapiszZmianyPojazdu below only takes over the typed data and
            // writes nothing; storing is left to DodajPojazdClick.
            pojazd_ = Pojazd{};
            pojazd_.NrRejestracyjny = f_.NrRejestracyjny;
        }
    }
    ZapiszZmianyPojazdu();
    Przelicz();
}

Pojazd EwidencjaPrzebiegu::PojazdZFormularza() const {
    Pojazd p = pojazd_;
    p.MarkaModel = std::string(BezOdstepow(f_.MarkaModel));
    p.Kierowca = std::string(BezOdstepow(f_.Kierowca));
    // Text that cannot be read as an odometer value keeps the vehicle's earlier reading instead of
    // overwriting it.
    if (const auto stan = CzytajStanLicznika(f_.StanLicznika))
        p.StanLicznika = *stan;
    return p;
}

// A stored vehicle keeps what is typed for it; a vehicle not yet stored only shows it.
void EwidencjaPrzebiegu::ZapiszZmianyPojazdu() {
    Pojazd p = PojazdZFormularza();
    const bool zmieniony = p.MarkaModel != pojazd_.MarkaModel || p.Kierowca != pojazd_.Kierowca ||
                           p.StanLicznika != pojazd_.StanLicznika;
    // Has to follow the comparison above, which needs the old data to detect a change.
    pojazd_ = p;
    if (p.Id == 0 || !zmieniony)
        return;
    if (!ZBazy(k_.Okno, *baza_, [&](std::string& blad) { return baza_->ZapiszPojazd(p, blad); }))
        return;
    // The list holds copies, so the saved vehicle is replaced there too; otherwise selecting it
    // again would bring back its old data.
    for (Pojazd& q : pojazdy_)
        if (q.Id == p.Id)
            q = p;
    Zapamietaj(p.NrRejestracyjny);
}

void EwidencjaPrzebiegu::DodajPojazdClick(const FormularzEwidencji& formularz) {
    if (!baza_)
        return;
    // Taking in the form first selects a stored vehicle of that number, if there is one, and the
    // Id test below then ends the call without adding a duplicate.
    ZmienionoFormularz(formularz);
    if (f_.NrRejestracyjny.empty()) {
        Uwaga(BrakNumeruRejestracyjnego);
        return;
    }
    if (pojazd_.Id != 0)
        return; // stored already, and now selected
    Pojazd p = PojazdZFormularza();
    if (!ZBazy(k_.Okno, *baza_, [&](std::string& blad) { return baza_->ZapiszPojazd(p, blad); }))
        return;
    pojazd_ = p;
    pojazdy_.push_back(p);
    // Sorted before the window gets the numbers, so the new vehicle appears in its place and not
    // at the end.
    std::sort(pojazdy_.begin(), pojazdy_.end(), [](const Pojazd& a, const Pojazd& b) {
        return a.NrRejestracyjny < b.NrRejestracyjny;
    });
    if (okno_)
        okno_->UstawPojazdy(Numery());
    Zapamietaj(p.NrRejestracyjny);
    Przelicz();
}

// The vehicle the next log starts with.
void EwidencjaPrzebiegu::Zapamietaj(const std::string& nr) {
    IPlikUstawien& ini = k_.PlikUstawien;
    // Loaded before the comparison, so an unchanged number costs no write to the settings file.
    ini.Wczytaj();
    if (ini.CzytajTekst(klucze::SekcjaPrzejazdy, klucze::OstatniPojazd, "") == nr)
        return;
    ini.PiszTekst(klucze::SekcjaPrzejazdy, klucze::OstatniPojazd, nr);
    std::string blad;
    if (!ini.Zapisz(blad))
        k_.Okno.Komunikat(teksty::TytulAplikacji, blad, Ikona::Blad, Przyciski::OK);
}

// Without a stored vehicle, or with the period reversed, no notes are read, yet the log is still
// built and shown. A failed read likewise leaves the notes empty.
void EwidencjaPrzebiegu::Przelicz() {
    adnotacje_.clear();
    if (pojazd_.Id != 0 && f_.Od <= f_.Do) {
        // The upper bound runs to the last second, so trips of the final day are included: May
        // 2024 gives "2024-05-01" to "2024-05-31 23:59:59".
        const std::string od = DzienKlucza(f_.Od), doKlucza = DzienKlucza(f_.Do) + " 23:59:59";
        if (!ZBazy(k_.Okno, *baza_, [&](std::string& blad) {
                return baza_->Adnotacje(pojazd_.Id, od, doKlucza, adnotacje_, blad);
            }))
            adnotacje_.clear();
    }
    e_ = ZbudujEwidencje(przejazdy_ ? *przejazdy_ : std::vector<Przejazd>{},
                         miejsca_ ? *miejsca_ : std::vector<Miejsce>{}, adnotacje_,
                         pojazd_.Kierowca, f_.Od, f_.Do);
    if (okno_)
        okno_->UstawPozycje(e_.Pozycje, TekstRazem());
}

std::string EwidencjaPrzebiegu::TekstRazem() const {
    // Tested before the empty log, so a reversed period is named as the reason instead of a lack
    // of trips.
    if (f_.Od > f_.Do)
        return BlednyOkres;
    if (e_.Pozycje.empty())
        return BrakPrzejazdowWOkresie;
    std::string t = "Razem: " + KmTekst(e_.DziesiateSluzbowe) + " km";
    if (e_.DziesiatePrywatne > 0)
        t += "; prywatne (poza ewidencją): " + KmTekst(e_.DziesiatePrywatne) + " km";
    t += "; stan licznika na koniec okresu: ";
    const auto stan = CzytajStanLicznika(f_.StanLicznika);
    // A reading that cannot be parsed shows "---", as there is no base for the final state.
    t += stan ? std::to_string(StanLicznikaNaKoniec(e_, *stan)) + " km" : "---";
    return t;
}

void EwidencjaPrzebiegu::ZmienionoWpis(std::size_t pozycja, const std::string& cel,
                                       const std::string& kierowca, bool prywatny) {
    // The position is an index into e_.Pozycje as last handed to the window; one past its end is
    // ignored.
    if (!baza_ || pozycja >= e_.Pozycje.size())
        return;
    if (pojazd_.Id == 0) {
        Uwaga(f_.NrRejestracyjny.empty() ? BrakNumeruRejestracyjnego : PojazduNieMaWBazie);
        Przelicz(); // the window shows the entry as it was
        return;
    }
    Adnotacja a;
    a.Cel = std::string(BezOdstepow(cel));
    a.Kierowca = std::string(BezOdstepow(kierowca));
    if (a.Kierowca == pojazd_.Kierowca)
        a.Kierowca.clear(); // the vehicle's driver, also once the vehicle's driver changes
    a.Prywatny = prywatny;
    // A reference into e_, valid only until Przelicz rebuilds the log, so the save has to come
    // first.
    const std::string& klucz = e_.Pozycje[pozycja].Klucz;
    // The result is not tested here: ZBazy has told the user, and Przelicz reads the notes again,
    // so the window shows what the database holds.
    ZBazy(k_.Okno, *baza_,
          [&](std::string& blad) { return baza_->ZapiszAdnotacje(pojazd_.Id, klucz, a, blad); });
    Przelicz();
}

// The checks stop at the first that fails. An empty result means the user has already been told or
// has declined, so the callers just return.
std::optional<TabelaEwidencji> EwidencjaPrzebiegu::DoEksportu() {
    if (f_.NrRejestracyjny.empty()) {
        Uwaga(BrakNumeruRejestracyjnego);
        return std::nullopt;
    }
    const auto stan = CzytajStanLicznika(f_.StanLicznika);
    if (!stan) {
        Uwaga(BlednyStanLicznika);
        return std::nullopt;
    }
    if (f_.Od > f_.Do) {
        Uwaga(BlednyOkres);
        return std::nullopt;
    }
    // Private trips do not count, so a period holding nothing else is refused like an empty one.
    const bool saWpisy = std::any_of(e_.Pozycje.begin(), e_.Pozycje.end(),
                                     [](const PozycjaEwidencji& w) { return !w.Prywatny; });
    if (!saWpisy) {
        Uwaga(BrakPrzejazdowWOkresie, Ikona::Informacja);
        return std::nullopt;
    }
    // A copy takes the number and reading from the form, leaving pojazd_ untouched by the export.
    Pojazd p = pojazd_;
    p.NrRejestracyjny = f_.NrRejestracyjny;
    p.StanLicznika = *stan;
    TabelaEwidencji t = TabelaDoWydruku(e_, p, f_.Od, f_.Do);
    if (const auto bez = WpisyBezCelu(t); !bez.empty() && !ZapisacBezCelu(bez))
        return std::nullopt;
    return t;
}

// A log whose entries lack a purpose is written only once the user has seen which they are.
bool EwidencjaPrzebiegu::ZapisacBezCelu(const std::vector<std::string>& wpisy) {
    std::string lista;
    // With 23 entries the first 20 are listed and " i 3 innych" is added for the rest.
    for (std::size_t i = 0; i < wpisy.size() && i < NajwiecejWpisowBezCelu; ++i)
        lista += (i > 0 ? ", " : "") + wpisy[i];
    if (wpisy.size() > NajwiecejWpisowBezCelu)
        lista += " i " + std::to_string(wpisy.size() - NajwiecejWpisowBezCelu) + " innych";
    // No is the default answer, so writing such a log takes a deliberate Yes.
    return k_.Okno.Komunikat(
               teksty::TytulUwaga, std::string(WpisyBezCeluNaglowek) + lista + WpisyBezCeluPytanie,
               Ikona::Ostrzezenie, Przyciski::TakNie, Odpowiedz::Nie) == Odpowiedz::Tak;
}

std::string EwidencjaPrzebiegu::NazwaEksportu(const char* rozszerzenie) const {
    std::string nr = f_.NrRejestracyjny;
    // The number becomes part of a file name, so path separators and characters Windows forbids
    // there are replaced: "AB/123" becomes "AB_123".
    for (char& c : nr)
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    return "Ewidencja " + nr + " " + DzienKlucza(f_.Od) + " - " + DzienKlucza(f_.Do) + "." +
           rozszerzenie;
}

void EwidencjaPrzebiegu::EksportPdfClick() {
    // The table is made before the file dialog opens, so a log that fails the checks never asks
    // for a name.
    const auto tabela = DoEksportu();
    if (!tabela || !druk_)
        return;
    const auto plik =
        k_.Okno.WybierzPlikDoZapisu({TytulPdf, FiltrPdf, "pdf", NazwaEksportu("pdf"), true});
    if (!plik)
        return;
    k_.Okno.KursorZajety(true);
    std::string blad;
    const bool zapisany = druk_->ZapiszPdf(*tabela, *plik, blad);
    // Put back before the result is examined, so the error message does not appear under the busy
    // cursor.
    k_.Okno.KursorZajety(false);
    if (!zapisany) {
        k_.Okno.Komunikat(teksty::TytulAplikacji, NieZapisano + *plik + ".\n\n" + blad, Ikona::Blad,
                          Przyciski::OK);
        return;
    }
    Zapisano(*plik);
}

void EwidencjaPrzebiegu::EksportCsvClick() {
    const auto tabela = DoEksportu();
    if (!tabela)
        return;
    const auto plik =
        k_.Okno.WybierzPlikDoZapisu({TytulCsv, FiltrCsv, "csv", NazwaEksportu("csv"), true});
    if (!plik)
        return;
    // Written whole or not at all: a full disk leaves an older log of that name as it was, and
    // a FIFO or a device is refused instead of waited on.
    if (ZapiszAtomowo(*plik, TekstCsv(*tabela)) != IO_OK) {
        k_.Okno.Komunikat(teksty::TytulAplikacji,
                          std::string(teksty::BladDostepu) + "\n\n" + NieZapisano + *plik + ".",
                          Ikona::Blad, Przyciski::OK);
        return;
    }
    Zapisano(*plik);
}

void EwidencjaPrzebiegu::Zapisano(const std::string& plik) {
    k_.Okno.UstawPanel(PanelKomunikatu, ZapisanoEwidencje + NazwaPliku(plik));
    k_.Timery.PasStanuTimer.Start();
}

void EwidencjaPrzebiegu::Uwaga(const char* tekst, Ikona ikona) {
    k_.Okno.Komunikat(teksty::TytulUwaga, tekst, ikona, Przyciski::OK);
}

void BladBazyPrzejazdow(IOkno& okno, const std::string& blad) {
    okno.Komunikat(teksty::TytulAplikacji, BladBazyDanych + blad, Ikona::Blad, Przyciski::OK);
}

// The loop ends when the call succeeds, fails for a reason other than a busy database, or the user
// gives up. wywolanie may therefore run several times and must bear being repeated from the start.
bool ZBazy(IOkno& okno, const IBazaPrzejazdow& baza,
           const std::function<bool(std::string& blad)>& wywolanie, const std::string& naglowek,
           const std::string& dopisek) {
    for (;;) {
        // Declared inside the loop, so each attempt starts with an empty reason and no older one
        // reaches a later message.
        std::string blad;
        okno.KursorZajety(true);
        const bool udane = wywolanie(blad);
        okno.KursorZajety(false);
        if (udane)
            return true;
        // Asked right after the failed call, as the answer decides whether a retry is offered or
        // the failure is final.
        if (!baza.Zajeta()) {
            okno.Komunikat(teksty::TytulAplikacji, naglowek + blad + dopisek, Ikona::Blad,
                           Przyciski::OK);
            return false;
        }
        if (okno.Komunikat(teksty::TytulAplikacji, naglowek + blad + CoZrobicGdyBazaZajeta,
                           Ikona::Ostrzezenie, Przyciski::TakNie, Odpowiedz::Tak) == Odpowiedz::Tak)
            continue;
        // What giving up leads to, where it is more than the call not done; also the only
        // words a terminal, which answers questions itself, shows.
        if (!dopisek.empty())
            okno.Komunikat(teksty::TytulAplikacji, naglowek + blad + dopisek, Ikona::Blad,
                           Przyciski::OK);
        return false;
    }
}

} // namespace trasograf
