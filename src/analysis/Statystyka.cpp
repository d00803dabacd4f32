/*
 * Computes the statistics of a route from its record file and turns them into texts for display.
 * LiczStatystyke goes through the records once, adding up the distance and keeping the highest
 * speed, and converts date and time only for the first and the last record, after the pass.
 * OpiszStatystyke works from that result without touching the file and gives labels with units and
 * digit groups beside plain numbers. The same formatters serve both forms: an empty separator
 * gives the plain one.
 */
#include "analysis/Statystyka.h"

#include "analysis/Droga.h"
#include "analysis/Filtr.h"
#include "analysis/PrzebiegTrasy.h"
#include "route/Konwersje.h"
#include "route/Liczby.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace trasograf {

namespace {

// Digits of a non-negative integer text in groups of three.
std::string Grupy(const std::string& cyfry, const std::string& separator) {
    std::string wynik;
    const std::size_t n = cyfry.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A separator goes in wherever the digits still to come make whole groups: of the 7 digits
        // of 1234567 it precedes those at i = 1 and i = 4, giving 1 234 567.
        if (i > 0 && (n - i) % 3 == 0)
            wynik += separator;
        wynik += cyfry[i];
    }
    return wynik;
}

std::string ZGrupami(const char* sformatowana, const std::string& separator) {
    std::string t(sformatowana);
    std::string znak;
    // The sign must not be counted as a digit: "-123" has four characters and would come out as "-
    // 123".
    if (!t.empty() && t[0] == '-') {
        znak = "-";
        t.erase(0, 1);
    }
    const std::size_t kropka = t.find('.');
    const std::string calosc = t.substr(0, kropka);
    const std::string reszta = kropka == std::string::npos ? "" : t.substr(kropka);
    return znak + Grupy(calosc, separator) + reszta;
}

// Degrees as a number, NaN where the text gives none.
float Stopnie(std::string_view w) {
    const auto x = StopnieLiczba(w);
    return x ? *x : std::numeric_limits<float>::quiet_NaN();
}

} // namespace

// LiczbaScisle, with a text of digits only read in place; false where it gives nothing.
bool PredkoscRekordu(const KrotkiTekst<3>& tekst, std::int64_t& v) {
    // v is written only on success; the caller must test the result before using it.
    if (int cyfry = 0; PredkoscCyframi(tekst, cyfry)) {
        v = cyfry;
        return true;
    }
    const auto x = LiczbaScisle(tekst.Widok());
    if (x)
        v = *x;
    return x.has_value();
}

std::string LiczbaJednoMiejsce(double x, const std::string& separatorTysiecy) {
    if (!std::isfinite(x))
        return "---";
    char bufor[64];
    // Printing with five decimals in exponent form and reading the text back does the cut:
    // 1234567.8 becomes 1.23457e+06 and is shown as 1234570.0, with its groups.
    if (std::fabs(x) >= 100000.0) {
        std::snprintf(bufor, sizeof bufor, "%.5e", x);
        x = LiczbaDziesietna(bufor).value_or(x);
    }
    std::snprintf(bufor, sizeof bufor, "%.1f", x);
    // A small negative value such as -0.04 rounds to zero but keeps its sign in the printed text.
    if (std::string_view(bufor) == "-0.0")
        return "0.0";
    return ZGrupami(bufor, separatorTysiecy);
}

std::string LiczbaCalkowita(double x, const std::string& separatorTysiecy) {
    // The limit is tested before the conversion to an integer, so the rounding gets only finite
    // values of bounded size.
    if (!std::isfinite(x) || std::fabs(x) > 1e15)
        return "---";
    const std::string t = std::to_string(ZaokraglijDoParzystej(x));
    return ZGrupami(t.c_str(), separatorTysiecy);
}

