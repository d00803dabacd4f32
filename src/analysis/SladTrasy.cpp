#include "analysis/SladTrasy.h"

#include "analysis/Filtr.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace trasograf {

namespace {

constexpr std::int64_t SekundDoby = 86400;

bool Cyfra(char c) {
    return c >= '0' && c <= '9';
}

// Turns records into what the track keeps, with the filter's own rules for date, time and
// speed; consecutive records mostly share their date and often their position texts, which are
// then converted once.
class DekoderSladu {
public:
    bool operator()(const TPozycja& p, RekordSladu& r) {
        if (!Czas(p, r.Czas, r.Predkosc))
            return false;
        if (!jestSzer_ || std::memcmp(&szer_, &p.Szerokosc, sizeof szer_) != 0) {
            const auto s = SzerokoscMapy(p.Szerokosc.Widok());
            if (!s)
                return false;
            szer_ = p.Szerokosc;
            y_ = DoStalej(YSwiata(*s));
            jestSzer_ = true;
        }
        if (!jestDl_ || std::memcmp(&dl_, &p.Dlugosc, sizeof dl_) != 0) {
            const auto d = DlugoscMapy(p.Dlugosc.Widok());
            if (!d)
                return false;
            dl_ = p.Dlugosc;
            x_ = DoStalej(XSwiata(*d));
            jestDl_ = true;
        }
        r.X = x_;
        r.Y = y_;
        return true;
    }

private:
    bool Czas(const TPozycja& p, std::int64_t& czas, std::uint16_t& predkosc) {
        int v = 0;
        const char* g = p.Godzina.Znaki;
        if (jestData_ && p.Godzina.Dlugosc == 8 && PredkoscCyframi(p.Predkosc, v) &&
            std::memcmp(&data_, &p.Data, sizeof data_) == 0 && Cyfra(g[0]) && Cyfra(g[1]) &&
            Cyfra(g[3]) && Cyfra(g[4]) && Cyfra(g[6]) && Cyfra(g[7])) {
            const int h = (g[0] - '0') * 10 + (g[1] - '0');
            const int m = (g[3] - '0') * 10 + (g[4] - '0');
            const int s = (g[6] - '0') * 10 + (g[7] - '0');
            if (h < 24 && m < 60 && s < 60) {
                czas = dni_ * SekundDoby + h * 3600 + m * 60 + s;
                predkosc = static_cast<std::uint16_t>(v);
                return true;
            }
        }
        const auto d = DekodujPozycje(p);
        if (!d)
            return false;
        data_ = p.Data;
        dni_ = std::llround(d->Data);
        jestData_ = true;
        czas = dni_ * SekundDoby + std::llround(d->Czas * SekundDoby);
        predkosc = d->Predkosc;
        return true;
    }

