#include "analysis/SladTrasy.h"

#include "analysis/Filtr.h"
#include "analysis/PrzebiegTrasy.h"
#include "route/ChwilaRekordu.h"
#include "route/Konwersje.h"

#include <algorithm>
#include <bit>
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
    explicit DekoderSladu(const TablicaMercatora& tablica) : tablica_(tablica) {}

    bool operator()(const TPozycja& p, RekordSladu& r) {
        if (!Czas(p, r.Czas, r.Predkosc))
            return false;
        if (!jestSzer_ || std::memcmp(&szer_, &p.Szerokosc, sizeof szer_) != 0) {
            const auto s = JednostkiSzerokosci(p.Szerokosc.Widok());
            if (!s)
                return false;
            szer_ = p.Szerokosc;
            y_ = tablica_.YStale(*s);
            jestSzer_ = true;
        }
        if (!jestDl_ || std::memcmp(&dl_, &p.Dlugosc, sizeof dl_) != 0) {
            const auto d = JednostkiDlugosci(p.Dlugosc.Widok());
            if (!d)
                return false;
            dl_ = p.Dlugosc;
            x_ = XStale(*d);
            jestDl_ = true;
        }
        r.X = x_;
        r.Y = y_;
        return true;
    }

private:
    bool Czas(const TPozycja& p, std::int64_t& czas, std::uint16_t& predkosc) {
        int v = 0;
        // The date of the record before and the usual time: the time alone is read, in place
        // here (through GodzinaZwykla building the track ran about 3 % slower).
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

    const TablicaMercatora& tablica_;
    KrotkiTekst<8> data_;
    std::int64_t dni_ = 0;
    bool jestData_ = false;
    KrotkiTekst<10> szer_, dl_;
    std::uint32_t x_ = 0, y_ = 0;
    bool jestSzer_ = false, jestDl_ = false;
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
            std::size_t miejsce = 0;
            ciagly_ = Znajdz(c, c, pk, miejsce) < 0;
            if (ciagly_) {
                pk.push_back(biezacy_);
                Wstaw(c, c, miejsce, pk);
            }
            return;
        }
        maks_ = std::max(maks_, r.Predkosc);
        if (c == komorka_)
            return;
        std::size_t miejsce = 0;
        if (const std::int64_t i = Znajdz(komorka_, c, pk, miejsce); i >= 0) {
            PunktSladu& p = pk[static_cast<std::size_t>(i)];
            p.Predkosc = std::max(p.Predkosc, maks_);
            ciagly_ = false;
        } else {
            if (!ciagly_)
                pk.push_back(biezacy_);
            pk.push_back(Punkt(r, 1, maks_));
            Wstaw(komorka_, c, miejsce, pk);
            ciagly_ = true;
        }
        komorka_ = c;
        biezacy_ = Punkt(r, 0, r.Predkosc);
        maks_ = r.Predkosc;
    }

    // The record stays in the cell of the one before: nothing but its speed to note.
    bool TaSamaKomorka(const RekordSladu& r) const {
        return jest_ && !r.Przerwa && Komorka(r.X, r.Y) == komorka_;
    }
    void Predkosc(std::uint16_t v) { maks_ = std::max(maks_, v); }

    // The table is needed only while the band is built.
    void Zwolnij() { sloty_ = std::vector<std::uint64_t>(); }

