/*
 * Keeps the state behind the archive window and answers its events. Opening the window fills the
 * vehicle list first. The month reader then works on the selected vehicle and leaves its rows in
 * `miesiac_`, which the row selection later indexes to set the span `od_`..`do_`. Opening the span
 * writes its records to a working file and hands that to `pliki_`, and the mileage log goes the
 * same way before it turns to `przejazdy_`. An empty vehicle list stands for an unavailable
 * archive, so the handlers that need a vehicle do nothing then.
 */
#include "app/ArchiwumTras.h"

#include "app/EwidencjaPrzebiegu.h"
#include "app/PlikiTras.h"
#include "app/PrzejazdyTrasy.h"
#include "app/obliczenia/LiczbyOkien.h"
#include "app/stan/Teksty.h"
#include "route/ChwilaRekordu.h"
#include "route/DataCzas.h"
#include "route/PlikRekordow.h"
#include "route/PlikSystemowy.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace trasograf {

namespace {
constexpr const char* NieOtwarto = "Nie można otworzyć bazy danych.\n\n";

// Packs a date into the archive's yyyymmdd number: 5 November 2026 gives (2026 * 100 + 11) * 100 +
// 5 = 20261105. The time of day is dropped, so two moments of one day compare equal.
std::int64_t Dzien(TDataCzas d) {
    const RozbitaData r = DekodujDate(d);
    return (static_cast<std::int64_t>(r.Rok) * 100 + r.Miesiac) * 100 + r.Dzien;
}

// The way back from yyyymmdd: 20261105 / 10000 = 2026, 20261105 / 100 % 100 = 11 and 20261105 %
// 100 = 5. A number that is no real date gives 0.
TDataCzas DataDnia(std::int64_t dzien) {
    return KodujDate(static_cast<int>(dzien / 10000), static_cast<int>(dzien / 100 % 100),
                     static_cast<int>(dzien % 100))
        .value_or(0);
}

std::string Pozycje(std::int64_t n) {
    return LiczbaOkna(static_cast<double>(n), 0) + " poz.";
}
} // namespace

std::string DzienTekst(TDataCzas dzien) {
    const RozbitaData d = DekodujDate(dzien);
    char bufor[16];
    std::snprintf(bufor, sizeof bufor, "%04d-%02d-%02d", d.Rok, d.Miesiac, d.Dzien);
    return bufor;
}

std::string OpisArchiwum(const std::string& nr, TDataCzas od, TDataCzas doDnia) {
    std::string opis = nr + ", " + DzienTekst(od);
    // Compared as days, not as raw values, so that two different hours of one day still name a
    // single date.
    if (Dzien(doDnia) != Dzien(od))
        opis += " – " + DzienTekst(doDnia);
    return opis;
}

std::string NazwaZapisuArchiwum(const std::string& nr, TDataCzas od, TDataCzas doDnia) {
    std::string nazwa = nr + " " + DzienTekst(od);
    if (Dzien(doDnia) != Dzien(od))
        nazwa += " - " + DzienTekst(doDnia);
    // The registration number is free text and may hold such a character: "WA/12" becomes "WA_12".
    for (char& c : nazwa)
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    return nazwa + ".trs";
}

// Each day yields a list row and a shorter hint built from the same texts. The totals add the raw
// kilometres and record counts, not the formatted ones.
MiesiacArchiwum OpiszMiesiac(int rok, int miesiac, const std::vector<DzienTrasy>& dni) {
    MiesiacArchiwum m{rok, miesiac, {}, {}};
    double km = 0;
    std::int64_t rekordow = 0;
    for (const DzienTrasy& d : dni) {
        const std::string droga = LiczbaOkna(d.Km, 1) + " km";
        const TDataCzas data = DataDnia(d.Dzien);
        m.Dni.push_back({data, DzienTekst(data) + "  " + droga + "  " + Pozycje(d.Rekordow),
                         droga + ", " + Pozycje(d.Rekordow)});
        km += d.Km;
        rekordow += d.Rekordow;
    }
    m.Uwagi = dni.empty() ? PustyMiesiacArchiwum
                          : "Dni z zapisami: " + std::to_string(dni.size()) + "; razem " +
                                LiczbaOkna(km, 1) + " km, " + Pozycje(rekordow);
    return m;
}

// Null when the list is empty or the index lies past its end. The pointer leads into `pojazdy_`,
// so it must not be kept across a new reading of the vehicles.
const Pojazd* ArchiwumTras::Wybrany() const {
    return wybrany_ < pojazdy_.size() ? &pojazdy_[wybrany_] : nullptr;
}

