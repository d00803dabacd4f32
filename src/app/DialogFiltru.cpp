/*
 * Runs the search dialog: fills its fields, enables the controls that fit the chosen mode and
 * turns the texts into the route's search criteria. Each field's check parses the text and, when
 * it is good, writes the value straight into `k_.Trasa.Kryteria`. When it is bad, the check
 * reports it and puts a default in the field. `poprawne_` carries the result of the last check,
 * and OK does nothing while it is false. OK repeats the checks of the ticked groups and gives the
 * unticked ones the bounds of `KryteriaWszystko`.
 */
#include "app/DialogFiltru.h"

#include "app/Kalendarz.h"
#include "app/stan/Kontekst.h"
#include "app/stan/Teksty.h"
#include "route/DataCzas.h"
#include "route/Konwersje.h"
#include "route/Liczby.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <system_error>

namespace trasograf {

using K = KontrolkaFiltru;

namespace {
constexpr const char* ZlaData = "Wpisana data jest błędna!";
constexpr const char* ZlaGodzina = "Wpisana godzina jest błędna!";
constexpr const char* ZlaPredkosc = "Wpisana wartość prędkości jest błędna!";

constexpr const char* PoczatekDnia = "00:00:00";
constexpr const char* KoniecDnia = "23:59:59";
constexpr const char* PierwszaGodzina = "08:00:00";
constexpr const char* OstatniaGodzina = "15:00:00";
constexpr const char* NajmniejszaV = "0";
constexpr const char* NajwiekszaV = "160";
constexpr int DniWstecz = 30; // the day span offered: the last 30 days

constexpr std::initializer_list<K> GrupaDni = {K::Label1,    K::Label2,        K::OdDniaEdt,
                                               K::DoDniaEdt, K::OdDniaGodzEdt, K::DoDniaGodzEdt,
                                               K::OdDniaBtn, K::DoDniaBtn};
constexpr std::initializer_list<K> GrupaGodzin = {K::Label8, K::Label9, K::OdGodzEdt, K::DoGodzEdt};
constexpr std::initializer_list<K> GrupaPredkosci = {
    K::Label5, K::Label4, K::Label3, K::OdVEdt, K::DoVEdt, K::SpinBtnOdV, K::SpinBtnDoV};
constexpr std::initializer_list<K> GrupaDniPON = {
    K::Label6, K::Label7, K::OdDniaPONEdt, K::DoDniaPONEdt, K::OdDniaPONBtn, K::DoDniaPONBtn};

// Maps a check box to the controls it governs. The lists returned refer to the arrays above, which
// outlive the call.
std::initializer_list<K> GrupaPola(K pole) {
    switch (pole) {
    case K::WdniachCBox:
        return GrupaDni;
    case K::WgodzCBox:
        return GrupaGodzin;
    case K::DlaVCBox:
        return GrupaPredkosci;
    case K::WdniachPONCBox:
        return GrupaDniPON;
    default:
        return {};
    }
}

// Splits "a<sep>b<sep>c" into whole numbers of the given digit counts; empty when it does not fit.
bool CzytajCzesci(std::string_view t, char separator, int* czesci, int ile, int minCyfr,
                  int maxCyfr, int ostatniMin, int ostatniMax) {
    // Each turn cuts one piece off the front; the last piece takes all that is left. With three
    // pieces, "5/11/2026" gives 5, 11 and 2026, while in "5/11/2026/1" the last piece is "2026/1",
    // too long for four digits.
    for (int i = 0; i < ile; ++i) {
        const std::size_t koniec = i + 1 < ile ? t.find(separator) : t.size();
        if (koniec == std::string_view::npos)
            return false;
        const std::string_view kawalek = t.substr(0, koniec);
        const int od = i + 1 < ile ? minCyfr : ostatniMin;
        const int doCyfr = i + 1 < ile ? maxCyfr : ostatniMax;
        if (static_cast<int>(kawalek.size()) < od || static_cast<int>(kawalek.size()) > doCyfr)
            return false;
        int wartosc = 0;
        for (char c : kawalek) {
            // Digits alone are accepted, so a sign, an inner space or a surplus separator fails
            // here. The digit limits the callers pass, four at most, keep the sum below within an
            // int.
            if (c < '0' || c > '9')
                return false;
            wartosc = wartosc * 10 + (c - '0');
        }
        czesci[i] = wartosc;
        t.remove_prefix(i + 1 < ile ? koniec + 1 : koniec);
    }
    return t.empty();
}
} // namespace

// The text is day/month/year, with one or two digits for day and month and exactly four for the
// year; `KodujDate` takes them the other way round.
std::optional<double> CzytajDate(std::string_view tekst) {
    int d[3] = {};
    if (!CzytajCzesci(BezOdstepow(tekst), '/', d, 3, 1, 2, 4, 4))
        return std::nullopt;
    return KodujDate(d[2], d[1], d[0]);
}

std::optional<double> CzytajCzas(std::string_view tekst) {
    const std::string_view t = BezOdstepow(tekst);
    int c[3] = {};
    // The first and last colon differ only when there are at least two: "8:30:15" is read as three
    // parts, "8:30" as two with 0 seconds. With no colon the two searches agree as well, and the
    // two-part reading then fails.
    const bool zSekundami = t.find(':') != t.rfind(':');
    if (!CzytajCzesci(t, ':', c, zSekundami ? 3 : 2, 1, 2, 1, 2))
        return std::nullopt;
    return KodujCzas(c[0], c[1], zSekundami ? c[2] : 0);
}

std::optional<int> CzytajPredkosc(std::string_view tekst) {
    const auto v = LiczbaBezWykladnika(tekst);
    // A rough range test before the rounding, so that a huge or non-finite number never reaches
    // the conversion. The exact limits follow on the whole number: 200.4 passes as 200, but 200.8
    // becomes 201 and is refused.
    if (!v || !std::isfinite(*v) || *v < -1 || *v > 201)
        return std::nullopt;
    const auto calkowita = ZaokraglijDoParzystej(*v);
    if (calkowita < 0 || calkowita > 200)
        return std::nullopt;
    return static_cast<int>(calkowita);
}

// Gives the shortest text that reads back as the same number, whatever the locale: 35.0 becomes
// "35" and 2.5 stays "2.5".
std::string LiczbaTekst(double liczba) {
    char bufor[64];
    const auto wynik = std::to_chars(bufor, bufor + sizeof bufor, liczba);
    return std::string(bufor, wynik.ptr);
}

// Needs a window to be set. `FormCreate`, `UstawDniTrasy` and `Pokaz` test for it first; the
// handlers of the controls do not.
IOknoFiltru& DialogFiltru::Okno() const {
    return *k_.Okna.Filtr;
}

// The floor removes the time of day, so the subtraction counts whole calendar days.
std::string DialogFiltru::DzienTemu(int dni) const {
    return DataTekst(std::floor(k_.Zegar.Teraz()) - dni);
}

void DialogFiltru::FormCreate() {
    if (!k_.Okna.Filtr)
        return;
    for (K pole : {K::OdDniaEdt, K::OdDniaPONEdt})
        Okno().UstawTekst(pole, DzienTemu(DniWstecz));
    for (K pole : {K::DoDniaEdt, K::DoDniaPONEdt})
        Okno().UstawTekst(pole, DzienTemu(0));
    Okno().UstawTekst(K::OdDniaGodzEdt, PoczatekDnia);
    Okno().UstawTekst(K::DoDniaGodzEdt, KoniecDnia);
    Okno().UstawTekst(K::OdGodzEdt, PierwszaGodzina);
    Okno().UstawTekst(K::DoGodzEdt, OstatniaGodzina);
    Okno().UstawTekst(K::OdVEdt, NajmniejszaV);
    Okno().UstawTekst(K::DoVEdt, NajwiekszaV);
    for (K pole : {K::WdniachCBox, K::WgodzCBox, K::DlaVCBox, K::WdniachPONCBox})
        Okno().UstawZaznaczenie(pole, false);
    // Comes last, so that the dialog starts in show-all mode with the groups disabled.
    WszystkoRBtnClick();
}

// Offers the route's own days as the span. A text that is no date leaves the fields alone.
void DialogFiltru::UstawDniTrasy(const std::string& pierwszy, const std::string& ostatni) {
    if (!k_.Okna.Filtr || !CzytajDate(pierwszy) || !CzytajDate(ostatni))
        return;
    const std::string dni = pierwszy + "-" + ostatni;
    // The same span given again is ignored, so days the user has typed since are not overwritten.
    if (dni == dniTrasy_)
        return;
    dniTrasy_ = dni;
    for (K pole : {K::OdDniaEdt, K::OdDniaPONEdt})
        Okno().UstawTekst(pole, pierwszy);
    for (K pole : {K::DoDniaEdt, K::DoDniaPONEdt})
        Okno().UstawTekst(pole, ostatni);
}

bool DialogFiltru::Pokaz() {
    if (!k_.Okna.Filtr)
        return false;
    // A check that failed in an earlier showing must not keep OK blocked in this one.
    poprawne_ = true;
    // Opening or saving a route may have selected show-all meanwhile.
    switch (k_.Trasa.Tryb) {
    case TrybWyszukiwania::Wszystko:
        WszystkoRBtnClick();
        break;
    case TrybWyszukiwania::Przedzial:
        FiltrRBtnClick();
        break;
    case TrybWyszukiwania::Momenty:
        PowerOnFiltrBtnClick();
        break;
    }
    return Okno().PokazModalnie();
}

// Disables everything but the three mode buttons, OK and Cancel. The handler of the chosen mode
// then enables its own controls, so it has to do that after this call. The loop relies on the
// controls being numbered from 0 without gaps.
void DialogFiltru::PrzelaczTryb() {
    for (int i = 0; i < LiczbaKontrolekFiltru; ++i) {
        const auto k = static_cast<K>(i);
        if (k != K::WszystkoRBtn && k != K::FiltrRBtn && k != K::PowerOnFiltrBtn && k != K::OKBtn &&
            k != K::AnulujBtn)
            Okno().UstawDostepnosc(k, false);
    }
}

// The mode goes into the route at once, not at OK, and `Pokaz` selects the button from it next
// time.
void DialogFiltru::Wybierz(K radio) {
    Okno().UstawZaznaczenie(radio, true);
    k_.Trasa.Tryb = radio == K::FiltrRBtn         ? TrybWyszukiwania::Przedzial
                    : radio == K::PowerOnFiltrBtn ? TrybWyszukiwania::Momenty
                                                  : TrybWyszukiwania::Wszystko;
    PrzelaczTryb();
}

void DialogFiltru::UstawGrupe(K pole, bool dostepna) {
    for (K k : GrupaPola(pole))
        Okno().UstawDostepnosc(k, dostepna);
}

void DialogFiltru::WszystkoRBtnClick() {
    Wybierz(K::WszystkoRBtn);
}

// The three check boxes become available, but the fields behind each only when its box is ticked.
// A tick made earlier therefore still counts after switching modes and back.
void DialogFiltru::FiltrRBtnClick() {
    Wybierz(K::FiltrRBtn);
    for (K pole : {K::WdniachCBox, K::WgodzCBox, K::DlaVCBox}) {
        Okno().UstawDostepnosc(pole, true);
        UstawGrupe(pole, Okno().Zaznaczona(pole));
    }
}

void DialogFiltru::PowerOnFiltrBtnClick() {
    Wybierz(K::PowerOnFiltrBtn);
    Okno().UstawDostepnosc(K::WdniachPONCBox, true);
    UstawGrupe(K::WdniachPONCBox, Okno().Zaznaczona(K::WdniachPONCBox));
}

void DialogFiltru::WdniachCBoxClick() {
    UstawGrupe(K::WdniachCBox, Okno().Zaznaczona(K::WdniachCBox));
}
void DialogFiltru::WgodzCBoxClick() {
    UstawGrupe(K::WgodzCBox, Okno().Zaznaczona(K::WgodzCBox));
}
void DialogFiltru::DlaVCBoxClick() {
    UstawGrupe(K::DlaVCBox, Okno().Zaznaczona(K::DlaVCBox));
}
void DialogFiltru::WdniachPONCBoxClick() {
    UstawGrupe(K::WdniachPONCBox, Okno().Zaznaczona(K::WdniachPONCBox));
}

// The common end of every field check. On failure the default is put in after the message, so the
// user still sees the wrong text while reading it. `poprawne_` stays false even though the field
// now holds a valid default, until a later check passes or the dialog is shown anew.
bool DialogFiltru::Kontrola(K pole, const char* komunikat, const std::string& zastepczy,
                            bool przeszla) {
    poprawne_ = przeszla;
    if (przeszla)
        return true;
    Okno().UstawFokus(pole);
    k_.Okno.Komunikat(teksty::TytulUwaga, komunikat, Ikona::Blad, Przyciski::OK);
    Okno().UstawTekst(pole, zastepczy);
    return false;
}

bool DialogFiltru::KontrolaDaty(K data, std::optional<K> czas, const std::string& zastepczy,
                                double& cel) {
    poprawne_ = false;
    const auto dzien = CzytajDate(Okno().Tekst(data));
    // Without a time field the bound is midnight at the start of the day.
    const auto godzina = czas ? CzytajCzas(Okno().Tekst(*czas)) : std::optional<double>(0.0);
    const bool dobra = dzien && godzina;
    if (dobra)
        cel = *dzien + *godzina;
    return Kontrola(data, ZlaData, zastepczy, dobra);
}

// With a null `cel` the hour is only checked, not stored.
bool DialogFiltru::KontrolaCzasu(K pole, const char* zastepczy, double* cel) {
    poprawne_ = false;
    const auto godzina = CzytajCzas(Okno().Tekst(pole));
    if (godzina && cel)
        *cel = *godzina;
    return Kontrola(pole, ZlaGodzina, zastepczy, godzina.has_value());
}

bool DialogFiltru::KontrolaPredkosci(K pole, const char* zastepczy, std::uint16_t& cel) {
    // Lowered before the field is read and raised again only by a check that passes.
    poprawne_ = false;
    const auto v = CzytajPredkosc(Okno().Tekst(pole));
    if (v)
        cel = static_cast<std::uint16_t>(*v);
    return Kontrola(pole, ZlaPredkosc, zastepczy, v.has_value());
}

bool DialogFiltru::OdDniaEdtExit() {
    return KontrolaDaty(K::OdDniaEdt, K::OdDniaGodzEdt, DzienTemu(DniWstecz),
                        k_.Trasa.Kryteria.OdDnia);
}
bool DialogFiltru::DoDniaEdtExit() {
    return KontrolaDaty(K::DoDniaEdt, K::DoDniaGodzEdt, DzienTemu(0), k_.Trasa.Kryteria.DoDnia);
}
bool DialogFiltru::OdDniaGodzEdtExit() {
    // No target here: this hour is part of the day bound, and `KontrolaDaty` reads it again
    // together with the date.
    return KontrolaCzasu(K::OdDniaGodzEdt, PoczatekDnia, nullptr);
}
bool DialogFiltru::DoDniaGodzEdtExit() {
    return KontrolaCzasu(K::DoDniaGodzEdt, KoniecDnia, nullptr);
}
bool DialogFiltru::OdGodzEdtExit() {
    return KontrolaCzasu(K::OdGodzEdt, PierwszaGodzina, &k_.Trasa.Kryteria.OdGodz);
}
bool DialogFiltru::DoGodzEdtExit() {
    return KontrolaCzasu(K::DoGodzEdt, OstatniaGodzina, &k_.Trasa.Kryteria.DoGodz);
}
bool DialogFiltru::OdVEdtExit() {
    return KontrolaPredkosci(K::OdVEdt, NajmniejszaV, k_.Trasa.Kryteria.OdV);
}
bool DialogFiltru::DoVEdtExit() {
    return KontrolaPredkosci(K::DoVEdt, NajwiekszaV, k_.Trasa.Kryteria.DoV);
}
// Writes the same criterion as `OdDniaEdtExit`, since the two modes share the day bounds; the
// field checked last decides the value.
bool DialogFiltru::OdDniaPONEdtExit() {
    return KontrolaDaty(K::OdDniaPONEdt, std::nullopt, DzienTemu(DniWstecz),
                        k_.Trasa.Kryteria.OdDnia);
}
bool DialogFiltru::DoDniaPONEdtExit() {
    return KontrolaDaty(K::DoDniaPONEdt, std::nullopt, DzienTemu(0), k_.Trasa.Kryteria.DoDnia);
}

// Routes the leaving of a field to its check. Controls that have none may always be left.
bool DialogFiltru::Wyjscie(K pole) {
    switch (pole) {
    case K::OdDniaEdt:
        return OdDniaEdtExit();
    case K::DoDniaEdt:
        return DoDniaEdtExit();
    case K::OdDniaGodzEdt:
        return OdDniaGodzEdtExit();
    case K::DoDniaGodzEdt:
        return DoDniaGodzEdtExit();
    case K::OdGodzEdt:
        return OdGodzEdtExit();
    case K::DoGodzEdt:
        return DoGodzEdtExit();
    case K::OdVEdt:
        return OdVEdtExit();
    case K::DoVEdt:
        return DoVEdtExit();
    case K::OdDniaPONEdt:
        return OdDniaPONEdtExit();
    case K::DoDniaPONEdt:
        return DoDniaPONEdtExit();
    default:
        return true;
    }
}

// The check runs whether or not the text was stepped, so a new value reaches the criteria and a
// bad one is reported.
void DialogFiltru::Krok(K pole, const std::optional<std::string>& nowy) {
    if (nowy)
        Okno().UstawTekst(pole, *nowy);
    Wyjscie(pole);
}

// A text that is no number is not stepped; its field's check then answers it.
void DialogFiltru::SpinBtnOdVDownClick() {
    const auto od = LiczbaBezWykladnika(Okno().Tekst(K::OdVEdt));
    if (!od)
        return Krok(K::OdVEdt, std::nullopt);
    // Steps down by 10 and stops at zero: 45 gives 35, while 10 and 7 both give 0.
    Krok(K::OdVEdt, *od > 10 ? LiczbaTekst(*od - 10) : std::string("0"));
}

void DialogFiltru::SpinBtnOdVUpClick() {
    const auto od = LiczbaBezWykladnika(Okno().Tekst(K::OdVEdt));
    const auto doV = LiczbaBezWykladnika(Okno().Tekst(K::DoVEdt));
    if (!od || !doV)
        return Krok(K::OdVEdt, std::nullopt);
    // Steps only while the lower speed is below the upper one: with 150 and 160 it goes to 160,
    // and the next click changes nothing.
    Krok(K::OdVEdt, *od < *doV ? std::optional(LiczbaTekst(*od + 10)) : std::nullopt);
}

void DialogFiltru::SpinBtnDoVDownClick() {
    const std::string tekstOd = Okno().Tekst(K::OdVEdt);
    const auto od = LiczbaBezWykladnika(tekstOd);
    const auto doV = LiczbaBezWykladnika(Okno().Tekst(K::DoVEdt));
    if (!od || !doV)
        return Krok(K::DoVEdt, std::nullopt);
    // Once the upper speed is no longer above the lower, it takes over the lower one's text
    // instead of stepping: 160 over 150 goes to 150 and stays there.
    Krok(K::DoVEdt, *doV > *od ? LiczbaTekst(*doV - 10) : tekstOd);
}

void DialogFiltru::SpinBtnDoVUpClick() {
    const auto doV = LiczbaBezWykladnika(Okno().Tekst(K::DoVEdt));
    if (!doV)
        return Krok(K::DoVEdt, std::nullopt);
    // Capped at 200, the highest speed `CzytajPredkosc` accepts: 185 gives 195, and 195 gives 200.
    Krok(K::DoVEdt, *doV > 190 ? std::string("200") : LiczbaTekst(*doV + 10));
}

void DialogFiltru::PokazKalendarz(K pole) {
    // The field is checked when it is left, so it normally holds a date; if not, today.
    const auto data = CzytajDate(Okno().Tekst(pole));
    kalendarz_.UstawDateKalendarza(data ? *data : std::floor(k_.Zegar.Teraz()));
    // A cancelled calendar leaves the field as it was. A picked date is only put in as text; OK
    // reads it when the group is ticked.
    if (kalendarz_.Pokaz())
        Okno().UstawTekst(pole, DataTekst(kalendarz_.DataKalendarza()));
}

void DialogFiltru::OKBtnClick() {
    if (!poprawne_)
        return;
    TKryteria& kr = k_.Trasa.Kryteria;
    const TKryteria wszystko = KryteriaWszystko();
    bool dobre = true;
    if (Okno().Zaznaczona(K::FiltrRBtn)) {
        kr.PowerOnFiltr = false;
        kr.DataBezGodziny = false;
        if (Okno().Zaznaczona(K::WdniachCBox)) {
            // Checked again although leaving a field checks it too: texts set by the program, as
            // from the calendar, reach the criteria only here. The && stops at the first bad
            // field, so the user gets one message at a time.
            dobre = OdDniaEdtExit() && DoDniaEdtExit();
        } else {
            // An unticked group must not keep the bounds of an earlier search, so it gets the
            // widest ones.
            kr.OdDnia = wszystko.OdDnia;
            kr.DoDnia = wszystko.DoDnia;
        }
        if (!dobre)
            return;
        if (Okno().Zaznaczona(K::WgodzCBox)) {
            dobre = OdGodzEdtExit() && DoGodzEdtExit();
        } else {
            kr.OdGodz = wszystko.OdGodz;
            kr.DoGodz = wszystko.DoGodz;
        }
        if (!dobre)
            return;
        if (Okno().Zaznaczona(K::DlaVCBox)) {
            dobre = OdVEdtExit() && DoVEdtExit();
        } else {
            kr.OdV = wszystko.OdV;
            kr.DoV = wszystko.DoV;
        }
    } else if (Okno().Zaznaczona(K::PowerOnFiltrBtn)) {
        const bool wDniach = Okno().Zaznaczona(K::WdniachPONCBox);
        if (wDniach) {
            dobre = OdDniaPONEdtExit() && DoDniaPONEdtExit();
        } else {
            kr.OdDnia = wszystko.OdDnia;
            kr.DoDnia = wszystko.DoDnia;
        }
        kr.PowerOnFiltr = true;
        // The day fields of this mode have no hour, so their bounds are bare dates, and the flag
        // is set only when they are in use.
        kr.DataBezGodziny = wDniach;
    } else {
        kr = wszystko;
    }
    // After a failed check the dialog stays open on the corrected field.
    if (dobre)
        Okno().Zamknij(true);
}

void DialogFiltru::AnulujBtnClick() {
    poprawne_ = true;
    Okno().Zamknij(false);
}

} // namespace trasograf
