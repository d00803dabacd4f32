/*
 * Turns trips and the user's annotations into a mileage log, then into a printable table and CSV
 * text. ZbudujEwidencje picks the trips of the period, finds each one's annotation by its start
 * moment, and adds its tenths of a km to the business or the private total. TabelaDoWydruku drops
 * the private entries, and TekstCsv writes out the table it returns. No state is kept between
 * calls.
 */
#include "app/Ewidencja.h"

#include "app/Csv.h"

#include "route/DataCzas.h"
#include "route/Konwersje.h"

#include <cmath>
#include <cstdio>

namespace trasograf {

// Zero padding makes the order of the texts the order of the moments, which a query for a range of
// keys relies on.
std::string KluczPrzejazdu(const Przejazd& p) {
    const RozbitaData d = DekodujDate(p.Poczatek.Chwila);
    const RozbityCzas c = DekodujCzas(p.Poczatek.Chwila);
    char bufor[32];
    std::snprintf(bufor, sizeof bufor, "%04d-%02d-%02d %02d:%02d:%02d", d.Rok, d.Miesiac, d.Dzien,
                  c.Godzina, c.Minuta, c.Sekunda);
    return bufor;
}

// The sign is taken off first because / and % would carry it into both parts: -5 gives "-0.5",
// 1234 gives "123.4".
std::string KmTekst(std::int64_t dziesiate) {
    const std::string znak = dziesiate < 0 ? "-" : "";
    const std::int64_t a = dziesiate < 0 ? -dziesiate : dziesiate;
    return znak + std::to_string(a / 10) + "." + std::to_string(a % 10);
}

// Outer spaces are dropped, so " 12345 " reads as 12345. Empty text, a sign, a dot, an inner space
// or more than 9 characters gives no value.
std::optional<std::int64_t> CzytajStanLicznika(const std::string& tekst) {
    const std::size_t poczatek = tekst.find_first_not_of(' ');
    const std::size_t koniec = tekst.find_last_not_of(' ');
    if (poczatek == std::string::npos || koniec - poczatek + 1 > 9)
        return std::nullopt;
    std::int64_t v = 0;
    for (std::size_t i = poczatek; i <= koniec; ++i) {
        if (tekst[i] < '0' || tekst[i] > '9')
            return std::nullopt;
        v = v * 10 + (tekst[i] - '0');
    }
    return v;
}

Ewidencja ZbudujEwidencje(const std::vector<Przejazd>& przejazdy,
                          const std::vector<Miejsce>& miejsca,
                          const std::map<std::string, Adnotacja>& adnotacje,
                          const std::string& kierowca, TDataCzas od, TDataCzas doDnia) {
    Ewidencja e;
    int numer = 0;
    for (std::size_t i = 0; i < przejazdy.size(); ++i) {
        const Przejazd& p = przejazdy[i];
        // Only the start day counts: a trip begun at 23:50 on the last day belongs to the period
        // even if it ends after midnight.
        const double dzien = std::floor(p.Poczatek.Chwila);
        if (dzien < od || dzien > doDnia)
            continue;
        PozycjaEwidencji w;
        w.Przejazd = i;
        w.Klucz = KluczPrzejazdu(p);
        w.Data = DataTekst(p.Poczatek.Chwila);
        w.Trasa = OpisKonca(miejsca, p.Poczatek) + " – " + OpisKonca(miejsca, p.Koniec);
        w.Kierowca = kierowca;
        if (const auto a = adnotacje.find(w.Klucz); a != adnotacje.end()) {
            w.Cel = a->second.Cel;
            if (!a->second.Kierowca.empty())
                w.Kierowca = a->second.Kierowca;
            w.Prywatny = a->second.Prywatny;
        }
        // Rounded for each trip before adding, so that the totals match the printed entries.
        w.Dziesiate = ZaokraglijDoParzystej(static_cast<double>(p.Droga) * 10.0);
        w.Km = KmTekst(w.Dziesiate);
        if (w.Prywatny) {
            e.DziesiatePrywatne += w.Dziesiate;
        } else {
            // Private trips take no number, so the printed entries run 1, 2, 3 without gaps.
            w.Nr = std::to_string(++numer);
            e.DziesiateSluzbowe += w.Dziesiate;
        }
        e.Pozycje.push_back(std::move(w));
    }
    return e;
}

std::int64_t StanLicznikaNaKoniec(const Ewidencja& e, std::int64_t naPoczatku) {
    // Rounded once, on the sum: ten trips of 0.4 km add 4 km, while rounding each would add none.
    const double km = static_cast<double>(e.DziesiateSluzbowe + e.DziesiatePrywatne) / 10.0;
    return naPoczatku + ZaokraglijDoParzystej(km);
}

TabelaEwidencji TabelaDoWydruku(const Ewidencja& e, const Pojazd& p, TDataCzas od,
                                TDataCzas doDnia) {
    TabelaEwidencji t;
    t.NrRejestracyjny = p.NrRejestracyjny;
    t.MarkaModel = p.MarkaModel;
    t.Okres = DataTekst(od) + " – " + DataTekst(doDnia);
    for (const PozycjaEwidencji& w : e.Pozycje)
        if (!w.Prywatny)
            t.Wpisy.push_back({w.Nr, w.Data, w.Cel, w.Trasa, w.Km, w.Kierowca});
    t.Razem = KmTekst(e.DziesiateSluzbowe) + " km";
    t.LicznikPoczatek = std::to_string(p.StanLicznika) + " km";
    t.LicznikKoniec = std::to_string(StanLicznikaNaKoniec(e, p.StanLicznika)) + " km";
    return t;
}

std::string TekstCsv(const TabelaEwidencji& t) {
    std::string wynik = ZnacznikUtf8;
    std::array<std::string, 6> naglowek;
    for (std::size_t i = 0; i < naglowek.size(); ++i)
        naglowek[i] = NaglowkiEwidencji[i];
    DopiszWierszCsv(wynik, naglowek);
    for (const auto& w : t.Wpisy)
        DopiszWierszCsv(wynik, w);
    return wynik;
}

} // namespace trasograf
