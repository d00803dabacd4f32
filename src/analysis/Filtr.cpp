#include "analysis/Filtr.h"

#include "analysis/PrzebiegTrasy.h"
#include "route/ChwilaRekordu.h"
#include "route/DataCzas.h"
#include "route/Konwersje.h"
#include "route/Liczby.h"
#include "route/PlikRekordow.h"
#include "route/PlikSystemowy.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace trasograf {

namespace {

template <std::size_t N> bool Caly(const KrotkiTekst<N>& t) {
    return t.Dlugosc <= N;
}

std::optional<TDataCzas> DataPozycji(std::string_view data) {
    const auto d = CzytajDateRekordu(data, StulecieRoku::ZDwochCyfr);
    if (!d)
        return std::nullopt;
    return d->Dni;
}

// The value of KodujCzas for those seconds: its sum of the parts' milliseconds is exact, as is
// this product, so that a bound made by it compares equal.
double CzasZSekund(int sekundy) {
    return static_cast<double>(sekundy) * 1000.0 / 86400000.0;
}

std::optional<double> CzasPozycji(std::string_view godzina) {
    const int s = CzytajGodzineRekordu(godzina);
    if (s < 0)
        return std::nullopt;
    return CzasZSekund(s);
}

} // namespace

std::optional<TDataCzas> ChwilaPozycji(const TPozycja& p) {
    if (!Caly(p.Data) || !Caly(p.Godzina))
        return std::nullopt;
    const auto data = DataPozycji(p.Data.Widok());
    const auto czas = CzasPozycji(p.Godzina.Widok());
    if (!data || !czas)
        return std::nullopt;
    return *data + *czas;
}

std::optional<DekodowanaPozycja> DekodujPozycje(const TPozycja& p) {
    if (!Caly(p.Data) || !Caly(p.Godzina) || !Caly(p.Predkosc))
        return std::nullopt;
    const auto data = DataPozycji(p.Data.Widok());
    if (!data)
        return std::nullopt;
    const auto czas = CzasPozycji(p.Godzina.Widok());
    if (!czas)
        return std::nullopt;
    const auto v = LiczbaScisle(p.Predkosc.Widok());
    if (!v)
        return std::nullopt;
    return DekodowanaPozycja{*data, *czas, static_cast<std::uint16_t>(*v)};
}

namespace {
// Thousands of records in a row share one date: its text is decoded once.
class Dekoder {
public:
    // False when the record does not decode. Inlined into each search's loop: called from two,
    // the compiler would call it for every record.
    [[gnu::always_inline]] bool operator()(const TPozycja& p, DekodowanaPozycja& d) {
        if (!Caly(p.Data) || !Caly(p.Godzina) || !Caly(p.Predkosc))
            return false;
        // The whole field, unused bytes included: equal bytes are surely the same text.
        if (!jest_ || std::memcmp(&ostatnia_, &p.Data, sizeof ostatnia_) != 0) {
            const auto data = DataPozycji(p.Data.Widok());
            if (!data)
                return false;
            ostatnia_ = p.Data;
            data_ = *data;
            jest_ = true;
        }
        const int sekundy = CzytajGodzineRekordu(p.Godzina.Widok());
        if (sekundy < 0)
            return false;
        const double czas = CzasZSekund(sekundy);
        int cyfry = 0;
        auto v = static_cast<std::uint16_t>(0);
        if (PredkoscCyframi(p.Predkosc, cyfry)) {
            v = static_cast<std::uint16_t>(cyfry);
        } else {
            const auto liczba = LiczbaScisle(p.Predkosc.Widok());
            if (!liczba)
                return false;
            v = static_cast<std::uint16_t>(*liczba);
        }
        d = DekodowanaPozycja{data_, czas, v};
        return true;
    }

private:
    KrotkiTekst<8> ostatnia_;
    TDataCzas data_ = 0;
    bool jest_ = false;
};
} // namespace