// Why the archive cannot be read, or nothing once the database is open and its vehicles read.
std::string ArchiwumTras::Niedostepnosc() {
    // Emptied first, so that after any early return below `Wybrany()` gives null and no old
    // vehicle stays selectable.
    pojazdy_.clear();
    // The pointers are tested before `*baza_` is used; the order of the conditions matters.
    if (!baza_ || !archiwum_ ||
        !ZBazy(
            k_.Okno, *baza_, [this](std::string& blad) { return baza_->Otworz(blad); }, NieOtwarto,
            std::string("\n\n") + ArchiwumNiedostepne))
        return ArchiwumNiedostepne;
    if (!ZBazy(
            k_.Okno, *baza_, [this](std::string& blad) { return baza_->Pojazdy(pojazdy_, blad); },
            BladArchiwum)) {
        // A reading that broke off may have left some vehicles behind; they must not pass for the
        // whole list.
        pojazdy_.clear();
        return ArchiwumNiedostepne;
    }
    return pojazdy_.empty() ? BrakPojazdowArchiwum : "";
}

void ArchiwumTras::ArchiwumMnClick() {
    if (!okno_)
        return;
    // An open window is only shown again: nothing is read and the month and span stay as they
    // were.
    if (otwarte_) {
        okno_->Pokaz({}, wybrany_);
        return;
    }
    // Set before the archive is tried, so a window that only tells why the archive is unavailable
    // also counts as open.
    otwarte_ = true;
    const TDataCzas dzis = k_.Zegar.Teraz();
    const RozbitaData d = DekodujDate(dzis);
    // The span starts as the whole current month, for February 2026 from the 1st to the 28th. Both
    // days come from the clock's own month, so the dates exist and the optionals can be
    // dereferenced.
    od_ = *KodujDate(d.Rok, d.Miesiac, 1);
    do_ = *KodujDate(d.Rok, d.Miesiac, DniMiesiaca(d.Rok, d.Miesiac));
    // Drops the rows of an earlier showing, which a row index could otherwise still reach when the
    // archive turns out unavailable.
    miesiac_ = MiesiacArchiwum{};
    if (const std::string powod = Niedostepnosc(); !powod.empty()) {
        okno_->Pokaz({}, 0);
        okno_->UstawOkres(od_, do_);
        okno_->Niedostepne(powod);
        return;
    }
    // The vehicle the mileage log used last, as the log starts with it.
    k_.PlikUstawien.Wczytaj();
    const std::string ostatni =
        k_.PlikUstawien.CzytajTekst(klucze::SekcjaPrzejazdy, klucze::OstatniPojazd, "");
    const auto it = std::find_if(pojazdy_.begin(), pojazdy_.end(), [&ostatni](const Pojazd& p) {
        return p.NrRejestracyjny == ostatni;
    });
    // The list is not empty here, so index 0 is a valid choice when the remembered number is blank
    // or its vehicle is gone.
    wybrany_ = it != pojazdy_.end() ? static_cast<std::size_t>(it - pojazdy_.begin()) : 0;
    std::vector<std::string> numery;
    for (const Pojazd& p : pojazdy_)
        numery.push_back(p.NrRejestracyjny);
    okno_->Pokaz(numery, wybrany_);
    okno_->UstawOkres(od_, do_);
    CzytajMiesiac(d.Rok, d.Miesiac);
}

void ArchiwumTras::ArchiwumZmienione() {
    if (otwarte_ && okno_ && Wybrany())
        CzytajMiesiac(miesiac_.Rok, miesiac_.Miesiac);
}

void ArchiwumTras::FormClose() {
    if (!otwarte_)
        return;
    if (okno_)
        okno_->Zamknij();
    // Clears the flag directly instead of relying on the window to report its own closing.
    OknoZamkniete();
}

void ArchiwumTras::CzytajMiesiac(int rok, int miesiac) {
    const Pojazd* p = Wybrany();
    if (!p)
        return;
    std::vector<DzienTrasy> dni;
    // Both bounds are inclusive yyyymmdd numbers: November 2026 gives 20261101, and 20261101 - 1 +
    // 30 = 20261130.
    const std::int64_t od = (static_cast<std::int64_t>(rok) * 100 + miesiac) * 100 + 1;
    const std::int64_t doDnia = od - 1 + DniMiesiaca(rok, miesiac);
    if (!ZBazy(
            k_.Okno, *baza_,
            [&](std::string& blad) { return archiwum_->DniArchiwum(p->Id, od, doDnia, dni, blad); },
            BladArchiwum))
        dni.clear();
    // After a failed read the list is empty, but the month still becomes the current one and is
    // shown without days.
    miesiac_ = OpiszMiesiac(rok, miesiac, dni);
    okno_->PokazMiesiac(miesiac_);
}

void ArchiwumTras::WybranoPojazd(std::size_t pojazd) {
    if (!otwarte_ || pojazd >= pojazdy_.size() || pojazd == wybrany_)
        return;
    wybrany_ = pojazd;
    // Only the days are read again; the chosen span is kept for the new vehicle.
    CzytajMiesiac(miesiac_.Rok, miesiac_.Miesiac);
}

