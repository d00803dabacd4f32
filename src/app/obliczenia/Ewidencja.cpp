/*
 * Builds the mileage log in steps: ZbudujEwidencje picks the period's trips and joins them with
 * their annotations, TabelaDoWydruku drops the private ones and adds the odometer, and TekstCsv
 * writes that table as text. Distances travel as whole tenths of a km next to their texts, so sums
 * and other decimal separators come from the numbers and not from parsing.
 */
#include "app/obliczenia/Ewidencja.h"

#include "app/obliczenia/Csv.h"

#include "route/DataCzas.h"
#include "route/Konwersje.h"

#include <cmath>
#include <cstdio>

namespace trasograf {

// Annotations are looked up by this exact text, so another format would no longer match stored
// keys. Two trips starting in the same second share a key.
std::string KluczPrzejazdu(const Przejazd& p) {
    const RozbitaData d = DekodujDate(p.Poczatek.Chwila);
    const RozbityCzas c = DekodujCzas(p.Poczatek.Chwila);
    char bufor[32];
    std::snprintf(bufor, sizeof bufor, "%04d-%02d-%02d %02d:%02d:%02d", d.Rok, d.Miesiac, d.Dzien,
                  c.Godzina, c.Minuta, c.Sekunda);
    return bufor;
}

std::string KmTekst(std::int64_t dziesiate, char przecinek) {
    // The sign is taken off first, as -5 / 10 is 0 and would lose it: -5 gives "-0.5".
    const std::string znak = dziesiate < 0 ? "-" : "";
    const std::int64_t a = dziesiate < 0 ? -dziesiate : dziesiate;
    return znak + std::to_string(a / 10) + przecinek + std::to_string(a % 10);
}

std::optional<std::int64_t> CzytajStanLicznika(const std::string& tekst) {
    const std::size_t poczatek = tekst.find_first_not_of(' ');
    const std::size_t koniec = tekst.find_last_not_of(' ');
    // At most nine characters may remain between the outer spaces, so the value stays within
    // 999999999; " 12345 " reads as 12345, while "12 345" is refused at its inner space.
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
        // Only the day of the start counts: a trip from 23:30 on the last day past midnight
        // belongs to the period. The bounds must be whole dates, or a fraction in `od` would shut
        // out its own day.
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
            // The annotation's driver replaces the default one only when it is given.
            if (!a->second.Kierowca.empty())
                w.Kierowca = a->second.Kierowca;
            w.Prywatny = a->second.Prywatny;
        }
        // Each trip is rounded before it is summed: three trips of 0.14 km show 0.1 each and total
        // 0.3, not the 0.4 that 0.42 would give.
        w.Dziesiate = ZaokraglijDoParzystej(static_cast<double>(p.Droga) * 10.0);
        w.Km = KmTekst(w.Dziesiate);
        if (w.Prywatny) {
            e.DziesiatePrywatne += w.Dziesiate;
        } else {
            // Numbers go to business trips only, so business, private, business get 1, none, 2 and
            // the printed log has no gap.
            w.Nr = std::to_string(++numer);
            e.DziesiateSluzbowe += w.Dziesiate;
        }
        e.Pozycje.push_back(std::move(w));
    }
    return e;
}

std::int64_t StanLicznikaNaKoniec(const Ewidencja& e, std::int64_t naPoczatku) {
    // The whole sum is rounded once, not trip by trip: 50000 at the start with 80.3 and 43.1 km
    // gives 50123.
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
        if (!w.Prywatny) {
            // The order of the cells follows NaglowkiEwidencji, and the two lists grow together,
            // since TekstCsv pairs them by index.
            t.Wpisy.push_back({w.Nr, w.Data, w.Cel, w.Trasa, w.Km, w.Kierowca});
            t.DziesiateWpisow.push_back(w.Dziesiate);
        }
    t.DziesiateSluzbowe = e.DziesiateSluzbowe;
    t.DziesiatePrywatne = e.DziesiatePrywatne;
    t.LicznikPoczatek = p.StanLicznika;
    t.LicznikKoniec = StanLicznikaNaKoniec(e, p.StanLicznika);
    return t;
}

std::vector<SumaEwidencji> SumyEwidencji(const TabelaEwidencji& t, char przecinek) {
    return {
        {"Razem przejazdy służbowe", KmTekst(t.DziesiateSluzbowe, przecinek)},
        {"Przejazdy prywatne, poza ewidencją", KmTekst(t.DziesiatePrywatne, przecinek)},
        {"Razem wszystkie przejazdy",
         KmTekst(t.DziesiateSluzbowe + t.DziesiatePrywatne, przecinek)},
        {"Różnica stanów licznika", std::to_string(t.LicznikKoniec - t.LicznikPoczatek)},
    };
}

std::vector<std::string> WpisyBezCelu(const TabelaEwidencji& t) {
    std::vector<std::string> bez;
    for (const auto& w : t.Wpisy)
        if (BezOdstepow(w[2]).empty())
            bez.push_back("nr " + w[0] + " (" + w[1] + ")");
    return bez;
}

namespace {
// A typed text a spreadsheet would take for a formula ("=", "+", "-", "@" first) keeps an
// apostrophe in front, so that opening the log never runs what a trip's purpose, a driver or a
// place's name, which other writers of the database may have set, says.
std::string TekstNieFormula(const std::string& tekst) {
    if (!tekst.empty() &&
        std::string_view("=+-@\t\r").find(tekst.front()) != std::string_view::npos)
        return "'" + tekst;
    return tekst;
}
} // namespace

std::string TekstCsv(const TabelaEwidencji& t) {
    std::string wynik = ZnacznikUtf8;
    const auto Para = [&wynik](const std::string& opis, const std::string& wartosc) {
        DopiszWierszCsv(wynik, std::array<std::string, 2>{opis, wartosc});
    };
    DopiszWierszCsv(wynik, std::array<std::string, 1>{"Ewidencja przebiegu pojazdu"});
    Para("Numer rejestracyjny", TekstNieFormula(t.NrRejestracyjny));
    Para("Marka i model", TekstNieFormula(t.MarkaModel));
    Para("Okres", t.Okres);
    Para("Stan licznika na początku okresu (km)", std::to_string(t.LicznikPoczatek));
    Para("Stan licznika na koniec okresu (km)", std::to_string(t.LicznikKoniec));
    for (const SumaEwidencji& s : SumyEwidencji(t, ','))
        Para(s.Opis + " (km)", s.Wartosc);
    // A blank line parts the header block from the table.
    wynik += "\r\n";
    std::array<std::string, 6> naglowek;
    for (std::size_t i = 0; i < naglowek.size(); ++i)
        naglowek[i] = NaglowkiEwidencji[i];
    DopiszWierszCsv(wynik, naglowek);
    for (std::size_t i = 0; i < t.Wpisy.size(); ++i) {
        std::array<std::string, 6> w = t.Wpisy[i];
        for (const std::size_t tekst : {2, 3, 5}) // the purpose, the route, the driver
            w[tekst] = TekstNieFormula(w[tekst]);
        // The cell already holds the text with a point, so it is written anew from the tenths:
        // "12.3" becomes "12,3".
        w[KolumnaKmEwidencji] = KmTekst(t.DziesiateWpisow.at(i), ',');
        DopiszWierszCsv(wynik, w);
    }
    return wynik;
}

} // namespace trasograf
