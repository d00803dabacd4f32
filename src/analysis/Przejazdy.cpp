#include "analysis/Przejazdy.h"

#include "analysis/Filtr.h"
#include "analysis/PrzebiegTrasy.h"
#include "route/Konwersje.h"

#include <algorithm>
#include <cmath>

namespace trasograf {

namespace {
constexpr double MsNaDzien = 86400000.0;
} // namespace

double SredniaPredkosc(double drogaKm, double czasJazdy) {
    return czasJazdy > 0 ? drogaKm / (czasJazdy * 24.0) : 0.0;
}

double SredniaPredkosc(const Przejazd& p) {
    return SredniaPredkosc(static_cast<double>(p.Droga), p.CzasJazdy);
}

PodzialNaPrzejazdy::PodzialNaPrzejazdy(int postojMinut, std::vector<Przejazd>& przejazdy)
    : postojMs_(static_cast<std::int64_t>(postojMinut > 0 ? postojMinut : DomyslnyPostojMinut) *
                60000),
      przejazdy_(przejazdy) {}

// Compared in whole milliseconds: the difference of two moments of a day is not exact in days.
bool PodzialNaPrzejazdy::DluzszyOdLimitu(double dni) const {
    return std::llround(dni * MsNaDzien) > postojMs_;
}

// Between two records at speed 0 the vehicle stood. Across a longer gap in time it stood too,
// unless it covered the gap at no less than half the mean of its speeds at the two ends: a
// tunnel, a dropped record or a logging interval longer than the limit is still driving.
bool PodzialNaPrzejazdy::Stojacy(const Rekord& a, const Rekord& b, double dt) const {
    const std::int64_t va = std::max<std::int64_t>(a.Predkosc, 0);
    const std::int64_t vb = std::max<std::int64_t>(b.Predkosc, 0);
    if (va == 0 && vb == 0)
        return true;
    if (!DluzszyOdLimitu(dt))
        return false;
    const double km =
        Odleglosc(a.Miejsce.Szerokosc, a.Miejsce.Dlugosc, b.Miejsce.Szerokosc, b.Miejsce.Dlugosc);
    const double tempo = km / (dt * 24.0);
    return tempo < 0.25 * static_cast<double>(va + vb);
}

void PodzialNaPrzejazdy::Zacznij(const Rekord& r) {
    biezacy_ = Przejazd{};
    biezacy_.Poczatek = biezacy_.Koniec = r.Miejsce;
    biezacy_.MaksPredkosc = std::max<std::int64_t>(r.Predkosc, 0);
    otwarty_ = true;
}

void PodzialNaPrzejazdy::Wydaj(Przejazd& p) {
    p.Numer = static_cast<int>(przejazdy_.size()) + 1;
    przejazdy_.push_back(p);
}

// The run of standing segments that ended at the previous record. Longer than the limit, it
// is a stop: the trip before it ends where the run began (unless the trip began there too,
// then nothing happened before it), and the next one starts where the vehicle drove off.
void PodzialNaPrzejazdy::ZamknijPostoj(bool bezDalszejJazdy) {
    wPostoju_ = false;
    if (!DluzszyOdLimitu(poprzedni_.Miejsce.Chwila - poczatekPostoju_.Miejsce.Chwila))
        return;
    if (przedPostojem_.Poczatek.Rekord != poczatekPostoju_.Miejsce.Rekord)
        Wydaj(przedPostojem_);
    if (bezDalszejJazdy)
        otwarty_ = false;
    else
        Zacznij(poprzedni_);
}

void PodzialNaPrzejazdy::Dalej(std::int64_t rekord, const TPozycja& p) {
    Rekord r;
    const auto chwila = ChwilaPozycji(p);
    const auto szer = StopnieLiczba(p.Szerokosc.Widok());
    const auto dlug = StopnieLiczba(p.Dlugosc.Widok());
    if (!chwila || !szer || !dlug || !PredkoscRekordu(p.Predkosc, r.Predkosc)) {
        ++pominiete_;
        return;
    }
    r.Miejsce.Rekord = rekord;
    r.Miejsce.Chwila = *chwila;
    r.Miejsce.Szerokosc = *szer;
    r.Miejsce.Dlugosc = *dlug;
    r.Miejsce.SzerokoscTekst = p.Szerokosc;
    r.Miejsce.DlugoscTekst = p.Dlugosc;

    const bool wlaczenie = p.Wlaczenie != 0;
    const double km = odcinki_.Dalej(r.Predkosc, *szer, *dlug, wlaczenie);
    drogaCalosci_ = DodajOdcinek(drogaCalosci_, km);
    if (!jestPoprzedni_ || wlaczenie) {
        if (jestPoprzedni_)
            Zakoncz();
        jestPoprzedni_ = true;
        Zacznij(r);
        poprzedni_ = r;
        return;
    }

    const double dt = r.Miejsce.Chwila - poprzedni_.Miejsce.Chwila;
    const bool stojacy = Stojacy(poprzedni_, r, dt);
    if (stojacy && !wPostoju_) {
        wPostoju_ = true;
        poczatekPostoju_ = poprzedni_;
        przedPostojem_ = biezacy_;
    } else if (!stojacy && wPostoju_) {
        ZamknijPostoj(false);
    }
    // Time running backwards counts as neither driving nor standing.
    (stojacy ? biezacy_.CzasPostoju : biezacy_.CzasJazdy) += std::max(dt, 0.0);
    biezacy_.Droga = DodajOdcinek(biezacy_.Droga, km);
    biezacy_.MaksPredkosc = std::max(biezacy_.MaksPredkosc, r.Predkosc);
    biezacy_.Koniec = r.Miejsce;
    poprzedni_ = r;
}

void PodzialNaPrzejazdy::Zakoncz() {
    if (wPostoju_)
        ZamknijPostoj(true);
    if (otwarty_)
        Wydaj(biezacy_);
    otwarty_ = false;
}

WynikPrzejazdow PodzielNaPrzejazdy(const std::string& plik, int postojMinut,
                                   const char* tekstPostepu, IPostep& postep) {
    WynikPrzejazdow w;
    PrzebiegTrasy przebieg(postep, tekstPostepu);
    if (!przebieg.Otworz(plik))
        return w;
    w.Otwarty = true;
    w.Rekordy = przebieg.Ilosc();
    PodzialNaPrzejazdy podzial(postojMinut, w.Przejazdy);
    w.Przerwany =
        !przebieg.Przejdz([&podzial](std::int64_t nr, const TPozycja& p) { podzial.Dalej(nr, p); });
    podzial.Zakoncz();
    w.Pominiete = podzial.Pominiete();
    w.Droga = podzial.Droga();
    (void)przebieg.Zamknij();
    return w;
}

} // namespace trasograf