void ArchiwumTras::ZmienionoMiesiac(int rok, int miesiac) {
    if (!otwarte_ || !Wybrany() || (rok == miesiac_.Rok && miesiac == miesiac_.Miesiac))
        return;
    CzytajMiesiac(rok, miesiac);
}

// The rows may come in any order: the first valid one sets both ends and the others widen them, so
// rows 9 and 2 give the span from row 2 to row 9. Indexes past the list are skipped, and with no
// valid row the span does not change.
void ArchiwumTras::ZaznaczonoDni(const std::vector<std::size_t>& wiersze) {
    bool jest = false;
    for (std::size_t w : wiersze) {
        if (w >= miesiac_.Dni.size())
            continue;
        const TDataCzas d = miesiac_.Dni[w].Data;
        od_ = jest ? std::min(od_, d) : d;
        do_ = jest ? std::max(do_, d) : d;
        jest = true;
    }
    if (jest && okno_)
        okno_->UstawOkres(od_, do_);
}

// Takes the dates unchecked, even reversed; `OtworzOkres` refuses a reversed span when it is to be
// opened.
void ArchiwumTras::ZmienionoOkres(TDataCzas od, TDataCzas doDnia) {
    od_ = od;
    do_ = doDnia;
}

// The span written into a working file of this copy and shown as an opened route file is.
bool ArchiwumTras::OtworzOkres() {
    const Pojazd* p = Wybrany();
    if (!otwarte_ || !p)
        return false;
    if (Dzien(od_) > Dzien(do_)) {
        k_.Okno.Komunikat(teksty::TytulUwaga, BlednyOkresArchiwum, Ikona::Ostrzezenie,
                          Przyciski::OK);
        return false;
    }
    // The recorder's work holds the view and the open command until it ends.
    if (!k_.Okno.Dostepna(Kontrolka::WczytajTraseMn)) {
        k_.Okno.Komunikat(teksty::TytulUwaga, ArchiwumWCzasiePracy, Ikona::Ostrzezenie,
                          Przyciski::OK);
        return false;
    }
    // Only `Nie` lets the opening go on; every other answer keeps the present view.
    if (pliki_.ZapytajONiezapisanejTrasie() != Odpowiedz::Nie)
        return false;
    // A copy, so that the rest does not depend on the vehicle list staying unchanged.
    const Pojazd pojazd = *p;
    const RozbitaData a = DekodujDate(od_), b = DekodujDate(do_);
    const std::int64_t od = Chwila(a.Rok, a.Miesiac, a.Dzien).value_or(0);
    // The last day counts to its final second, otherwise its records would be left out.
    const std::int64_t doChwili = Chwila(b.Rok, b.Miesiac, b.Dzien, 23, 59, 59).value_or(0);
    // Read beside the view, which stays as it was when the read fails.
    const std::string plik = k_.Trasa.KatalogRoboczy + teksty::PlikArchiwum;
    const std::string czytany = k_.Trasa.KatalogRoboczy + teksty::PlikArchiwumCzytany;
    std::int64_t rekordow = 0;
    if (!ZBazy(
            k_.Okno, *baza_,
            [&](std::string& blad) {
                return archiwum_->TrasaZArchiwum(pojazd.Id, od, doChwili, czytany, rekordow, blad);
            },
            BladArchiwum))
        return false;
    // A read can succeed and find nothing; the working file is then removed and the view stays.
    if (rekordow == 0) {
        (void)PlikRekordow::Usun(czytany);
        k_.Okno.Komunikat(teksty::TytulUwaga,
                          "Archiwum nie ma zapisów pojazdu " +
                              OpisArchiwum(pojazd.NrRejestracyjny, od_, do_) + ".",
                          Ikona::Informacja, Przyciski::OK);
        return false;
    }
    std::error_code e;
    // Replaces the previous archive file only now, when the new one is complete and holds records.
    std::filesystem::rename(dysk::Sciezka(czytany), dysk::Sciezka(plik), e);
    if (e) {
        (void)PlikRekordow::Usun(czytany);
        k_.BladDostepu(e.value());
        return false;
    }
    return pliki_.OtworzZArchiwum(plik, NazwaZapisuArchiwum(pojazd.NrRejestracyjny, od_, do_),
                                  OpisArchiwum(pojazd.NrRejestracyjny, od_, do_));
}

void ArchiwumTras::OtworzClick() {
    OtworzOkres();
}

void ArchiwumTras::EwidencjaClick() {
    const Pojazd* p = Wybrany();
    if (!p)
        return;
    // Number and span are taken before the opening, so the log is made for what was chosen at the
    // click.
    const std::string nr = p->NrRejestracyjny;
    const TDataCzas od = od_, doDnia = do_;
    if (!OtworzOkres())
        return;
    przejazdy_.PrzejazdyMnClick();
    // The command returns no result, so the window's state tells whether there is anything to make
    // the log in.
    if (przejazdy_.Otwarte())
        przejazdy_.EwidencjaPojazdu(nr, od, doDnia);
}

} // namespace trasograf