bool TestDaty(const TKryteria& k, const DekodowanaPozycja& d) {
    const TDataCzas chwila = k.DataBezGodziny ? d.Data : d.Data + d.Czas;
    return k.OdDnia <= chwila && chwila <= k.DoDnia;
}

bool TestGodzin(const TKryteria& k, double czas) {
    if (k.OdGodz <= k.DoGodz)
        return k.OdGodz <= czas && czas <= k.DoGodz;
    return (k.OdGodz <= czas && czas < 1) || (0 <= czas && czas <= k.DoGodz);
}

bool TestPredkosci(const TKryteria& k, std::uint16_t predkosc) {
    // The bounds are taken as their low 8 bits; the dialog never gives more than 200.
    const auto od = static_cast<std::uint8_t>(k.OdV), d = static_cast<std::uint8_t>(k.DoV);
    return od <= predkosc && predkosc <= d;
}

namespace {

// How a search leaves a record: on to the next one, or the pass ends at a file error (told
// already) or at a record that does not decode.
enum class Dalej : unsigned char { Tak, Koniec, ZlyFormat };

// The range search: every record within the dates, the daily hours and the speeds.
struct SzukaniePrzedzialu {
    const TKryteria& K;

    template <class Przebieg, class Blad>
    Dalej operator()(std::int64_t, const TPozycja& p, const DekodowanaPozycja& d, Przebieg&,
                     PlikRekordow& wy, const Blad& blad) {
        if (TestDaty(K, d) && TestGodzin(K, d.Czas) && TestPredkosci(K, d.Predkosc)) {
            if (const KodIO kod = wy.Zapisz(p); kod != IO_OK) {
                blad(kod);
                return Dalej::Koniec;
            }
        }
        return Dalej::Tak;
    }
    template <class Blad> void Zakoncz(const TPozycja&, PlikRekordow&, const Blad&) {}
};

// The recording-moments search: every start of a recording (a record with the power-on mark)
// within the dates, after the end of the recording before it (the record before the start,
// when it is no start and its day is within the dates); last, the end of the last recording.
class SzukanieMomentow {
public:
    explicit SzukanieMomentow(const TKryteria& k) : k_(k) {}

