// NMEA 0183 logs: RMC gives date, time, position and speed; GGA a position and time for an
// epoch that has no RMC, dated by the nearest RMC.

#include "analysis/formaty/CzytnikiTras.h"
#include "analysis/formaty/PolaPlikow.h"
#include "route/Liczby.h"

#include <cmath>
#include <string>
#include <vector>

namespace trasograf {

namespace {

constexpr double WezelKmh = 1.852;
constexpr std::size_t NajdluzszaLinia = 1024;  // a sentence has at most 82 characters
constexpr std::size_t NajwiecejBezDaty = 4096; // undated GGAs held for the first RMC
constexpr int NajdluzszyOdstepGga = 60;        // seconds between fixes of one run

int Hex(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

int Cyfry(std::string_view t, std::size_t od) {
    if (od + 2 > t.size() || t[od] < '0' || t[od] > '9' || t[od + 1] < '0' || t[od + 1] > '9')
        return -1;
    return (t[od] - '0') * 10 + (t[od + 1] - '0');
}

// ddmm.mmmm (or dddmm.mmmm) and its hemisphere letter as signed degrees.
std::optional<double> Stopnie(std::string_view wartosc, std::string_view litera, char ujemna) {
    const auto v = LiczbaXml(wartosc);
    // No coordinate has more than 180 degrees: a longer number is no position (and would not
    // fit the integer the degrees are cut with).
    if (!v || *v < 0 || *v >= 18100 || litera.size() != 1)
        return std::nullopt;
    const double st = std::floor(*v / 100);
    const double minuty = *v - st * 100;
    if (minuty >= 60)
        return std::nullopt;
    const double w = st + minuty / 60.0;
    return litera[0] == ujemna ? -w : w;
}

// hhmmss with an optional fraction as seconds of the day, rounded to the nearest (86400 is
// the next midnight).
std::optional<int> CzasDnia(std::string_view t) {
    const int h = Cyfry(t, 0), m = Cyfry(t, 2), s = Cyfry(t, 4);
    if (h < 0 || m < 0 || s < 0 || h > 23 || m > 59 || s > 60 || (t.size() > 6 && t[6] != '.'))
        return std::nullopt;
    const int pol = t.size() > 7 && t[7] >= '5' && t[7] <= '9' ? 1 : 0;
    return h * 3600 + m * 60 + (s == 60 ? 59 : s) + pol;
}

// ddmmyy as days since 1 January 1970; two-digit years from 80 on are the 1900s.
std::optional<std::int64_t> Dzien(std::string_view t) {
    const int d = Cyfry(t, 0), m = Cyfry(t, 2), r = Cyfry(t, 4);
    if (d < 0 || m < 0 || r < 0 || t.size() != 6)
        return std::nullopt;
    const auto s = SekundyDaty(r >= 80 ? 1900 + r : 2000 + r, m, d, 0, 0, 0);
    if (!s)
        return std::nullopt;
    return *s / 86400;
}

struct Fix {
    std::optional<double> Szerokosc, Dlugosc;
    std::optional<int> Czas; // seconds of the day, UTC
};

class CzytnikNmea {
public:
    CzytnikNmea(ZapisPunktow& zapis, WynikImportu& w) : zapis_(zapis), w_(w) {}

    // False when the reading ends here: a failed write. A line that cannot be read is counted
    // and left out; so is each piece of one that holds more than a sentence.
    bool Linia(std::string_view t, std::int64_t nr, bool zaDluga) {
        if (nr == 1 && t.substr(0, 3) == "\xEF\xBB\xBF")
            t.remove_prefix(3); // a byte-order mark
        if (zaDluga)
            return Pominiety(BladImportu::ZdanieNmea, nr);
        for (;;) {
            const std::size_t dolar = t.find('$');
            if (!Pusty(t.substr(0, dolar)))
                Pominiety(BladImportu::ZdanieNmea, nr);
            if (dolar == std::string_view::npos)
                return true;
            t.remove_prefix(dolar + 1);
            const std::size_t nastepny = t.find('$');
            if (!Zdanie(t.substr(0, nastepny), nr))
                return false;
            if (nastepny == std::string_view::npos)
                return true;
            t.remove_prefix(nastepny);
        }
    }

    // When not one sentence could be read, the log is refused at its first bad line.
    void Rozstrzygnij() {
        if (!przeczytane_ && pierwszyBlad_ != BladImportu::Brak) {
            w_.Blad = pierwszyBlad_;
            w_.Linia = liniaBledu_;
        }
    }

    bool Koniec() {
        if (oczekujacy_) {
            const Fix g = *oczekujacy_;
            oczekujacy_.reset();
            if (!PunktGga(g, false))
                return false;
        }
        return Datuj(std::nullopt, std::nullopt); // no RMC ever came: they stay undated
    }

private:
    std::string_view Pole(std::size_t i) const {
        return i < pola_.size() ? pola_[i] : std::string_view();
    }

    // Blanks, line ends and the NUL bytes a power loss leaves.
    static bool Pusty(std::string_view t) {
        for (const char c : t)
            if (c != ' ' && c != '\t' && c != '\r' && c != '\0')
                return false;
        return true;
    }

    bool Pominiety(BladImportu b, std::int64_t nr) {
        ++(b == BladImportu::SumaKontrolna ? w_.Wiersze.SumaKontrolna : w_.Wiersze.Obce);
        if (pierwszyBlad_ == BladImportu::Brak) {
            pierwszyBlad_ = b;
            liniaBledu_ = nr;
        }
        return true;
    }

    // One sentence after its "$"; false after a failed write.
    bool Zdanie(std::string_view tresc, std::int64_t nr) {
        while (!tresc.empty() &&
               (tresc.back() == '\r' || tresc.back() == ' ' || tresc.back() == '\t'))
            tresc.remove_suffix(1);
        for (const char c : tresc)
            if (c < ' ' || c > '~') // a sentence is printable ASCII: this one was cut by garbage
                return Pominiety(BladImportu::ZdanieNmea, nr);
        if (const auto gwiazdka = tresc.find('*'); gwiazdka != std::string_view::npos) {
            const std::string_view suma = tresc.substr(gwiazdka + 1);
            tresc = tresc.substr(0, gwiazdka);
            int x = 0;
            for (const char c : tresc)
                x ^= static_cast<unsigned char>(c);
            if (suma.size() != 2 || Hex(suma[0]) < 0 || Hex(suma[1]) < 0 ||
                Hex(suma[0]) * 16 + Hex(suma[1]) != x)
                return Pominiety(BladImportu::SumaKontrolna, nr);
        }
        przeczytane_ = true;
        pola_.clear();
        std::size_t od = 0;
        for (;;) {
            const auto przecinek = tresc.find(',', od);
            pola_.push_back(
                tresc.substr(od, przecinek == std::string_view::npos ? przecinek : przecinek - od));
            if (przecinek == std::string_view::npos)
                break;
            od = przecinek + 1;
        }
        const std::string_view adres = pola_[0];
        if (adres.size() != 5 || adres[0] == 'P')
            return true; // a proprietary sentence
        const std::string_view rodzaj = adres.substr(2);
        if (rodzaj == "RMC")
            return Rmc();
        if (rodzaj == "GGA")
            return Gga();
        return true;
    }

    bool Rmc() {
        if (Pole(2) != "A")
            return true; // no fix
        Fix f{Stopnie(Pole(3), Pole(4), 'S'), Stopnie(Pole(5), Pole(6), 'W'), CzasDnia(Pole(1))};
        const auto dzien = Dzien(Pole(9));
        if (oczekujacy_) {
            const Fix g = *oczekujacy_;
            oczekujacy_.reset();
            // A GGA of the same epoch is the same fix with less in it.
            if (!(g.Czas && f.Czas && *g.Czas == *f.Czas)) {
                if (!dataRmc_ || !czasRmc_) {
                    bezDaty_.push_back(g);
                } else {
                    dataRmc_ = dzien;
                    czasRmc_ = f.Czas;
                    if (!PunktGga(g, true))
                        return false;
                }
            }
        }
        if (!Datuj(dzien, f.Czas))
            return false;
        dataRmc_ = dzien;
        czasRmc_ = f.Czas;
        PunktTrasy p;
        p.Szerokosc = f.Szerokosc;
        p.Dlugosc = f.Dlugosc;
        if (dzien && f.Czas)
            p.CzasUtc = *dzien * 86400 + *f.Czas;
        if (const auto v = LiczbaXml(Pole(7)))
            p.PredkoscKmh = *v * WezelKmh;
        return zapis_.Punkt(p);
    }

    bool Gga() {
        const std::string_view jakosc = Pole(6);
        if (jakosc.empty() || jakosc == "0")
            return true; // no fix
        const Fix f{Stopnie(Pole(2), Pole(3), 'S'), Stopnie(Pole(4), Pole(5), 'W'),
                    CzasDnia(Pole(1))};
        if (f.Czas && czasRmc_ && *f.Czas == *czasRmc_)
            return true; // the RMC of this epoch came first
        if (oczekujacy_) {
            const Fix g = *oczekujacy_;
            oczekujacy_.reset();
            if (!PunktGga(g, false))
                return false;
        }
        oczekujacy_ = f; // an RMC of the same epoch may follow
        return true;
    }

    // A GGA dated by the last RMC, which came after it (rmcPozniej) or before it; a time of day
    // on the far side of that RMC's time crossed midnight.
    bool PunktGga(const Fix& g, bool rmcPozniej) {
        if (!dataRmc_ || !czasRmc_) {
            // Before the first RMC: held until one dates it, as many as a long cold start has.
            if (bezDaty_.size() >= NajwiecejBezDaty && !Datuj(std::nullopt, std::nullopt))
                return false;
            bezDaty_.push_back(g);
            return true;
        }
        PunktTrasy p;
        p.Szerokosc = g.Szerokosc;
        p.Dlugosc = g.Dlugosc;
        if (g.Czas && dataRmc_ && czasRmc_) {
            std::int64_t dzien = *dataRmc_;
            if (rmcPozniej && *g.Czas > *czasRmc_)
                --dzien;
            else if (!rmcPozniej && *g.Czas < *czasRmc_)
                ++dzien;
            p.CzasUtc = dzien * 86400 + *g.Czas;
        }
        return zapis_.Punkt(p);
    }

    // The GGAs held before the first RMC, dated back from its date and time (dzien, czas) for
    // as long as their times run on without a gap; the ones before a gap, or all of them
    // without an RMC, are written undated.
    bool Datuj(std::optional<std::int64_t> dzien, std::optional<int> czas) {
        std::size_t od = bezDaty_.size(); // the first one dated
        std::vector<std::int64_t> utc(bezDaty_.size());
        if (dzien && czas) {
            std::int64_t d = *dzien;
            int nastepny = *czas;
            while (od > 0 && bezDaty_[od - 1].Czas) {
                const int t = *bezDaty_[od - 1].Czas;
                const int odstep = (nastepny - t + 86400) % 86400;
                if (odstep > NajdluzszyOdstepGga)
                    break;
                if (t > nastepny)
                    --d; // midnight between them
                utc[--od] = d * 86400 + t;
                nastepny = t;
            }
        }
        for (std::size_t i = 0; i < bezDaty_.size(); ++i) {
            PunktTrasy p;
            p.Szerokosc = bezDaty_[i].Szerokosc;
            p.Dlugosc = bezDaty_[i].Dlugosc;
            if (i >= od)
                p.CzasUtc = utc[i];
            if (!zapis_.Punkt(p))
                return false;
        }
        bezDaty_.clear();
        return true;
    }

    ZapisPunktow& zapis_;
    WynikImportu& w_;
    std::vector<Fix> bezDaty_;
    std::vector<std::string_view> pola_;
    std::optional<Fix> oczekujacy_; // a GGA waiting for the next sentence
    std::optional<std::int64_t> dataRmc_;
    std::optional<int> czasRmc_;
    bool przeczytane_ = false; // a sentence was read
    BladImportu pierwszyBlad_ = BladImportu::Brak;
    std::int64_t liniaBledu_ = 0;
};

} // namespace

void CzytajNmea(PlikWejsciowy& plik, ZapisPunktow& zapis, PostepCzytania& postep, WynikImportu& w) {
    w.Format = FormatImportu::Nmea;
    CzytnikNmea c(zapis, w);
    std::string linia;
    bool zaDluga = false;
    std::int64_t nr = 0;
    for (;;) {
        const std::string_view porcja = plik.Porcja();
        if (porcja.empty())
            break;
        for (const char z : porcja) {
            if (z != '\n') {
                if (linia.size() < NajdluzszaLinia)
                    linia += z;
                else
                    zaDluga = true;
                continue;
            }
            if (!c.Linia(linia, ++nr, zaDluga))
                return;
            linia.clear();
            zaDluga = false;
        }
        if (!postep.Krok()) {
            w.Blad = BladImportu::Przerwany;
            return;
        }
    }
    if (plik.Kod() != IO_OK)
        return;
    if ((!linia.empty() || zaDluga) && !c.Linia(linia, ++nr, zaDluga))
        return;
    if (c.Koniec())
        c.Rozstrzygnij();
}

} // namespace trasograf
