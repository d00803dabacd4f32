/*
 * Shows the view file in the route table one page at a time, opening the file for each page and
 * closing it again. Clearing the table raises nowyWidok_, and the first WypelnijWiersze after that
 * lowers it and tells the observers that a view is shown. Scrolling calls Wypelnij directly, so
 * paging through a route is not announced as a change of view. Row 0 holds the headings, so row r
 * shows record r - 1.
 */
#include "app/WidokTrasy.h"

#include "route/Konwersje.h"

namespace trasograf {

std::array<std::string, KolumnyTabeli> KomorkiWiersza(std::int64_t wiersz, const TPozycja& p) {
    std::string lp = std::to_string(wiersz);
    // A record with Wlaczenie set carries the mark beside its number: row 7 reads "7 | Wł.".
    if (p.Wlaczenie)
        lp += " | Wł.";
    return {lp,
            DataZeStuleciem(p.Data.Widok()),
            p.Godzina.Tekst(),
            StopnieMinutySekundy(p.Szerokosc.Widok()),
            StopnieMinutySekundy(p.Dlugosc.Widok()),
            p.Predkosc.Tekst()};
}

std::array<int, KolumnyTabeli> SkalowaneSzerokosci(int szerokoscEkranu, int pikseleNaCal) {
    std::array<int, KolumnyTabeli> w = SzerokosciKolumn;
    // On screens narrower than 800 the design widths stay as they are, whatever the pixel density.
    if (szerokoscEkranu < 800)
        return w;
    // 96 pixels per inch is scale 1: at 120 the factor is 1.25, and the first column's 62 becomes
    // 77.5 before rounding.
    const float skala = static_cast<float>(pikseleNaCal) / 96.0f;
    for (int& s : w)
        s = static_cast<int>(
            ZaokraglijDoParzystej(static_cast<double>(static_cast<float>(s) * skala)));
    return w;
}

void WidokTrasy::UstawNaglowek() {
    static constexpr std::array<const char*, KolumnyTabeli> naglowki = {
        "L.p.", "Data", "Godzina", "Szerokość geogr.", "Długość geogr.", "Prędkość (km/h)"};
    k_.Okno.UstawLiczbeWierszy(2);
    for (int c = 0; c < KolumnyTabeli; ++c)
        k_.Okno.UstawKomorke(0, c, naglowki[static_cast<std::size_t>(c)]);
}

void WidokTrasy::CzyscTabele() {
    k_.Okno.UstawGornyWiersz(1);
    // Runs before the row count drops to 2, while the rows to blank still exist; r starts at 1 to
    // leave the headings alone.
    for (std::int64_t r = 1; r <= WierszeStrony && r < k_.Okno.LiczbaWierszy(); ++r)
        for (int c = 0; c < KolumnyTabeli; ++c)
            k_.Okno.UstawKomorke(r, c, {});
    k_.Okno.UstawLiczbeWierszy(2);
    // Set before the observers are called, so that one which fills the table at once is already
    // showing a new view.
    nowyWidok_ = true;
    Oglos(ZmianaWidoku::Wyczyszczony);
}

void WidokTrasy::Oglos(ZmianaWidoku z) {
    for (const Obserwator& o : obserwatorzy_)
        o(z);
}

void WidokTrasy::WypelnijWiersze(PlikRekordow& plik, std::int64_t pierwszy, std::int64_t ostatni) {
    Wypelnij(plik, pierwszy, ostatni);
    if (nowyWidok_) {
        // Lowered before the call, so a fill started by an observer does not announce the same
        // view twice.
        nowyWidok_ = false;
        Oglos(ZmianaWidoku::Pokazany);
    }
}

void WidokTrasy::Wypelnij(PlikRekordow& plik, std::int64_t pierwszy, std::int64_t ostatni) {
    const std::int64_t ilosc = k_.Trasa.IloscPozycji;
    // One row per record plus the headings, but at least two rows: 0 records give 2 rows, 10 give
    // 11.
    k_.Okno.UstawLiczbeWierszy(ilosc + 1 < 2 ? 2 : ilosc + 1);
    if (pierwszy <= 0)
        pierwszy = 1;
    // The range asked for may run past the end: rows 95 to 145 of a 120-record view stop at 120.
    if (ostatni > ilosc)
        ostatni = ilosc;
    TPozycja p;
    for (std::int64_t r = pierwszy; r <= ostatni; ++r) {
        if (plik.CzytajRekord(r - 1, p) != IO_OK)
            return; // a short or damaged file ends the fill silently
        const auto komorki = KomorkiWiersza(r, p);
        for (int c = 0; c < KolumnyTabeli; ++c)
            k_.Okno.UstawKomorke(r, c, komorki[static_cast<std::size_t>(c)]);
    }
}

bool WidokTrasy::PokazPierwszaStrone() {
    PlikRekordow plik;
    if (const KodIO kod = plik.Otworz(k_.Trasa.PlikWidoku()); kod != IO_OK) {
        k_.BladDostepu(kod);
        return false;
    }
    WypelnijWiersze(plik, 1, WierszeStrony);
    // A failed close returns false although the rows are already in the table.
    if (const KodIO kod = plik.Zamknij(); kod != IO_OK) {
        k_.BladDostepu(kod);
        return false;
    }
    return true;
}

void WidokTrasy::TrasaStrGridTopLeftChanged() {
    if (!k_.Trasa.Doczytywanie)
        return;
    k_.Okno.KursorZajety(true);
    PlikRekordow plik;
    if (const KodIO kod = plik.Otworz(k_.Trasa.PlikWidoku()); kod != IO_OK) {
        k_.BladDostepu(kod);
        k_.Okno.KursorZajety(false);
        return;
    }
    const std::int64_t gora = k_.Okno.GornyWiersz();
    // Both ends are inclusive, so this reads up to WierszeStrony + 1 rows, from the top one down.
    Wypelnij(plik, gora, gora + WierszeStrony);
    if (const KodIO kod = plik.Zamknij(); kod != IO_OK)
        k_.BladDostepu(kod);
    k_.Okno.KursorZajety(false);
}

} // namespace trasograf
