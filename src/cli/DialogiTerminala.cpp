/*
 * Plays the user's part in the program's dialogs. For the search dialog, PokazModalnie picks the
 * mode, ticks boxes and types texts, then leaves each filled field through the dialog's own check
 * before pressing OK. The dialog answers through this window's interface: UstawFokus names the
 * option at fault and Zamknij records the result. The report and settings windows only supply a
 * separator or an interval.
 */
#include "cli/DialogiTerminala.h"

#include "app/DialogFiltru.h"

#include <QLocale>

namespace trasograf::cli {

using K = KontrolkaFiltru;

namespace {
// An open bound is the show-all criteria's: no record lies outside them.
constexpr const char* NajwczesniejszyDzien = "01/01/1900";
constexpr const char* NajpozniejszyDzien = "01/12/2100";
constexpr const char* Polnoc = "00:00:00";

std::size_t Indeks(K k) {
    return static_cast<std::size_t>(k);
}
} // namespace

std::string OknoFiltruTerminala::Tekst(K k) const {
    return teksty_[Indeks(k)];
}

void OknoFiltruTerminala::UstawTekst(K k, const std::string& tekst) {
    teksty_[Indeks(k)] = tekst;
}

bool OknoFiltruTerminala::Zaznaczona(K k) const {
    return zaznaczone_[Indeks(k)];
}

void OknoFiltruTerminala::UstawZaznaczenie(K k, bool zaznaczona) {
    // Radio buttons: selecting one deselects the others.
    if (zaznaczona && (k == K::WszystkoRBtn || k == K::FiltrRBtn || k == K::PowerOnFiltrBtn))
        for (K r : {K::WszystkoRBtn, K::FiltrRBtn, K::PowerOnFiltrBtn})
            zaznaczone_[Indeks(r)] = false;
    zaznaczone_[Indeks(k)] = zaznaczona;
}

void OknoFiltruTerminala::UstawFokus(K k) {
    const auto it = opcje_.find(k);
    // A field that no option filled clears the subject, so the next message names no option.
    okno_.UstawPrzedmiot(it == opcje_.end() ? std::string() : it->second);
}

void OknoFiltruTerminala::Wpisz(K pole, const std::optional<std::string>& tekst,
                                const std::string& opcja) {
    if (tekst)
        UstawTekst(pole, *tekst);
    // Recorded even when the text is absent, so a failed check on a field left at its own value
    // still names an option.
    opcje_[pole] = opcja;
}

void OknoFiltruTerminala::Zaznacz(K pole) {
    // The box is marked before its click handler runs, so a handler that reads it sees the new
    // state.
    UstawZaznaczenie(pole, true);
    switch (pole) {
    case K::WdniachCBox:
        dialog_.WdniachCBoxClick();
        break;
    case K::WgodzCBox:
        dialog_.WgodzCBoxClick();
        break;
    case K::DlaVCBox:
        dialog_.DlaVCBoxClick();
        break;
    case K::WdniachPONCBox:
        dialog_.WdniachPONCBoxClick();
        break;
    default:
        break;
    }
}

bool OknoFiltruTerminala::PokazModalnie() {
    // Forgets the result of an earlier showing, which would otherwise pass for this one's.
    zamkniety_.reset();
    // UstawFokus may replace the subject while the fields are checked, so it is kept here and put
    // back after OK.
    const std::string przedmiot = okno_.Przedmiot();
    const PolaWyszukiwania& p = pola_;
    std::vector<K> pola; // in the order a user leaves them
    const auto dni = [&](K odDnia, K doDnia, std::optional<K> odGodz, std::optional<K> doGodz) {
        using Tekst = std::optional<std::string>;
        // With only a first day given, the last day becomes 01/12/2100, so both fields always hold
        // a date.
        Wpisz(odDnia, p.OdDnia.value_or(NajwczesniejszyDzien), p.OpcjaOd);
        Wpisz(doDnia, p.DoDnia.value_or(NajpozniejszyDzien), p.OpcjaDo);
        if (odGodz) {
            // A day without its time keeps the field's own: from 00:00:00, to 23:59:59.
            Wpisz(*odGodz, p.OdDnia ? p.OdGodziny : Tekst(Polnoc), p.OpcjaOd);
            // Without a last day the time is 00:00:00, matching the show-all bound; with a day but
            // no time, the absent value leaves the field's text alone.
            Wpisz(*doGodz, p.DoDnia ? p.DoGodziny : Tekst(Polnoc), p.OpcjaDo);
            pola.insert(pola.end(), {*odGodz, odDnia, *doGodz, doDnia});
        } else {
            pola.insert(pola.end(), {odDnia, doDnia});
        }
    };
    // Momenty is tested first and uses only the days: hour and speed options are not entered in
    // this mode.
    if (p.Momenty) {
        dialog_.PowerOnFiltrBtnClick();
        if (p.OdDnia || p.DoDnia) {
            Zaznacz(K::WdniachPONCBox);
            dni(K::OdDniaPONEdt, K::DoDniaPONEdt, std::nullopt, std::nullopt);
        }
    } else if (p.Przedzial()) {
        dialog_.FiltrRBtnClick();
        if (p.OdDnia || p.DoDnia) {
            Zaznacz(K::WdniachCBox);
            dni(K::OdDniaEdt, K::DoDniaEdt, K::OdDniaGodzEdt, K::DoDniaGodzEdt);
        }
        // The lower bound alone decides whether the box is ticked; an absent upper one keeps the
        // text its field already has.
        if (p.OdGodz) {
            Zaznacz(K::WgodzCBox);
            Wpisz(K::OdGodzEdt, p.OdGodz, p.OpcjaGodzin);
            Wpisz(K::DoGodzEdt, p.DoGodz, p.OpcjaGodzin);
            pola.insert(pola.end(), {K::OdGodzEdt, K::DoGodzEdt});
        }
        if (p.OdV) {
            Zaznacz(K::DlaVCBox);
            Wpisz(K::OdVEdt, p.OdV, p.OpcjaPredkosci);
            Wpisz(K::DoVEdt, p.DoV, p.OpcjaPredkosci);
            pola.insert(pola.end(), {K::OdVEdt, K::DoVEdt});
        }
    } else {
        dialog_.WszystkoRBtnClick();
    }
    // A field left with a wrong text keeps the dialog open: the user gives up.
    for (K pole : pola)
        if (!dialog_.Wyjscie(pole))
            return false;
    // Reached only when every filled field passed its check; the outcome is whatever Zamknij
    // recorded, and no call to it counts as not confirmed.
    dialog_.OKBtnClick();
    if (zamkniety_.value_or(false))
        okno_.UstawPrzedmiot(przedmiot);
    return zamkniety_.value_or(false);
}

std::string OknoRaportuTerminala::SeparatorTysiecy() const {
    return QLocale::system().groupSeparator().toStdString();
}

bool OknoUstawienTerminala::Pokaz(Ustawienia& ustawienia) {
    // Position 0 is a valid choice, so only negative values leave the interval unchanged.
    if (okres_ >= 0)
        ustawienia.CzasInterwal = okres_;
    return true;
}

} // namespace trasograf::cli