private:
    static PunktSladu Punkt(const RekordSladu& r, std::uint8_t polaczony, std::uint16_t v) {
        return {r.X, r.Y, r.Indeks, v, polaczony, 0};
    }
    std::uint64_t Komorka(std::uint32_t x, std::uint32_t y) const {
        return (std::uint64_t{x >> przesuniecie_} << 32) | (y >> przesuniecie_);
    }
    static std::uint32_t Klucz(std::uint64_t a, std::uint64_t b) {
        if (a > b)
            std::swap(a, b);
        return static_cast<std::uint32_t>(Mieszaj(Mieszaj(a) ^ b));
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
    // The point of the line between a and b, or -1 and the free slot where it goes. A slot
    // holds the key (whose low bits also place it) and the point's index, so that the table
    // grows without looking at the points.
    std::int64_t Znajdz(std::uint64_t a, std::uint64_t b, const std::vector<PunktSladu>& pk,
                        std::size_t& miejsce) {
        if ((wpisow_ + 1) * 2 > sloty_.size())
            Powieksz();
        const std::uint32_t h = Klucz(a, b);
        const std::size_t maska = sloty_.size() - 1;
        for (std::size_t s = h & maska;; s = (s + 1) & maska) {
            const std::uint64_t w = sloty_[s];
            if (w == 0) {
                miejsce = s;
                return -1;
            }
            if (static_cast<std::uint32_t>(w >> 32) == h) {
                const std::size_t i = static_cast<std::uint32_t>(w) - 1u;
                if (Pasuje(a, b, i, pk))
                    return static_cast<std::int64_t>(i);
            }
        }
    }
    // Enters the last point of pk as the line (or dot) between a and b, in the slot found.
    void Wstaw(std::uint64_t a, std::uint64_t b, std::size_t miejsce,
               const std::vector<PunktSladu>& pk) {
        sloty_[miejsce] = (std::uint64_t{Klucz(a, b)} << 32) | (pk.size());
        ++wpisow_;
    }
    void Powieksz() {
        std::vector<std::uint64_t> nowe(std::max<std::size_t>(64, sloty_.size() * 2), 0);
        const std::size_t maska = nowe.size() - 1;
        for (const std::uint64_t w : sloty_) {
            if (w == 0)
                continue;
            std::size_t s = (w >> 32) & maska;
            while (nowe[s] != 0)
                s = (s + 1) & maska;
            nowe[s] = w;
        }
        sloty_ = std::move(nowe);
    }

    int przesuniecie_;
    bool jest_ = false;
    bool ciagly_ = false; // the last point of the band is biezacy_: a line can go on from it
    std::uint64_t komorka_ = 0;
    PunktSladu biezacy_; // the record that entered the current cell
    std::uint16_t maks_ = 0;
    std::vector<std::uint64_t> sloty_; // key << 32 | (point index + 1), 0 = free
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

} // namespace

const std::vector<PunktSladu>& SladTrasy::Pasmo(int z) const {
    static const std::vector<PunktSladu> brak;
    if (najdrobniejsze_ < 0)
        return brak;
    return pasma_[static_cast<std::size_t>(std::clamp(z, 0, najdrobniejsze_))];
}

void SladTrasy::Wyczysc() {
    auto tablica = std::move(tablica_);
    *this = SladTrasy();
    tablica_ = std::move(tablica);
}

