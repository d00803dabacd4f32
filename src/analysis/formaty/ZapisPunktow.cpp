/*
 * Converts track points to route records and writes them one point late. Punkt checks and converts
 * a point, has the waiting one judged against the last written point and the new one, then leaves
 * the new one waiting. NowySegment and Zakoncz settle the waiting point without a next neighbour;
 * without Zakoncz the last point would not be written. A refused point is counted and the work
 * goes on, while a failed write stays in kod_ and stops further writing.
 */
#include "analysis/formaty/ZapisPunktow.h"

#include "route/Konwersje.h"

#include <chrono>
#include <cmath>

namespace trasograf {

namespace {

void Dwie(char* o, unsigned v) {
    o[0] = static_cast<char>('0' + v / 10 % 10);
    o[1] = static_cast<char>('0' + v % 10);
}

// Whole units of 1/10000 of a minute, i.e. 1/600000 of a degree.
std::int64_t Jednostki(double stopnie) {
    return std::llround(std::fabs(stopnie) * 600000.0);
}

} // namespace

std::optional<std::string> TekstWspolrzednej(double stopnie, char dodatnia, char ujemna) {
    const std::int64_t j = Jednostki(stopnie);
    const auto st = static_cast<unsigned>(j / 600000);
    if (st >= 100)
        return std::nullopt;
    // The value was rounded before this split, so a carry reaches the degrees and the minutes
    // never show 60. For example 52.2297 north is 31337820 units: 52 degrees and 137820 left,
    // giving 5213.7820N.
    const auto reszta = static_cast<unsigned>(j % 600000);
    std::string t(10, '0');
    Dwie(&t[0], st);
    Dwie(&t[2], reszta / 10000);
    t[4] = '.';
    Dwie(&t[5], reszta % 10000 / 100);
    Dwie(&t[7], reszta % 100);
    // A tiny negative value that rounds to zero takes the positive letter.
    t[9] = stopnie < 0 && j != 0 ? ujemna : dodatnia;
    return t;
}

// The waiting point belongs to the old segment, so it is judged before the state is reset. A write
// failure here stays in kod_, and the next Punkt returns false.
void ZapisPunktow::NowySegment() {
    (void)Rozstrzygnij(nullptr);
    nowySegment_ = true;
    poprzedni_.reset();
}

bool ZapisPunktow::Zakoncz() {
    return Rozstrzygnij(nullptr);
}

std::optional<double> ZapisPunktow::PredkoscMiedzy(const Gotowy& a, const Gotowy& b) {
    const std::int64_t dt = b.Utc - a.Utc;
    if (dt <= 0)
        return std::nullopt;
    return Odleglosc(a.Szerokosc, a.Dlugosc, b.Szerokosc, b.Dlugosc) * 3600.0 /
           static_cast<double>(dt);
}

// Two points of the same moment, or of times running back, are not judged by their distance.
bool ZapisPunktow::Mozliwa(const Gotowy& a, const Gotowy& b) {
    const auto v = PredkoscMiedzy(a, b);
    // A speed under 255.5 rounds to 255 at most, which a record still holds.
    return !v || *v < NajwiekszaPredkoscImportu + 0.5;
}

// A point with its own speed is taken as it is. One whose speed comes from its distance is
// kept when it fits the point before it; when it fits only the point after it, a jump between
// two plausible runs begins a new recording here; one that fits neither neighbour is an
// isolated bad fix, refused.
bool ZapisPunktow::Rozstrzygnij(const Gotowy* nastepny) {
    if (!czekajacy_ || kod_ != IO_OK)
        return kod_ == IO_OK;
    Gotowy g = std::move(*czekajacy_);
    czekajacy_.reset();
    if (g.PredkoscPliku)
        return Zapisz(g, *g.PredkoscPliku, nowySegment_);
    if (poprzedni_) {
        const auto v = PredkoscMiedzy(*poprzedni_, g);
        // Without a forward step in time there is no speed to work out, so the last written one is
        // repeated.
        if (!v)
            return Zapisz(g, predkoscPoprzedniego_, nowySegment_);
        if (*v < NajwiekszaPredkoscImportu + 0.5)
            return Zapisz(g, *v, nowySegment_);
    }
    // After a written point, one 10 km away a second later means 36000 km/h; it is kept only if
    // the next point lies within reach of it. With no next point, only the first of a segment is
    // kept.
    if (nastepny ? Mozliwa(g, *nastepny) : !poprzedni_)
        return Zapisz(g, 0, true);
    ++pominiete_.Predkosc;
    return true;
}

bool ZapisPunktow::Zapisz(Gotowy& g, double kmh, bool poczatek) {
    const auto v = static_cast<int>(ZaokraglijDoParzystej(kmh));
    // Punkt lets through exactly 255.5, so the limit is tested again on the rounded value.
    if (v > NajwiekszaPredkoscImportu) {
        ++pominiete_.Predkosc;
        return true;
    }
    g.Rekord.Predkosc.Ustaw(std::to_string(v));
    g.Rekord.Wlaczenie = poczatek ? 1 : 0;
    if (const KodIO kod = plik_.Zapisz(g.Rekord); kod != IO_OK) {
        kod_ = kod;
        return false;
    }
    // The state changes only after a successful write, so later points are compared with one that
    // is in the file.
    nowySegment_ = false;
    predkoscPoprzedniego_ = v;
    poprzedni_ = std::move(g);
    ++zapisane_;
    return true;
}

bool ZapisPunktow::Punkt(const PunktTrasy& p) {
    if (kod_ != IO_OK)
        return false;
    ++punkty_;
    if (!p.Szerokosc || !p.Dlugosc || !std::isfinite(*p.Szerokosc) || !std::isfinite(*p.Dlugosc) ||
        std::fabs(*p.Szerokosc) > 90.0 || std::fabs(*p.Dlugosc) > 180.0) {
        ++pominiete_.Polozenie;
        return true;
    }
    const auto szerokosc = TekstWspolrzednej(*p.Szerokosc, 'N', 'S');
    const auto dlugosc = TekstWspolrzednej(*p.Dlugosc, 'E', 'W');
    if (!szerokosc) {
        ++pominiete_.Polozenie;
        return true;
    }
    if (!dlugosc) {
        ++pominiete_.Dlugosc;
        return true;
    }
    if (!p.CzasUtc) {
        ++pominiete_.BezCzasu;
        return true;
    }
    using namespace std::chrono;
    const std::int64_t lokalny = *p.CzasUtc + strefa_.PrzesuniecieSekund(*p.CzasUtc);
    // Rounds down before 1970 too: -1 gives day -1 and second 86399, where plain division would
    // give day 0.
    const std::int64_t dni = lokalny >= 0 ? lokalny / 86400 : (lokalny - 86399) / 86400;
    const auto sekundy = static_cast<unsigned>(lokalny - dni * 86400);
    const year_month_day data{sys_days{days{dni}}};
    const int rok = static_cast<int>(data.year());
    if (rok < 1990 || rok > 2089) {
        ++pominiete_.Rok;
        return true;
    }
    Gotowy g{{},
             static_cast<float>(*p.Szerokosc),
             static_cast<float>(*p.Dlugosc),
             *p.CzasUtc,
             std::nullopt};
    // A negative or non-finite speed counts as none, and the distance gives the speed instead.
    if (p.PredkoscKmh && std::isfinite(*p.PredkoscKmh) && *p.PredkoscKmh >= 0) {
        if (!(*p.PredkoscKmh <= NajwiekszaPredkoscImportu + 0.5)) {
            ++pominiete_.Predkosc;
            return true;
        }
        g.PredkoscPliku = *p.PredkoscKmh;
    }
    TPozycja& r = g.Rekord;
    char t[8];
    Dwie(t, static_cast<unsigned>(data.day()));
    t[2] = '/';
    Dwie(t + 3, static_cast<unsigned>(data.month()));
    t[5] = '/';
    Dwie(t + 6, static_cast<unsigned>(rok % 100));
    r.Data.Ustaw({t, 8});
    Dwie(t, sekundy / 3600);
    t[2] = ':';
    Dwie(t + 3, sekundy / 60 % 60);
    t[5] = ':';
    Dwie(t + 6, sekundy % 60);
    r.Godzina.Ustaw({t, 8});
    r.Szerokosc.Ustaw(*szerokosc);
    r.Dlugosc.Ustaw(*dlugosc);
    // The new point is judged against before it is moved away. The result is that of the point
    // that was waiting, not of this one.
    const bool zapisany = Rozstrzygnij(&g);
    czekajacy_ = std::move(g);
    return zapisany;
}

} // namespace trasograf