WynikStatystyki LiczStatystyke(const std::string& plik, const char* tekstPostepu, IPostep& postep) {
    WynikStatystyki w;
    PrzebiegTrasy przebieg(postep, tekstPostepu);
    if (!przebieg.Otworz(plik))
        return w;
    w.Otwarty = true;

    const std::int64_t n = przebieg.Ilosc();
    Statystyka& s = w.S;
    TPozycja pierwsza, ostatnia;
    OdcinkiDrogi odcinki;
    w.Przerwany = !przebieg.Przejdz([&](std::int64_t i, const TPozycja& p) {
        std::int64_t v = 0;
        const bool jestV = PredkoscRekordu(p.Predkosc, v);
        // The first record's position is needed only once a second record gives a segment.
        float szer = 0, dlug = 0;
        // A file with a single record passes even if its position is unreadable: both coordinates
        // then stay 0 and are not checked below.
        if (n > 1) {
            szer = Stopnie(p.Szerokosc.Widok());
            dlug = Stopnie(p.Dlugosc.Widok());
        }
        // BlednyFormat tells this end of the pass from a failed read, as both leave Przerwany set.
        if (!jestV || (n > 1 && (std::isnan(szer) || std::isnan(dlug)))) {
            w.BlednyFormat = true;
            return false;
        }
        // odcinki lives across the calls, so each record has to be handed to it exactly once and
        // in order.
        s.Droga = DodajOdcinek(s.Droga, odcinki.Dalej(v, szer, dlug, p.Wlaczenie != 0));
        // Only the first and the last moment are shown: the last record is kept, not texted.
        if (i == 1)
            KopiujPozycje(&pierwsza, &p);
        KopiujPozycje(&ostatnia, &p);
        if (v > s.MaksPredkosc)
            s.MaksPredkosc = v;
        return true;
    });
    // Without records there is no moment to convert, and the result keeps its empty texts and
    // zeros.
    if (!w.Przerwany && n > 0) {
        const auto start = ChwilaPozycji(pierwsza);
        const auto koniec = ChwilaPozycji(ostatnia);
        if (!start || !koniec) {
            w.BlednyFormat = w.Przerwany = true;
        } else {
            s.Start = DataZeStuleciem(pierwsza.Data.Widok()) + " " + pierwsza.Godzina.Tekst();
            s.ChwilaStartu = *start;
            // With one record Stop stays empty and ChwilaKonca stays 0.
            if (n > 1) {
                s.Stop = DataZeStuleciem(ostatnia.Data.Widok()) + " " + ostatnia.Godzina.Tekst();
                s.ChwilaKonca = *koniec;
            }
        }
    }
    (void)przebieg.Zamknij();
    return w;
}

TekstyRaportu OpiszStatystyke(const Statystyka& s, std::optional<double> norma,
                              std::optional<double> cena, const std::string& separatorTysiecy) {
    TekstyRaportu t;
    LiczbyRaportu& l = t.Liczby;
    t.StartRprtLbl = s.Start;
    t.StopRprtLbl = s.Stop;
    const double okres = s.ChwilaKonca - s.ChwilaStartu;
    t.DlugOkresuLbl = CzasTrwaniaTekst(okres);
    // Moments count in days, so a period of 0.5 gives 43200 seconds; rounding removes the small
    // error of the fraction.
    l.OkresSekund = static_cast<std::int64_t>(std::llround(okres * 86400.0));
    const auto droga = static_cast<double>(s.Droga);
    l.DlugTrasy = LiczbaJednoMiejsce(droga, "");
    t.DlugTrasyLbl = LiczbaJednoMiejsce(droga, separatorTysiecy) + " km";
    if (norma) {
        const double paliwo = ZuzyciePaliwa(*norma, droga);
        l.ZuzPaliwa = LiczbaJednoMiejsce(paliwo, "");
        t.ZuzPaliwaLbl = LiczbaJednoMiejsce(paliwo, separatorTysiecy) + " litrów";
    } else {
        t.ZuzPaliwaLbl = "--- litrów";
    }
    if (const auto koszt = KosztPaliwa(norma, cena, droga)) {
        l.KosztPrzej = LiczbaJednoMiejsce(*koszt, "");
        t.KosztPrzejLbl = LiczbaJednoMiejsce(*koszt, separatorTysiecy) + " zł";
    } else {
        t.KosztPrzejLbl = "--- zł";
    }
    l.MaxPredk = std::to_string(s.MaksPredkosc);
    t.MaxPredkLbl = l.MaxPredk + " km/h";
    // The limit itself is still allowed: 130 leaves the flag off, 131 sets it.
    t.MaxPredkPonadLimit = s.MaksPredkosc > 130;
    const double godziny = okres * 24.0;
    const double srednia = godziny != 0 ? droga / godziny : 0;
    // The negated test also catches a NaN, and a negative period gives no positive average either.
    // For example, 150 km in 0.125 of a day is 3 hours, so 50 km/h.
    if (droga < 0.1 || !(srednia > 0)) {
        t.SrPredkZPostojLbl = "--- km/h";
    } else {
        l.SrPredkZPostoj = LiczbaCalkowita(srednia, "");
        t.SrPredkZPostojLbl = LiczbaCalkowita(srednia, separatorTysiecy) + " km/h";
    }
    return t;
}

} // namespace trasograf