KodIO SladTrasy::Zbuduj(const std::string& plik, std::int64_t ilosc, const OpcjeSladu& opcje) {
    Wyczysc();
    if (!tablica_)
        tablica_ = std::make_shared<const TablicaMercatora>();
    plik_ = plik;
    opcje_ = opcje;
    // The track is built with no progress of its own, and its first file error is returned.
    BezPostepu bezPostepu;
    PrzebiegTrasy przebieg(bezPostepu, nullptr);
    if (!przebieg.Otworz(plik)) {
        Wyczysc();
        return przebieg.Blad();
    }
    if (ilosc >= 0)
        przebieg.Ogranicz(ilosc);
    const std::int64_t n = ilosc < 0 ? przebieg.Ilosc() : std::min(ilosc, przebieg.Ilosc());

    std::vector<BudowaPasma> budowy;
    for (int z = 0; z <= NajwiekszePowiekszenie; ++z)
        budowy.emplace_back(z);
    int zywe = NajwiekszePowiekszenie; // the finest band still built
    std::size_t punktow = 0;
    std::size_t pokazane = 0;
    const auto Porzuc = [&](int z) {
        std::vector<PunktSladu>& pk = pasma_[static_cast<std::size_t>(z)];
        const std::size_t bylo = pk.size();
        pk = std::vector<PunktSladu>();
        budowy[static_cast<std::size_t>(z)].Zwolnij();
        return bylo;
    };
    // A band whose coarser neighbour holds nine in ten of the records adds little to it: the
    // file read back serves those zooms better, and the pass spares its work.
    const auto Nadmiarowe = [&](int z, std::size_t rekordow) {
        return z >= 1 && rekordow > 0 &&
               pasma_[static_cast<std::size_t>(z - 1)].size() * 10 >= rekordow * 9;
    };

    komorki_.assign(std::max<std::size_t>(opcje.KomorekCzasu, 2), KolumnaWykresu());
    bool jestCzas = false;
    Nagrania nagrania(znaczniki_, std::max<std::size_t>(opcje.BudzetZnacznikow, 2));
    CiagloscSladu ciaglosc;
    DekoderSladu dekoder(*tablica_);
    while (static_cast<std::uint64_t>(n) >
           static_cast<std::uint64_t>(rekordowOdcinka_) * NajwiecejOdcinkow)
        rekordowOdcinka_ *= 2;
    odcinki_.assign(static_cast<std::size_t>((n + rekordowOdcinka_ - 1) / rekordowOdcinka_),
                    Odcinek());
    // Both are powers of two: shifts where a division a record would cost more than the rest.
    const int bityOdcinka = std::countr_zero(rekordowOdcinka_);
    int bityKomorki = 0;
    std::int64_t odcinekPoprzedniego = -1;

    RekordSladu r;
    (void)przebieg.Przejdz([&](std::int64_t numer, const TPozycja& p) {
        const std::int64_t i = numer - 1;
        nagrania.Rekord(p);
        if (!dekoder(p, r)) {
            ++pominietych_;
            ciaglosc.Pominiety(p);
            return;
        }
        r.Indeks = static_cast<std::uint32_t>(i);
        r.Przerwa = ciaglosc.Przerwa(p, r.Czas, opcje.PrzerwaSekund);
        nagrania.Pokazany(r);
        zasieg_.Dodaj(r.X, r.Y);
        maksPredkosc_ = std::max(maksPredkosc_, r.Predkosc);

        const auto nr = static_cast<std::size_t>(i >> bityOdcinka);
        Odcinek& o = odcinki_[nr];
        if (o.Pierwszy == BezPokazanych) {
            o.Pierwszy = static_cast<std::uint32_t>(i & (rekordowOdcinka_ - 1));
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
            bityKomorki = 0;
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
            ++bityKomorki;
        }
        komorki_[static_cast<std::size_t>((r.Czas - poczatekCzasu_) >> bityKomorki)].Dodaj(
            r.Predkosc);

        // Cells nest: where a record stays in its cell, it stays in every coarser one too.
        for (int z = zywe; z >= 0; --z) {
            BudowaPasma& b = budowy[static_cast<std::size_t>(z)];
            if (b.TaSamaKomorka(r)) {
                for (int q = z; q >= 0; --q)
                    budowy[static_cast<std::size_t>(q)].Predkosc(r.Predkosc);
                break;
            }
            std::vector<PunktSladu>& pk = pasma_[static_cast<std::size_t>(z)];
            const std::size_t przed = pk.size();
            b.Dodaj(r, pk);
            punktow += pk.size() - przed;
        }
        // Over the budget the finest band goes: the file is read back for those zooms.
        while (punktow > opcje.BudzetPasm && zywe >= 0)
            punktow -= Porzuc(zywe--);
        if (++pokazane % 4096 == 0) {
            while (Nadmiarowe(zywe, pokazane))
                punktow -= Porzuc(zywe--);
            // A band on its way to several times the whole budget goes before it costs more.
            while (zywe >= 0 &&
                   pasma_[static_cast<std::size_t>(zywe)].size() * static_cast<std::uint64_t>(n) >
                       4 * opcje.BudzetPasm * static_cast<std::uint64_t>(i + 1))
                punktow -= Porzuc(zywe--);
        }
    });
    while (Nadmiarowe(zywe, pokazane))
        punktow -= Porzuc(zywe--);
    nagrania.Zamknij();
    rekordow_ = n;
    if (!przebieg.Zamknij()) {
        Wyczysc();
        return przebieg.Blad();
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

OdczytOdcinkow SladTrasy::OdczytObszaru(const ObszarSwiata& obszar) const {
    OdczytOdcinkow o;
    for (std::uint32_t nr = 0; nr < odcinki_.size(); ++nr)
        if (odcinki_[nr].Pierwszy != BezPokazanych && odcinki_[nr].Obszar.Przecina(obszar))
            o.odcinki_.push_back(nr);
    return o;
}

OdczytOdcinkow SladTrasy::OdczytCzasu(std::int64_t od, std::int64_t doCzasu) const {
    OdczytOdcinkow o;
    for (std::uint32_t nr = 0; nr < odcinki_.size(); ++nr) {
        const Odcinek& d = odcinki_[nr];
        if (d.Pierwszy != BezPokazanych && d.CzasDo >= od && d.CzasOd < doCzasu)
            o.odcinki_.push_back(nr);
    }
    return o;
}

bool SladTrasy::CzytajDalej(OdczytOdcinkow& o, std::size_t rekordow,
                            const OdbiorcaRekordow& f) const {
    if (o.Skonczony())
        return true;
    PlikRekordow we;
    if (we.Otworz(plik_) != IO_OK)
        return false;
    DekoderSladu dekoder(*tablica_);
    TPozycja p;
    RekordSladu r;
    std::size_t przeczytane = 0;
    const auto Koniec = [&](bool dobrze) {
        (void)we.Zamknij();
        return dobrze;
    };
    while (!o.Skonczony() && przeczytane < rekordow) {
        const std::uint32_t nr = o.odcinki_[o.nastepny_];
        const Odcinek& d = odcinki_[nr];
        const std::int64_t koniec =
            std::min<std::int64_t>(rekordow_, (std::int64_t{nr} + 1) * rekordowOdcinka_);
        if (o.rekord_ < 0) {
            o.rekord_ = std::int64_t{nr} * rekordowOdcinka_ + d.Pierwszy;
            // Runs read one after another go on as the file does; after a gap a piece starts.
            o.dalej_ = o.poprzedniOdcinek_ + 1 == static_cast<std::int64_t>(nr);
            o.pierwszyWOdcinku_ = true;
        }
        for (; o.rekord_ < koniec && przeczytane < rekordow; ++o.rekord_, ++przeczytane) {
            if (we.CzytajRekord(o.rekord_, p) != IO_OK)
                return Koniec(false);
            if (!dekoder(p, r)) {
                o.ciaglosc_.Pominiety(p);
                continue;
            }
            r.Indeks = static_cast<std::uint32_t>(o.rekord_);
            const bool przerwa = o.ciaglosc_.Przerwa(p, r.Czas, opcje_.PrzerwaSekund);
            // The first shown record of a run breaks as the pass found; the rest as they go.
            r.Przerwa = o.pierwszyWOdcinku_ ? d.PrzerwaNaPoczatku || !o.dalej_ : przerwa;
            o.pierwszyWOdcinku_ = false;
            if (!f(r)) {
                o.nastepny_ = o.odcinki_.size();
                return Koniec(true);
            }
        }
        if (o.rekord_ < koniec)
            break; // the slice is used up inside this run
        // A line from this run into a run not read next: its far end, the next shown record.
        const bool czytanyNastepny =
            o.nastepny_ + 1 < o.odcinki_.size() && o.odcinki_[o.nastepny_ + 1] == nr + 1;
        if (!czytanyNastepny) {
            std::uint32_t q = nr + 1;
            while (q < odcinki_.size() && odcinki_[q].Pierwszy == BezPokazanych)
                ++q;
            if (q < odcinki_.size() && !odcinki_[q].PrzerwaNaPoczatku) {
                const std::int64_t i = std::int64_t{q} * rekordowOdcinka_ + odcinki_[q].Pierwszy;
                if (we.CzytajRekord(i, p) != IO_OK)
                    return Koniec(false);
                DekoderSladu osobny(*tablica_);
                if (osobny(p, r)) {
                    r.Indeks = static_cast<std::uint32_t>(i);
                    r.Przerwa = false;
                    if (!f(r)) {
                        o.nastepny_ = o.odcinki_.size();
                        return Koniec(true);
                    }
                }
            }
        }
        o.poprzedniOdcinek_ = nr;
        ++o.nastepny_;
        o.rekord_ = -1;
    }
    return Koniec(true);
}

bool SladTrasy::CzytajOdcinki(std::vector<std::uint32_t> odcinki, const OdbiorcaRekordow& f) const {
    OdczytOdcinkow o;
    o.odcinki_ = std::move(odcinki);
    return CzytajDalej(o, std::numeric_limits<std::size_t>::max(), f);
}

std::optional<RekordSladu> SladTrasy::NajblizszyRekord(std::uint32_t x, std::uint32_t y,
                                                       std::uint32_t promien,
                                                       std::size_t najwiecej) const {
    const auto Odejmij = [](std::uint32_t a, std::uint32_t b) { return a > b ? a - b : 0u; };
    const auto Dodaj = [](std::uint32_t a, std::uint32_t b) {
        return static_cast<std::uint32_t>(
            std::min<std::uint64_t>(0xFFFFFFFFu, std::uint64_t{a} + b));
    };
    OdczytOdcinkow o = OdczytObszaru(
        {Odejmij(x, promien), Odejmij(y, promien), Dodaj(x, promien), Dodaj(y, promien)});
    std::optional<RekordSladu> najblizszy;
    double najmniej = static_cast<double>(promien) * static_cast<double>(promien);
    (void)CzytajDalej(o, najwiecej, [&](const RekordSladu& r) {
        const double dx = static_cast<double>(r.X) - x, dy = static_cast<double>(r.Y) - y;
        const double d = dx * dx + dy * dy;
        if (d <= najmniej && (!najblizszy || d < najmniej)) {
            najmniej = d;
            najblizszy = r;
        }
        return true;
    });
    return najblizszy;
}

const std::vector<PunktSladu>& SladTrasy::Punkty(int z) {
    z = std::clamp(z, NajmniejszePowiekszenie, NajwiekszePowiekszenie);
    poziomPunktow_ = std::max(0, std::min(z, najdrobniejsze_));
    return Pasmo(z);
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
        // A little past each edge, so that lines leave the chart as the route goes on; read
        // for a span either side, so that panning on reads nothing.
        const std::int64_t zapas = (doCzasu - od) / 20 + 1;
        const auto Wczytaj = [&](std::int64_t a, std::int64_t b) {
            OdczytOdcinkow odczyt = OdczytCzasu(a, b);
            if (odczyt.Odcinkow() * rekordowOdcinka_ > opcje_.BudzetOdczytu)
                return false;
            std::vector<RekordSladu> nowe;
            if (!CzytajDalej(odczyt, std::numeric_limits<std::size_t>::max(),
                             [&](const RekordSladu& r) {
                                 nowe.push_back(r);
                                 return true;
                             }))
                return false;
            wykresRekordy_ = std::move(nowe);
            wykresOd_ = a;
            wykresDo_ = b;
            return true;
        };
        const std::int64_t dlugosc = doCzasu - od;
        // Past the budget the envelope serves: a span read anew at every step of a pan would
        // cost each frame as much as the budget.
        const bool mam = (wykresOd_ <= od - zapas && wykresDo_ >= doCzasu + zapas) ||
                         Wczytaj(od - dlugosc, doCzasu + dlugosc);
        if (mam) {
            std::size_t wSpanie = 0;
            for (const RekordSladu& r : wykresRekordy_) {
                if (r.Czas < od - zapas || r.Czas >= doCzasu + zapas)
                    continue;
                rekordy.push_back(r);
                wSpanie += r.Czas >= od && r.Czas < doCzasu;
            }
            if (wSpanie <= static_cast<std::size_t>(kolumn) * 4)
                return;
            kolumny.assign(static_cast<std::size_t>(kolumn), KolumnaWykresu());
            for (const RekordSladu& r : rekordy)
                if (r.Czas >= od && r.Czas < doCzasu)
                    kolumny[static_cast<std::size_t>(std::clamp(Kolumna(r.Czas), 0, kolumn - 1))]
                        .Dodaj(r.Predkosc);
            rekordy.clear();
            return;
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
    DekoderSladu dekoder(*tablica_);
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
    b += wykresRekordy_.capacity() * sizeof(RekordSladu);
    return b;
}

} // namespace trasograf
