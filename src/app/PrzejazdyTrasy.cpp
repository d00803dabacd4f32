/*
 * Splits the viewed route into trips and serves the window that lists them. Podziel fills wynik_,
 * and OpiszPrzejazdy joins it with the places and fuel figures into rows of texts and numeric
 * keys, from which the window, the clipboard and the CSV are fed. Window events come back as trip
 * indexes into wynik_. PrzejazdyMnClick starts it all by dividing, opening the store and loading
 * the places; until it has set otwarte_, view changes and closing are ignored. The mileage log is
 * given the same trips, places and store, and is told when they change.
 */
#include "app/PrzejazdyTrasy.h"

#include "analysis/Droga.h"
#include "analysis/Filtr.h"
#include "analysis/Statystyka.h"
#include "app/PlikiTras.h"
#include "app/PostepOkna.h"
#include "app/UstawieniaProgramu.h"
#include "app/obliczenia/Csv.h"
#include "app/obliczenia/LiczbyOkien.h"
#include "app/stan/Teksty.h"
#include "route/DataCzas.h"
#include "route/Konwersje.h"

#include <cmath>
#include <limits>

namespace trasograf {

namespace {
constexpr const char* PodzialTrasy = "Podział trasy na przejazdy ...";
constexpr const char* BrakBazy = "Nie można otworzyć bazy danych przejazdów.\n\n";
constexpr const char* BezBazy =
    "\n\nPrzejazdy są pokazane bez zapamiętanych miejsc i adnotacji; zmiany nie zostaną "
    "zachowane po zamknięciu okna.";
constexpr const char* BrakPrzejazdow = "Brak przejazdów w widoku trasy.";
constexpr const char* Pominiete = "Pominięte rekordy, których nie można odczytać: ";
// Key of a cell that has no number. NaN compares unequal even to itself, so test for it with
// std::isnan, as TekstKomorki does.
constexpr double BezKlucza = std::numeric_limits<double>::quiet_NaN();

std::string Moment(TDataCzas t) {
    return DataTekst(t) + " " + CzasTekst(t);
}

// The average speed over the driving time, of the distance driven in that time.
void Srednia(WierszPrzejazdu& w, double droga, double jazda) {
    const double srednia = SredniaPredkosc(droga, jazda);
    // A distance under 0.1 is too short for a meaningful average: 0.05 gives "---" and the key -1,
    // which lies below every average that is shown.
    const bool jestSrednia = droga >= 0.1 && srednia > 0;
    w.Teksty[8] = jestSrednia ? LiczbaCalkowita(srednia, "") : "---";
    w.Klucze[8] = jestSrednia ? srednia : -1;
}

// Distance, times, speeds, fuel and cost: the columns a trip and the totals share.
void Miary(WierszPrzejazdu& w, double droga, double jazda, double postoj, std::int64_t maks,
           std::optional<double> norma, std::optional<double> cena) {
    w.Teksty[5] = LiczbaJednoMiejsce(droga, "");
    w.Klucze[5] = droga;
    w.Teksty[6] = GodzinyMinutySekundy(jazda);
    w.Klucze[6] = jazda;
    w.Teksty[7] = GodzinyMinutySekundy(postoj);
    w.Klucze[7] = postoj;
    Srednia(w, droga, jazda);
    w.Teksty[9] = std::to_string(maks);
    w.Klucze[9] = static_cast<double>(maks);
    // Without a consumption figure the key is -1 and the text "---"; TekstKomorki looks at the
    // text first, so the -1 is never formatted as an amount.
    const double paliwo = norma ? ZuzyciePaliwa(*norma, droga) : -1;
    w.Teksty[10] = norma ? LiczbaJednoMiejsce(paliwo, "") : "---";
    w.Klucze[10] = paliwo;
    const auto koszt = KosztPaliwa(norma, cena, droga);
    w.Teksty[11] = koszt ? LiczbaJednoMiejsce(*koszt, "") : "---";
    w.Klucze[11] = koszt.value_or(-1);
}

void Linia(std::string& wynik, const std::array<std::string, KolumnyPrzejazdow>& pola) {
    for (std::size_t i = 0; i < pola.size(); ++i) {
        if (i > 0)
            wynik += '\t';
        // A tab or line break inside a field would shift the columns or split the row, so each one
        // becomes a space.
        for (char c : pola[i])
            wynik += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
    }
    wynik += '\n';
}
} // namespace

std::string GodzinyMinutySekundy(double dni) {
    // Rounding to whole seconds comes before the split, so a minute or second field can't show 60:
    // 0.999999 of a day is 86399.9 s, rounds to 86400 and prints as 24:00:00. A negative duration
    // counts as zero.
    const std::int64_t s = std::llround(std::max(dni, 0.0) * 86400.0);
    char bufor[32];
    std::snprintf(bufor, sizeof bufor, "%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    return bufor;
}

TabelaPrzejazdow OpiszPrzejazdy(const WynikPrzejazdow& w, const std::vector<Miejsce>& miejsca,
                                std::optional<double> norma, std::optional<double> cena) {
    TabelaPrzejazdow t;
    double jazda = 0, postoj = 0, drogaPrzejazdow = 0;
    std::int64_t maks = 0;
    for (const Przejazd& p : w.Przejazdy) {
        WierszPrzejazdu r;
        r.Teksty[0] = std::to_string(p.Numer);
        r.Klucze[0] = p.Numer;
        r.Teksty[1] = Moment(p.Poczatek.Chwila);
        r.Klucze[1] = p.Poczatek.Chwila;
        r.Teksty[2] = Moment(p.Koniec.Chwila);
        r.Klucze[2] = p.Koniec.Chwila;
        r.Teksty[KolumnaSkad] = OpisKonca(miejsca, p.Poczatek);
        r.Klucze[KolumnaSkad] = BezKlucza;
        r.Teksty[KolumnaDokad] = OpisKonca(miejsca, p.Koniec);
        r.Klucze[KolumnaDokad] = BezKlucza;
        Miary(r, p.Droga, p.CzasJazdy, p.CzasPostoju, p.MaksPredkosc, norma, cena);
        t.Wiersze.push_back(std::move(r));
        jazda += p.CzasJazdy;
        drogaPrzejazdow += p.Droga;
        postoj += p.CzasPostoju;
        maks = std::max(maks, p.MaksPredkosc);
    }
    WierszPrzejazdu& r = t.Razem;
    r.Teksty[0] = "Razem";
    // Columns 0 to 4 of the totals keep this empty key; Miary below fills in 5 to 11.
    r.Klucze.fill(BezKlucza);
    // front() and back() must not be called on an empty list, so without trips both date cells
    // stay blank.
    if (!w.Przejazdy.empty()) {
        r.Teksty[1] = Moment(w.Przejazdy.front().Poczatek.Chwila);
        r.Teksty[2] = Moment(w.Przejazdy.back().Koniec.Chwila);
    }
    // This also writes an average into column 8 from the whole view's distance. The Srednia call
    // that replaces it has to stay after this one.
    Miary(r, w.Droga, jazda, postoj, maks, norma, cena);
    // The view's distance also holds what the vehicle moved while it stood between trips;
    // over the driving time alone it would give a speed above any the trips reached.
    Srednia(r, drogaPrzejazdow, jazda);
    if (w.Przejazdy.empty())
        t.Uwagi = BrakPrzejazdow;
    if (w.Pominiete > 0)
        t.Uwagi += (t.Uwagi.empty() ? "" : "  ") + std::string(Pominiete) +
                   std::to_string(w.Pominiete) + ".";
    return t;
}

namespace {
// The header, the rows in the order given (file order when none is), the totals.
template <typename Linia>
void KazdyWiersz(const TabelaPrzejazdow& t, const std::vector<std::size_t>& kolejnosc,
                 Linia linia) {
    std::array<std::string, KolumnyPrzejazdow> naglowek;
    for (std::size_t i = 0; i < naglowek.size(); ++i)
        naglowek[i] = NaglowkiPrzejazdow[i];
    linia(naglowek);
    if (kolejnosc.empty()) {
        for (const WierszPrzejazdu& w : t.Wiersze)
            linia(w.Teksty);
    } else {
        // An index beyond the rows is dropped instead of read, so an order that doesn't fit the
        // table gives fewer lines.
        for (std::size_t i : kolejnosc)
            if (i < t.Wiersze.size())
                linia(t.Wiersze[i].Teksty);
    }
    linia(t.Razem.Teksty);
}
} // namespace

std::string TekstKomorki(const WierszPrzejazdu& w, int kolumna) {
    const auto i = static_cast<std::size_t>(kolumna);
    const bool liczba = kolumna == 5 || kolumna == 8 || kolumna == 10 || kolumna == 11;
    // Distance, average speed, fuel and cost are formatted anew from their keys. Other columns,
    // "---" and cells without a number keep their stored text, because their key is missing or is
    // no amount to show.
    if (!liczba || w.Teksty[i] == "---" || std::isnan(w.Klucze[i]))
        return w.Teksty[i];
    return LiczbaOkna(w.Klucze[i], kolumna == 8 ? 0 : 1);
}

std::string TekstTabeli(const TabelaPrzejazdow& t, const std::vector<std::size_t>& kolejnosc) {
    std::string wynik;
    KazdyWiersz(t, kolejnosc, [&](const auto& pola) { Linia(wynik, pola); });
    return wynik;
}

std::string CsvTabeli(const TabelaPrzejazdow& t) {
    std::string wynik;
    KazdyWiersz(t, {}, [&](const auto& pola) { DopiszWierszCsv(wynik, pola); });
    return wynik;
}

void PrzejazdyTrasy::Podlacz(IOknoPrzejazdow* okno, IOknoEwidencji* ewidencja) {
    okno_ = okno;
    ewidencja_.Podlacz(ewidencja);
}

void PrzejazdyTrasy::UstawBaze(IBazaPrzejazdow* baza, IDrukEwidencji* druk) {
    baza_ = baza;
    ewidencja_.UstawDruk(druk);
}

PrzejazdyTrasy::PrzejazdyTrasy(Kontekst& k, UstawieniaProgramu& ustawienia, WidokTrasy& widok)
    : k_(k), ustawienia_(ustawienia), ewidencja_(k) {
    // The observer captures this object by address, so the object must not move or go away while
    // the view can still report changes.
    widok.DodajObserwatora([this](ZmianaWidoku z) { WidokZmieniony(z); });
}

bool PrzejazdyTrasy::Podziel() {
    ustawienia_.CzytajUstawienia();
    const int postoj = k_.PlikUstawien.CzytajLiczbe(klucze::SekcjaPrzejazdy, klucze::Postoj,
                                                    klucze::DomyslnyPostoj);
    StanTrasy& t = k_.Trasa;
    // The flag is off during the pass and gets its former value back before the result is checked,
    // so success and failure both restore it.
    const bool doczytywanie = t.Doczytywanie;
    t.Doczytywanie = false;
    k_.Okno.KursorZajety(true);
    PostepOkna postep(k_);
    wynik_ = PodzielNaPrzejazdy(t.PlikWidoku(), postoj, PodzialTrasy, postep);
    k_.Okno.UstawPanel(PanelKomunikatu, {});
    k_.Okno.PokazPostep(false);
    k_.Okno.KursorZajety(false);
    t.Doczytywanie = doczytywanie;
    // A read that failed was told already; a part of the trips would be a wrong log.
    if (!wynik_.Otwarty || wynik_.Przerwany) {
        wynik_ = WynikPrzejazdow{};
        return false;
    }
    // Reached only after a complete division; a failed one leaves the earlier norma_ and cena_ in
    // place.
    const Paliwo paliwo = PaliwoDoObliczen(k_.Ustaw);
    norma_ = paliwo.Norma;
    cena_ = paliwo.Cena;
    return true;
}

void PrzejazdyTrasy::PrzejazdyMnClick() {
    // When the window is already open, the table is built from the trips at hand and the route
    // isn't divided again.
    if (otwarte_) {
        if (okno_)
            okno_->Pokaz(Tabela());
        return;
    }
    // Has to come before Podziel, which restores whatever value it finds: the flag is then on
    // afterwards even when the division fails.
    k_.Trasa.Doczytywanie = true;
    if (!Podziel())
        return;
    // Chooses aktywna_, the store WczytajMiejsca reads from, so these two calls can't be swapped.
    OtworzBaze();
    WczytajMiejsca();
    otwarte_ = true;
    if (okno_)
        okno_->Pokaz(Tabela());
}

// Another view, or none, while the window is open: its trips, as the map follows its track.
void PrzejazdyTrasy::WidokZmieniony(ZmianaWidoku z) {
    if (!otwarte_)
        return;
    // Podziel runs only when a view is shown. Any other change, or a division that fails, leaves
    // an empty list, so the window never keeps trips of the previous view.
    if (z != ZmianaWidoku::Pokazany || !Podziel())
        wynik_ = WynikPrzejazdow{};
    if (okno_)
        okno_->ZmienPrzejazdy(Tabela());
    ewidencja_.PrzejazdyZmienione();
}

void PrzejazdyTrasy::OknoZamkniete() {
    // A repeated call ends here. FormClose needs that, since closing the window may already have
    // reported back before it calls this method itself.
    if (!otwarte_)
        return;
    otwarte_ = false;
    // The log was opened over these trips and places, so it is closed before they are cleared
    // below.
    ewidencja_.Zamknij();
    if (ZamknietoNaMapie)
        ZamknietoNaMapie();
    wynik_ = WynikPrzejazdow{};
    miejsca_.clear();
}

void PrzejazdyTrasy::FormClose() {
    if (!otwarte_)
        return;
    if (okno_)
        okno_->Zamknij();
    OknoZamkniete();
}

void PrzejazdyTrasy::OtworzBaze() {
    // Each opening starts with an empty store in memory, so places from an earlier session without
    // a database don't return. aktywna_ points to it first and moves to the database only once
    // that has opened.
    zapasowa_ = BazaWPamieci{};
    aktywna_ = &zapasowa_;
    if (baza_ && ZBazy(
                     k_.Okno, *baza_, [this](std::string& blad) { return baza_->Otworz(blad); },
                     BrakBazy, BezBazy))
        aktywna_ = baza_;
}

// What the database holds now, with what other writers changed meanwhile; the list known
// before stays where it cannot be read.
void PrzejazdyTrasy::WczytajMiejsca() {
    std::vector<Miejsce> miejsca;
    if (ZBazy(k_.Okno, *aktywna_,
              [&](std::string& blad) { return aktywna_->Miejsca(miejsca, blad); }))
        miejsca_ = std::move(miejsca);
}

void PrzejazdyTrasy::Zaznaczono(std::size_t przejazd) {
    // Also covers an event that arrives after the trips were emptied.
    if (przejazd >= wynik_.Przejazdy.size())
        return;
    const Przejazd& p = wynik_.Przejazdy[przejazd];
    // The route table is addressed by record number, not by trip index.
    k_.Okno.ZaznaczWiersz(p.Poczatek.Rekord);
    if (PokazNaMapie)
        PokazNaMapie(p);
}

void PrzejazdyTrasy::KopiujClick(const std::vector<std::size_t>& kolejnosc) {
    if (okno_)
        okno_->DoSchowka(TekstTabeli(Tabela(), kolejnosc));
}

void PrzejazdyTrasy::DodajMiejsceClick(std::size_t przejazd, bool naKoncu) {
    if (!okno_ || przejazd >= wynik_.Przejazdy.size())
        return;
    const Przejazd& p = wynik_.Przejazdy[przejazd];
    PropozycjaMiejsca propozycja{PolozenieTekst(p.Poczatek), PolozenieTekst(p.Koniec), naKoncu};
    // Asks again until the place passes the check or the user cancels. A store that refuses the
    // write ends the loop without another question.
    for (;;) {
        const auto nowe = okno_->PytajOMiejsce(propozycja);
        if (!nowe)
            return;
        // The user may switch to the other end in the dialog, so the coordinates follow the answer
        // and not the naKoncu passed in.
        const KoniecPrzejazdu& k = nowe->NaKoncu ? p.Koniec : p.Poczatek;
        Miejsce m{0, std::string(BezOdstepow(nowe->Nazwa)), k.Szerokosc, k.Dlugosc, nowe->Promien};
        if (const std::string blad = SprawdzMiejsca({m}); !blad.empty()) {
            k_.Okno.Komunikat(teksty::TytulUwaga, blad, Ikona::Ostrzezenie, Przyciski::OK);
            propozycja.NaKoncu = nowe->NaKoncu;
            continue;
        }
        if (!ZBazy(k_.Okno, *aktywna_,
                   [&](std::string& blad) { return aktywna_->ZapiszMiejsce(m, blad); }))
            return;
        // Added only after the store has accepted the place, so the list doesn't run ahead of what
        // is stored.
        miejsca_.push_back(m);
        okno_->Odswiez(Tabela());
        ewidencja_.PrzejazdyZmienione();
        return;
    }
}

void PrzejazdyTrasy::MiejscaClick() {
    if (!okno_)
        return;
    // The fresh list is both what the user edits and what Zapisz compares the edits with; an
    // outdated one would make other writers' changes look like the user's.
    WczytajMiejsca();
    auto nowe = okno_->EdytujMiejsca(
        miejsca_, [](const std::vector<Miejsce>& m) { return SprawdzMiejsca(m); });
    // Read back from the store instead of taking over the edited list, so places written by others
    // meanwhile show up too.
    if (nowe && Zapisz(*nowe))
        WczytajMiejsca();
    // Needed even when the user cancels, because the reload before the dialog may have changed the
    // places.
    okno_->Odswiez(Tabela());
    ewidencja_.PrzejazdyZmienione();
}

// Writes only what the user changed: a place another writer added or changed while the dialog
// was open is no part of the changes, and stays as that writer left it.
bool PrzejazdyTrasy::Zapisz(std::vector<Miejsce>& edytowane) {
    // Names are trimmed before the comparison, so spaces added around a name don't count as a
    // change.
    for (Miejsce& m : edytowane)
        m.Nazwa = std::string(BezOdstepow(m.Nazwa));
    const ZmianyMiejsc zmiany = RoznicaMiejsc(miejsca_, edytowane);
    // With nothing changed this reports success without a write.
    return zmiany.Puste() || ZBazy(k_.Okno, *aktywna_, [&](std::string& blad) {
               return aktywna_->ZmienMiejsca(zmiany, blad);
           });
}

void PrzejazdyTrasy::EwidencjaClick() {
    // aktywna_ may be the store in memory; the log then works with that one as well.
    ewidencja_.Pokaz(wynik_.Przejazdy, miejsca_, *aktywna_);
}

void PrzejazdyTrasy::EwidencjaPojazdu(const std::string& nr, TDataCzas od, TDataCzas doDnia) {
    ewidencja_.Pokaz(wynik_.Przejazdy, miejsca_, *aktywna_, WyborEwidencji{nr, od, doDnia});
}

} // namespace trasograf