    KrotkiTekst<8> data_;
    std::int64_t dni_ = 0;
    bool jestData_ = false;
    KrotkiTekst<10> szer_, dl_;
    std::uint32_t x_ = 0, y_ = 0;
    bool jestSzer_ = false, jestDl_ = false;
};

// Which record starts a new piece of the track: the first one, every switch-on (also one whose
// own record is not shown), a step back in time and a pause longer than the gap.
class Ciaglosc {
public:
    explicit Ciaglosc(std::int64_t przerwa) : przerwa_(przerwa) {}
    void Pominiety(const TPozycja& p) { wlaczenie_ = wlaczenie_ || p.Wlaczenie; }
    bool Przerwa(const TPozycja& p, std::int64_t czas) {
        const bool przerwa = !jest_ || p.Wlaczenie || wlaczenie_ || czas < poprzedni_ ||
                             czas - poprzedni_ > przerwa_;
        jest_ = true;
        wlaczenie_ = false;
        poprzedni_ = czas;
        return przerwa;
    }

private:
    std::int64_t przerwa_;
    std::int64_t poprzedni_ = 0;
    bool jest_ = false;
    bool wlaczenie_ = false;
};

std::uint64_t Mieszaj(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// One zoom band: a record is kept where the track enters another pixel, and a line between two
// pixels is kept once however often the route drives it (with the highest speed seen on it), so
// the band grows with the pixels the track covers, not with the times it covers them.
class BudowaPasma {
public:
    explicit BudowaPasma(int z) : przesuniecie_(24 - z) {}

    void Dodaj(const RekordSladu& r, std::vector<PunktSladu>& pk) {
        const std::uint64_t c = Komorka(r.X, r.Y);
        if (!jest_ || r.Przerwa) {
            jest_ = true;
            komorka_ = c;
            biezacy_ = Punkt(r, 0, r.Predkosc);
            maks_ = r.Predkosc;
            // The first point of a piece shows as a dot even if no line leaves it.
            ciagly_ = Znajdz(c, c, pk) < 0;
            if (ciagly_) {
                pk.push_back(biezacy_);
                Wstaw(c, c, pk);
            }
            return;
        }
        maks_ = std::max(maks_, r.Predkosc);
        if (c == komorka_)
            return;
        if (const std::int64_t i = Znajdz(komorka_, c, pk); i >= 0) {
            PunktSladu& p = pk[static_cast<std::size_t>(i)];
            p.Predkosc = std::max(p.Predkosc, maks_);
            ciagly_ = false;
        } else {
            if (!ciagly_)
                pk.push_back(biezacy_);
            pk.push_back(Punkt(r, 1, maks_));
            Wstaw(komorka_, c, pk);
            ciagly_ = true;
        }
        komorka_ = c;
        biezacy_ = Punkt(r, 0, r.Predkosc);
        maks_ = r.Predkosc;
    }

    // The table is needed only while the band is built.
    void Zwolnij() { sloty_ = std::vector<std::uint64_t>(); }
    std::size_t Pamiec() const { return sloty_.capacity() * sizeof(std::uint64_t); }

private:
    static PunktSladu Punkt(const RekordSladu& r, std::uint8_t polaczony, std::uint16_t v) {
        return {r.X, r.Y, r.Indeks, v, polaczony, 0};
    }
    std::uint64_t Komorka(std::uint32_t x, std::uint32_t y) const {
        return (std::uint64_t{x >> przesuniecie_} << 32) | (y >> przesuniecie_);
    }
    static std::uint64_t Klucz(std::uint64_t a, std::uint64_t b) {
        if (a > b)
            std::swap(a, b);
        return Mieszaj(Mieszaj(a) ^ b);
    }
    // Whether the entry for point i stands for the line (or the dot) between cells a and b.
    bool Pasuje(std::uint64_t a, std::uint64_t b, std::size_t i,
                const std::vector<PunktSladu>& pk) const {
        const PunktSladu& p = pk[i];
        const std::uint64_t k = Komorka(p.X, p.Y);
        if (!p.Polaczony)
            return a == b && k == a;
        const std::uint64_t k0 = Komorka(pk[i - 1].X, pk[i - 1].Y);
        return (k0 == a && k == b) || (k0 == b && k == a);
    }
    std::int64_t Znajdz(std::uint64_t a, std::uint64_t b, const std::vector<PunktSladu>& pk) const {
        if (sloty_.empty())
            return -1;
        const std::uint64_t h = Klucz(a, b);
        const std::uint64_t maska = sloty_.size() - 1;
        const auto odcisk = static_cast<std::uint32_t>(h >> 32);
        for (std::uint64_t s = h & maska;; s = (s + 1) & maska) {
            const std::uint64_t w = sloty_[s];
            if (w == 0)
                return -1;
            if (static_cast<std::uint32_t>(w >> 32) == odcisk) {
                const std::size_t i = static_cast<std::uint32_t>(w) - 1u;
                if (Pasuje(a, b, i, pk))
                    return static_cast<std::int64_t>(i);
            }
        }
    }
    // Enters the last point of pk as the line (or dot) between a and b.
    void Wstaw(std::uint64_t a, std::uint64_t b, const std::vector<PunktSladu>& pk) {
        if ((wpisow_ + 1) * 2 > sloty_.size())
            Powieksz(pk);
        WstawDo(sloty_, Klucz(a, b), pk.size() - 1);
        ++wpisow_;
    }
    static void WstawDo(std::vector<std::uint64_t>& sloty, std::uint64_t h, std::size_t i) {
        const std::uint64_t maska = sloty.size() - 1;
        std::uint64_t s = h & maska;
        while (sloty[s] != 0)
            s = (s + 1) & maska;
        sloty[s] = (h >> 32 << 32) | (i + 1);
    }
    void Powieksz(const std::vector<PunktSladu>& pk) {
        std::vector<std::uint64_t> nowe(std::max<std::size_t>(64, sloty_.size() * 2), 0);
        for (const std::uint64_t w : sloty_) {
            if (w == 0)
                continue;
            const std::size_t i = static_cast<std::uint32_t>(w) - 1u;
            const PunktSladu& p = pk[i];
            const std::uint64_t k = Komorka(p.X, p.Y);
            const std::uint64_t k0 = p.Polaczony ? Komorka(pk[i - 1].X, pk[i - 1].Y) : k;
            WstawDo(nowe, Klucz(k0, k), i);
        }
        sloty_ = std::move(nowe);
    }

    int przesuniecie_;
    bool jest_ = false;
    bool ciagly_ = false; // the last point of the band is biezacy_: a line can go on from it
    std::uint64_t komorka_ = 0;
    PunktSladu biezacy_; // the record that entered the current cell
    std::uint16_t maks_ = 0;
    std::vector<std::uint64_t> sloty_; // odcisk << 32 | (point index + 1), 0 = free
    std::size_t wpisow_ = 0;
};

// The start of each recording and its end: the first and the last shown record between two
// switch-ons. Past the budget, markers that fall into one pixel of ever coarser zooms merge.
class Nagrania {
public:
    Nagrania(std::vector<ZnacznikSladu>& znaczniki, std::size_t budzet)
        : z_(znaczniki), budzet_(budzet) {}

    void Rekord(const TPozycja& p) {
        if (p.Wlaczenie)
            Zamknij();
    }
    void Pokazany(const RekordSladu& r) {
        if (!otwarte_) {
            Dodaj({r.X, r.Y, r.Indeks, true});
            otwarte_ = true;
        }
        ostatni_ = r;
    }
    void Zamknij() {
        if (otwarte_)
            Dodaj({ostatni_.X, ostatni_.Y, ostatni_.Indeks, false});
        otwarte_ = false;
    }

private:
    void Dodaj(const ZnacznikSladu& z) {
        if (przesuniecie_ > 0 && !z_.empty()) {
            const ZnacznikSladu& o = z_.back();
            if (o.Start == z.Start && Komorka(o) == Komorka(z))
                return;
        }
        z_.push_back(z);
        if (z_.size() > budzet_)
            Przerzedz();
    }
    std::uint64_t Komorka(const ZnacznikSladu& z) const {
        return (std::uint64_t{z.X >> przesuniecie_} << 33) |
               (std::uint64_t{z.Y >> przesuniecie_} << 1) | (z.Start ? 1u : 0u);
    }
    void Przerzedz() {
        if (przesuniecie_ == 0)
            przesuniecie_ = 8; // zoom 16
        for (;;) {
            std::stable_sort(z_.begin(), z_.end(), [this](const auto& a, const auto& b) {
                return Komorka(a) < Komorka(b);
            });
            z_.erase(std::unique(
                         z_.begin(), z_.end(),
                         [this](const auto& a, const auto& b) { return Komorka(a) == Komorka(b); }),
                     z_.end());
            if (z_.size() <= budzet_ / 2 || przesuniecie_ >= 31)
                return;
            ++przesuniecie_;
        }
    }

    std::vector<ZnacznikSladu>& z_;
    std::size_t budzet_;
    int przesuniecie_ = 0; // 0 until the budget is reached
    bool otwarte_ = false;
    RekordSladu ostatni_;
};

std::int64_t DzielenieWDol(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

} // namespace

const std::vector<PunktSladu>& SladTrasy::Pasmo(int z) const {
    static const std::vector<PunktSladu> brak;
    if (najdrobniejsze_ < 0)
        return brak;
    return pasma_[static_cast<std::size_t>(std::clamp(z, 0, najdrobniejsze_))];
}

void SladTrasy::Wyczysc() {
    *this = SladTrasy();
}

KodIO SladTrasy::Zbuduj(const std::string& plik, std::int64_t ilosc, const OpcjeSladu& opcje) {
    Wyczysc();
    plik_ = plik;
    opcje_ = opcje;
    PlikRekordow we;
    KodIO kod = we.Otworz(plik);
    std::int64_t wPliku = 0;
    if (kod == IO_OK)
        kod = we.Ilosc(wPliku);
    if (kod != IO_OK) {
        Wyczysc();
        return kod;
    }
    const std::int64_t n = ilosc < 0 ? wPliku : std::min(ilosc, wPliku);

    std::vector<BudowaPasma> budowy;
    for (int z = 0; z <= NajwiekszePowiekszenie; ++z)
        budowy.emplace_back(z);
    int zywe = NajwiekszePowiekszenie; // the finest band still built
    std::size_t punktow = 0;

    komorki_.assign(std::max<std::size_t>(opcje.KomorekCzasu, 2), KolumnaWykresu());
    bool jestCzas = false;
    Nagrania nagrania(znaczniki_, std::max<std::size_t>(opcje.BudzetZnacznikow, 2));
    Ciaglosc ciaglosc(opcje.PrzerwaSekund);
    DekoderSladu dekoder;
    while (static_cast<std::uint64_t>(n) >
           static_cast<std::uint64_t>(rekordowOdcinka_) * NajwiecejOdcinkow)
        rekordowOdcinka_ *= 2;
    odcinki_.assign(static_cast<std::size_t>((n + rekordowOdcinka_ - 1) / rekordowOdcinka_),
                    Odcinek());
    std::int64_t odcinekPoprzedniego = -1;

    TPozycja p;
    RekordSladu r;
    for (std::int64_t i = 0; i < n; ++i) {
        if ((kod = we.Czytaj(p)) != IO_OK)
            break;
        nagrania.Rekord(p);
        if (!dekoder(p, r)) {
            ++pominietych_;
            ciaglosc.Pominiety(p);
            continue;
        }
        r.Indeks = static_cast<std::uint32_t>(i);
        r.Przerwa = ciaglosc.Przerwa(p, r.Czas);
        nagrania.Pokazany(r);
        zasieg_.Dodaj(r.X, r.Y);
        maksPredkosc_ = std::max(maksPredkosc_, r.Predkosc);

        const auto nr = static_cast<std::size_t>(i / rekordowOdcinka_);
        Odcinek& o = odcinki_[nr];
        if (o.Pierwszy == BezPokazanych) {
            o.Pierwszy = static_cast<std::uint32_t>(i % rekordowOdcinka_);
            o.PrzerwaNaPoczatku = r.Przerwa;
            o.CzasOd = o.CzasDo = r.Czas;
        }
        o.Obszar.Dodaj(r.X, r.Y);
        o.CzasOd = std::min(o.CzasOd, r.Czas);
        o.CzasDo = std::max(o.CzasDo, r.Czas);
        // A line from the run before into this one lies inside the run before.
        if (!r.Przerwa && odcinekPoprzedniego >= 0 &&
            odcinekPoprzedniego != static_cast<std::int64_t>(nr))
            odcinki_[static_cast<std::size_t>(odcinekPoprzedniego)].Obszar.Dodaj(r.X, r.Y);
        odcinekPoprzedniego = static_cast<std::int64_t>(nr);

        // The envelope over time widens its columns as the span of times grows.
        if (!jestCzas) {
            jestCzas = true;
            szerokoscKomorki_ = 1;
            poczatekCzasu_ = r.Czas - static_cast<std::int64_t>(komorki_.size() / 2);
            czasOd_ = czasDo_ = r.Czas;
        }
        czasOd_ = std::min(czasOd_, r.Czas);
        czasDo_ = std::max(czasDo_, r.Czas);
        const auto rozmiar = static_cast<std::int64_t>(komorki_.size());
        while (r.Czas < poczatekCzasu_ || r.Czas >= poczatekCzasu_ + rozmiar * szerokoscKomorki_) {
            const std::int64_t w2 = szerokoscKomorki_ * 2;
            const std::int64_t nowyPoczatek = DzielenieWDol(poczatekCzasu_, w2) * w2;
            const std::int64_t przesuniecie = (poczatekCzasu_ - nowyPoczatek) / szerokoscKomorki_;
            std::vector<KolumnaWykresu> nowe(komorki_.size());
            for (std::int64_t k = 0; k < rozmiar; ++k) {
                const KolumnaWykresu& s = komorki_[static_cast<std::size_t>(k)];
                if (s.Pusta())
                    continue;
                KolumnaWykresu& d = nowe[static_cast<std::size_t>((k + przesuniecie) / 2)];
                d.Dodaj(s.Min);
                d.Dodaj(s.Max);
            }
            komorki_ = std::move(nowe);
            poczatekCzasu_ = nowyPoczatek;
            szerokoscKomorki_ = w2;
        }
        komorki_[static_cast<std::size_t>((r.Czas - poczatekCzasu_) / szerokoscKomorki_)].Dodaj(
            r.Predkosc);

        for (int z = 0; z <= zywe; ++z) {
            std::vector<PunktSladu>& pk = pasma_[static_cast<std::size_t>(z)];
            const std::size_t przed = pk.size();
            budowy[static_cast<std::size_t>(z)].Dodaj(r, pk);
            punktow += pk.size() - przed;
        }
        // Over the budget the finest band goes: the file is read back for those zooms.
        while (punktow > opcje.BudzetPasm && zywe >= 0) {
            std::vector<PunktSladu>& pk = pasma_[static_cast<std::size_t>(zywe)];
            punktow -= pk.size();
            pk = std::vector<PunktSladu>();
            budowy[static_cast<std::size_t>(zywe)].Zwolnij();
            --zywe;
        }
    }
    nagrania.Zamknij();
    rekordow_ = n;
    if (kod == IO_OK)
        kod = we.Zamknij();
    else
        (void)we.Zamknij();
    if (kod != IO_OK) {
        Wyczysc();
        return kod;
    }
    for (auto& b : budowy)
        b.Zwolnij();
    najdrobniejsze_ = zywe;
    for (int z = 0; z <= zywe; ++z)
        pasma_[static_cast<std::size_t>(z)].shrink_to_fit();
    znaczniki_.shrink_to_fit();
    if (!jestCzas)
        komorki_ = {};
    return IO_OK;
}

template <typename F>
bool SladTrasy::CzytajOdcinki(const std::vector<std::uint32_t>& odcinki, F&& f) const {
    PlikRekordow we;
    if (we.Otworz(plik_) != IO_OK)
        return false;
    DekoderSladu dekoder;
    Ciaglosc ciaglosc(opcje_.PrzerwaSekund);
    TPozycja p;
    RekordSladu r;
    std::int64_t poprzedni = -2;
    bool dobrze = true;
    for (const std::uint32_t nr : odcinki) {
        const Odcinek& o = odcinki_[nr];
        if (o.Pierwszy == BezPokazanych)
            continue;
        const std::int64_t od = std::int64_t{nr} * rekordowOdcinka_ + o.Pierwszy;
        const std::int64_t doR =
            std::min<std::int64_t>(rekordow_, (std::int64_t{nr} + 1) * rekordowOdcinka_);
        // Runs read one after another go on as the file does; after a gap a piece starts anew.
        const bool dalej = poprzedni + 1 == static_cast<std::int64_t>(nr);
        bool pierwszy = true;
        for (std::int64_t i = od; i < doR && dobrze; ++i) {
            if (we.CzytajRekord(i, p) != IO_OK) {
                dobrze = false;
                break;
            }
            if (!dekoder(p, r)) {
                ciaglosc.Pominiety(p);
                continue;
            }
            r.Indeks = static_cast<std::uint32_t>(i);
            const bool przerwa = ciaglosc.Przerwa(p, r.Czas);
            r.Przerwa = pierwszy ? (o.PrzerwaNaPoczatku || !dalej) : przerwa;
            pierwszy = false;
            if (!f(r)) {
                (void)we.Zamknij();
                return true;
            }
        }
        poprzedni = nr;
        if (!dobrze)
            break;
    }
    (void)we.Zamknij();
    return dobrze;
}

const std::vector<PunktSladu>& SladTrasy::Punkty(const ObszarSwiata& widok, int z, bool czytaj) {
    z = std::clamp(z, NajmniejszePowiekszenie, NajwiekszePowiekszenie);
    if (z <= najdrobniejsze_ || najdrobniejsze_ < 0) {
        poziomPunktow_ = std::max(0, std::min(z, najdrobniejsze_));
        return Pasmo(z);
    }
    if (poziomSzczegolow_ == z && obszarSzczegolow_.Zawiera(widok)) {
        if (!szczegolyZaDuze_) {
            poziomPunktow_ = z;
            return szczegoly_;
        }
    } else if (czytaj) {
        // The area read back reaches half a view past each edge, so that panning stays in it.
        const auto rozszerz = [](std::uint32_t a, std::uint32_t b, bool dol) {
            const std::uint64_t d = (std::uint64_t{b} - a) / 2 + 1;
            return dol ? static_cast<std::uint32_t>(a > d ? a - d : 0)
                       : static_cast<std::uint32_t>(std::min<std::uint64_t>(0xFFFFFFFFu, b + d));
        };
        ObszarSwiata obszar{rozszerz(widok.X0, widok.X1, true), rozszerz(widok.Y0, widok.Y1, true),
                            rozszerz(widok.X0, widok.X1, false),
                            rozszerz(widok.Y0, widok.Y1, false)};
        std::vector<std::uint32_t> wybrane;
        std::size_t doOdczytu = 0;
        bool zaDuzo = false;
        for (std::uint32_t nr = 0; nr < odcinki_.size(); ++nr) {
            if (!odcinki_[nr].Obszar.Przecina(obszar))
                continue;
            wybrane.push_back(nr);
            doOdczytu += rekordowOdcinka_;
            if (doOdczytu > opcje_.BudzetOdczytu) {
                zaDuzo = true;
                break;
            }
        }
        szczegoly_.clear();
        if (!zaDuzo) {
            BudowaPasma budowa(z);
            zaDuzo = !CzytajOdcinki(wybrane, [&](const RekordSladu& r) {
                budowa.Dodaj(r, szczegoly_);
                return szczegoly_.size() <= opcje_.BudzetSzczegolow;
            });
            zaDuzo = zaDuzo || szczegoly_.size() > opcje_.BudzetSzczegolow;
        }
        if (zaDuzo)
            szczegoly_ = std::vector<PunktSladu>();
        poziomSzczegolow_ = z;
        obszarSzczegolow_ = obszar;
        szczegolyZaDuze_ = zaDuzo;
        if (!zaDuzo) {
            poziomPunktow_ = z;
            return szczegoly_;
        }
    }
    poziomPunktow_ = najdrobniejsze_;
    return Pasmo(najdrobniejsze_);
}

void SladTrasy::Wykres(std::int64_t od, std::int64_t doCzasu, int kolumn, bool czytaj,
                       std::vector<KolumnaWykresu>& kolumny, std::vector<RekordSladu>& rekordy) {
    kolumny.clear();
    rekordy.clear();
    if (kolumn <= 0 || doCzasu <= od || komorki_.empty())
        return;
    const double naKolumne = static_cast<double>(doCzasu - od) / kolumn;
    const auto Kolumna = [&](std::int64_t t) {
        return static_cast<int>(std::floor(static_cast<double>(t - od) / naKolumne));
    };
    // Envelope columns two or more to a chart column are fine enough.
    if (static_cast<double>(szerokoscKomorki_) * 2 > naKolumne && czytaj) {
        std::vector<std::uint32_t> wybrane;
        std::size_t doOdczytu = 0;
        // A little past each edge, so that lines leave the chart as the route goes on.
        const std::int64_t zapas = (doCzasu - od) / 20 + 1;
        for (std::uint32_t nr = 0; nr < odcinki_.size(); ++nr) {
            const Odcinek& o = odcinki_[nr];
            if (o.Pierwszy == BezPokazanych || o.CzasDo < od - zapas || o.CzasOd >= doCzasu + zapas)
                continue;
            wybrane.push_back(nr);
            doOdczytu += rekordowOdcinka_;
        }
        if (doOdczytu <= opcje_.BudzetOdczytu) {
            const auto granica = static_cast<std::size_t>(kolumn) * 4;
            bool dobrze = CzytajOdcinki(wybrane, [&](const RekordSladu& r) {
                rekordy.push_back(r);
                return true;
            });
            if (dobrze) {
                std::size_t wSpanie = 0;
                for (const RekordSladu& r : rekordy)
                    wSpanie += r.Czas >= od && r.Czas < doCzasu;
                if (wSpanie <= granica)
                    return;
                kolumny.assign(static_cast<std::size_t>(kolumn), KolumnaWykresu());
                for (const RekordSladu& r : rekordy)
                    if (r.Czas >= od && r.Czas < doCzasu)
                        kolumny[static_cast<std::size_t>(
                                    std::clamp(Kolumna(r.Czas), 0, kolumn - 1))]
                            .Dodaj(r.Predkosc);
                rekordy.clear();
                return;
            }
            rekordy.clear();
        }
    }
    kolumny.assign(static_cast<std::size_t>(kolumn), KolumnaWykresu());
    const auto rozmiar = static_cast<std::int64_t>(komorki_.size());
    const std::int64_t k0 =
        std::max<std::int64_t>(0, DzielenieWDol(od - poczatekCzasu_, szerokoscKomorki_));
    const std::int64_t k1 = std::min<std::int64_t>(
        rozmiar - 1, DzielenieWDol(doCzasu - 1 - poczatekCzasu_, szerokoscKomorki_));
    for (std::int64_t k = k0; k <= k1; ++k) {
        const KolumnaWykresu& s = komorki_[static_cast<std::size_t>(k)];
        if (s.Pusta())
            continue;
        // A coarse column covers every chart column it overlaps.
        const std::int64_t t0 = poczatekCzasu_ + k * szerokoscKomorki_;
        const int c0 = std::max(0, Kolumna(t0));
        const int c1 = std::min(kolumn - 1, Kolumna(t0 + szerokoscKomorki_ - 1));
        for (int c = c0; c <= c1; ++c) {
            kolumny[static_cast<std::size_t>(c)].Dodaj(s.Min);
            kolumny[static_cast<std::size_t>(c)].Dodaj(s.Max);
        }
    }
}

std::optional<RekordSladu> SladTrasy::RekordWChwili(std::int64_t t, std::int64_t tolerancja) {
    // The runs that hold a time within the tolerance, nearest first.
    std::vector<std::pair<std::int64_t, std::uint32_t>> kandydaci;
    for (std::uint32_t nr = 0; nr < odcinki_.size(); ++nr) {
        const Odcinek& o = odcinki_[nr];
        if (o.Pierwszy == BezPokazanych)
            continue;
        const std::int64_t odleglosc = t < o.CzasOd   ? o.CzasOd - t
                                       : t > o.CzasDo ? t - o.CzasDo
                                                      : 0;
        if (odleglosc <= tolerancja)
            kandydaci.emplace_back(odleglosc, nr);
    }
    std::sort(kandydaci.begin(), kandydaci.end());
    const std::size_t najwyzej = std::max<std::size_t>(1, opcje_.BudzetOdczytu / rekordowOdcinka_);
    if (kandydaci.size() > najwyzej)
        kandydaci.resize(najwyzej);
    std::vector<std::uint32_t> odcinki;
    for (const auto& k : kandydaci)
        odcinki.push_back(k.second);
    std::sort(odcinki.begin(), odcinki.end());
    std::optional<RekordSladu> najlepszy;
    std::int64_t najmniej = std::numeric_limits<std::int64_t>::max();
    (void)CzytajOdcinki(odcinki, [&](const RekordSladu& r) {
        const std::int64_t d = r.Czas > t ? r.Czas - t : t - r.Czas;
        if (d < najmniej && d <= tolerancja) {
            najmniej = d;
            najlepszy = r;
        }
        return true;
    });
    return najlepszy;
}

std::optional<RekordSladu> SladTrasy::Rekord(std::int64_t indeks) const {
    if (indeks < 0 || indeks >= rekordow_ || plik_.empty())
        return std::nullopt;
    PlikRekordow we;
    if (we.Otworz(plik_) != IO_OK)
        return std::nullopt;
    TPozycja p;
    const KodIO kod = we.CzytajRekord(indeks, p);
    (void)we.Zamknij();
    RekordSladu r;
    DekoderSladu dekoder;
    if (kod != IO_OK || !dekoder(p, r))
        return std::nullopt;
    r.Indeks = static_cast<std::uint32_t>(indeks);
    return r;
}

std::size_t SladTrasy::Pamiec() const {
    std::size_t b = sizeof *this;
    for (const auto& p : pasma_)
        b += p.capacity() * sizeof(PunktSladu);
    b += znaczniki_.capacity() * sizeof(ZnacznikSladu);
    b += odcinki_.capacity() * sizeof(Odcinek);
    b += komorki_.capacity() * sizeof(KolumnaWykresu);
    b += szczegoly_.capacity() * sizeof(PunktSladu);
    return b;
}

} // namespace trasograf