    // A record read back that fails is told by the frame and ends the pass.
    template <class Przebieg, class Blad>
    Dalej operator()(std::int64_t i, TPozycja& p, const DekodowanaPozycja& d, Przebieg& we,
                     PlikRekordow& wy, const Blad& blad) {
        const bool t1 = TestDaty(k_, d);
        if (p.Wlaczenie && t1) {
            if (i > 1) {
                if (!we.Czytaj(i - 2, poprzednia_))
                    return Dalej::Koniec;
                const auto dp = ChwilaPozycji(poprzednia_);
                if (!dp)
                    return Dalej::ZlyFormat;
                const TDataCzas dzien = std::floor(*dp);
                if (!poprzednia_.Wlaczenie && k_.OdDnia <= dzien && dzien <= k_.DoDnia) {
                    if (const KodIO kod = wy.Zapisz(poprzednia_); kod != IO_OK) {
                        blad(kod);
                        return Dalej::Koniec;
                    }
                }
            }
            if (!we.Czytaj(i - 1, p))
                return Dalej::Koniec;
            if (const KodIO kod = wy.Zapisz(p); kod != IO_OK) {
                blad(kod);
                return Dalej::Koniec;
            }
            nrOstatniegoStartu_ = i;
        }
        if (t1 && !p.Wlaczenie) {
            KopiujPozycje(&kandydat_, &p);
            jestKandydat_ = true;
            nrKandydata_ = i;
        }
        return Dalej::Tak;
    }
    // After the last record read, `ostatnia`, when no file error ended the pass.
    template <class Blad>
    void Zakoncz(const TPozycja& ostatnia, PlikRekordow& wy, const Blad& blad) {
        // A candidate before the last start was written already, as the end of its recording.
        if (jestKandydat_ && !ostatnia.Wlaczenie && nrKandydata_ > nrOstatniegoStartu_) {
            if (const KodIO kod = wy.Zapisz(kandydat_); kod != IO_OK)
                blad(kod);
        }
    }

private:
    const TKryteria& k_;
    TPozycja poprzednia_;
    bool jestKandydat_ = false;
    TPozycja kandydat_;
    std::int64_t nrKandydata_ = 0;
    std::int64_t nrOstatniegoStartu_ = 0; // the last start of a recording written
};

// What both searches share: the pass over the source (PrzebiegTrasy) with the result created
// beside it, each record decoded and handed to the search; then the result counted and
// closed. A template over the search, so that each compiles to a loop of its own with its
// step and the decoder inlined, no dearer per record than one loop holding both searches.
template <class Szukanie>
WynikFiltru Przeszukaj(const std::string& zrodlo, const std::string& wynik,
                       const char* tekstPostepu, IPostep& postep, Szukanie& szukanie) {
    WynikFiltru w;
    PrzebiegTrasy przebieg(postep, tekstPostepu);
    if (!przebieg.Otworz(zrodlo))
        return w;
    // The result is normally a file of its own, written over in place; when it is the very
    // file being read, it is created empty, so that no record is read back from the result.
    PlikRekordow wy;
    const bool tenSam = dysk::TenSam(zrodlo, wynik);
    if (const KodIO kod = tenSam ? wy.Utworz(wynik) : wy.Nadpisz(wynik); kod != IO_OK) {
        postep.Blad(kod);
        return w;
    }
    w.Otwarty = true;
    przebieg.Ogranicz(std::numeric_limits<std::int32_t>::max());
    w.IloscPozycjiTrasy = static_cast<std::int32_t>(
        std::min<std::int64_t>(przebieg.Ilosc(), std::numeric_limits<std::int32_t>::max()));

    Dekoder dekoduj;
    bool formatDobry = true;
    // A seek, read or write that fails is a file error, not a bad route: the user is told
    // the error and the pass ends without a view.
    const auto blad = [&](KodIO kod) {
        postep.Blad(kod);
        w.BladDostepu = true;
    };
    (void)przebieg.Przejdz([&](std::int64_t i, TPozycja& p) {
        DekodowanaPozycja d;
        if (!dekoduj(p, d)) {
            formatDobry = false;
            return false;
        }
        if (const Dalej dalej = szukanie(i, p, d, przebieg, wy, blad); dalej != Dalej::Tak) {
            formatDobry = dalej != Dalej::ZlyFormat;
            return false;
        }
        return true;
    });
    w.BladDostepu = w.BladDostepu || przebieg.BladOdczytu();
    (void)przebieg.Zamknij();

    if (!w.BladDostepu)
        szukanie.Zakoncz(przebieg.Rekord(), wy, blad);
    if (!formatDobry)
        w.IloscPozycjiTrasy = 0;
    std::int64_t zapisane = 0;
    (void)wy.Ilosc(zapisane);
    w.IloscPozycji = static_cast<std::int32_t>(zapisane);
    w.DaneFiltrowane = w.IloscPozycji < w.IloscPozycjiTrasy;
    if (const KodIO kod = wy.Zamknij(); kod != IO_OK)
        blad(kod);
    return w;
}

} // namespace

WynikFiltru Filtruj(const std::string& zrodlo, const std::string& wynik, const TKryteria& k,
                    const char* tekstPostepu, IPostep& postep) {
    if (k.PowerOnFiltr) {
        SzukanieMomentow momenty(k);
        return Przeszukaj(zrodlo, wynik, tekstPostepu, postep, momenty);
    }
    SzukaniePrzedzialu przedzial{k};
    return Przeszukaj(zrodlo, wynik, tekstPostepu, postep, przedzial);
}

} // namespace trasograf
