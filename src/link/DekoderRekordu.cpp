/*
 * Converts raw record bytes into position slots and then filters, smooths and hands on those
 * slots. BajtRekordu appends decimal digits to one text, Dekoduj cuts that text by fixed places
 * into a slot, and Akceptuj later walks the slots of a confirmed block. Start must come first,
 * since without a zone the times cannot be made local. The reference flag, the previous speed and
 * the rejection counters carry over from block to block, so blocks have to be accepted in the
 * order they were received.
 */
#include "link/DekoderRekordu.h"

#include "route/ChwilaRekordu.h"
#include "route/DataCzas.h"
#include "route/Konwersje.h"

namespace trasograf {

namespace {
constexpr int PredkoscMaksymalna = 200;  // km/h; faster records are GPS noise
// Lies above PredkoscMaksymalna on purpose: the speed check in Akceptuj then drops such a record
// without a separate test.
constexpr const char* ZnakBledu = "300"; // a record whose time could not be made local

std::string DwieCyfry(int v) {
    std::string t = std::to_string(v);
    DopelnijZerami(2, t);
    return t;
}

// Knots to whole km/h, halves to the even neighbour, computed exactly in thousandths.
int WezlyNaKmh(std::int64_t wezly) {
    // A knot is 1.852 km/h, so 125 knots give 231500 thousandths: the remainder is exactly 500 and
    // 231 is odd, hence 232. For 375 knots, 694500 stays at the even 694.
    const std::int64_t tysieczne = wezly * 1852;
    std::int64_t kmh = tysieczne / 1000;
    const std::int64_t reszta = tysieczne % 1000;
    if (reszta > 500 || (reszta == 500 && kmh % 2 != 0))
        ++kmh;
    return static_cast<int>(kmh);
}

// Unsigned numbers separated by one character each, as many as the array holds.
template <std::size_t N>
bool Pola(std::string_view tekst, char separator, std::array<int, N>& wynik) {
    std::size_t i = 0;
    for (std::size_t pole = 0; pole < N; ++pole) {
        if (pole > 0) {
            if (i >= tekst.size() || tekst[i] != separator)
                return false;
            ++i;
        }
        const std::size_t start = i;
        long v = 0;
        // At most six digits are taken per field, which keeps the value small; a seventh digit
        // then fails as a wrong separator or as leftover text.
        while (i < tekst.size() && tekst[i] >= '0' && tekst[i] <= '9' && i - start < 6)
            v = v * 10 + (tekst[i++] - '0');
        if (i == start)
            return false;
        wynik[pole] = static_cast<int>(v);
    }
    return i == tekst.size();
}
} // namespace

std::optional<std::string> KorektaUTC(std::string_view godzina, std::string& data, int offset) {
    const auto h = LiczbaScisle(godzina);
    if (!h)
        return std::nullopt;
    // One day is the largest carry handled, so the offset must keep the sum between -24 and 47.
    // For "23" on 31/12/24 with offset 2, the sum 25 becomes hour 01 and the date 01/01/25.
    auto t = static_cast<int>(*h) + offset;
    int przesuniecie = 0;
    if (t >= 24) {
        t -= 24;
        przesuniecie = 1;
    } else if (t < 0) {
        t += 24;
        przesuniecie = -1;
    }
    // The date is parsed only when it has to change; without a carry an unreadable date passes
    // through untouched.
    if (przesuniecie != 0) {
        const auto dzien = LiczbaScisle(Znaki(data, 1, 2));
        const auto miesiac = LiczbaScisle(Znaki(data, 4, 2));
        const auto rok = LiczbaScisle("20" + std::string(Znaki(data, 7, 2)));
        if (!dzien || !miesiac || !rok)
            return std::nullopt;
        const auto d =
            KodujDate(static_cast<int>(*rok), static_cast<int>(*miesiac), static_cast<int>(*dzien));
        if (!d)
            return std::nullopt;
        const RozbitaData n = DekodujDate(*d + przesuniecie);
        // Going back from 01/01/00 lands in 1999, which must come out as 99.
        const int rr = n.Rok >= 2000 ? n.Rok - 2000 : n.Rok - 1900;
        data = DwieCyfry(n.Dzien) + "/" + DwieCyfry(n.Miesiac) + "/" + DwieCyfry(rr);
    }
    return DwieCyfry(t);
}

std::optional<std::string> GodzinaLokalna(std::string_view hhmmss, std::string& data,
                                          const StrefaCzasu& strefa) {
    const std::string_view minuty = Znaki(hhmmss, 3, 4);
    // With a fixed whole-hour offset the minutes and seconds are copied as they are, and only the
    // hour is checked. The general path below validates the full date and time, because it
    // computes with them.
    if (const auto godziny = strefa.StaleGodziny()) {
        const auto h = KorektaUTC(Znaki(hhmmss, 1, 2), data, *godziny);
        if (!h)
            return std::nullopt;
        return *h + ":" + std::string(Znaki(minuty, 1, 2)) + ":" + std::string(Znaki(minuty, 3, 2));
    }
    std::array<int, 3> d{};
    const auto h = LiczbaScisle(Znaki(hhmmss, 1, 2)), m = LiczbaScisle(Znaki(hhmmss, 3, 2)),
               s = LiczbaScisle(Znaki(hhmmss, 5, 2));
    if (!Pola(data, '/', d) || !h || !m || !s || !KodujDate(2000 + d[2], d[1], d[0]) ||
        !KodujCzas(static_cast<int>(*h), static_cast<int>(*m), static_cast<int>(*s)))
        return std::nullopt;
    // Working in seconds since the epoch lets the offset cross midnight, a month or a year without
    // special cases: 23:30:00 on 31/12/24 plus 3600 seconds becomes 00:30:00 on 01/01/25.
    const std::int64_t utc = DniOdEpoki(2000 + d[2], d[1], d[0]) * 86400 + *h * 3600 + *m * 60 + *s;
    const std::int64_t lokalny = utc + strefa.PrzesuniecieSekund(utc);
    const std::int64_t dni = DobaSekundy(lokalny);
    const auto sekundy = static_cast<int>(lokalny - dni * 86400);
    const DataKalendarza n = DataZDni(dni);
    data = DwieCyfry(n.Dzien) + "/" + DwieCyfry(n.Miesiac) + "/" + DwieCyfry(n.Rok % 100);
    return DwieCyfry(sekundy / 3600) + ":" + DwieCyfry(sekundy / 60 % 60) + ":" +
           DwieCyfry(sekundy % 60);
}

std::optional<double> DataCzasPozycji(const TPozycja& p) {
    const auto data = CzytajDateRekordu(p.Data.Widok(), StulecieRoku::Dwutysieczne);
    const int s = CzytajGodzineRekordu(p.Godzina.Widok());
    if (!data || s < 0)
        return std::nullopt;
    // The whole part is the day and the fraction the time; 3725 seconds split into 1:02:05.
    return data->Dni + *KodujCzas(s / 3600, s / 60 % 60, s % 60);
}

void DekoderRekordu::Start(std::optional<StrefaCzasu> strefa) {
    strefa_ = std::move(strefa);
    cyfry_.clear();
    OproznijSloty();
    odniesienie_ = false;
    szerokoscOdniesienia_ = dlugoscOdniesienia_ = 0;
    czasOdniesienia_ = 0;
    poprzedniaPredkosc_ = 0;
    odrzuconePredkosc_ = odrzuconeNieczytelne_ = 0;
}

void DekoderRekordu::OproznijSloty() {
    for (TPozycja& s : sloty_)
        s = TPozycja{};
    bezCzasu_.fill(false);
}

void DekoderRekordu::BajtRekordu(int indeks, std::uint8_t b) {
    int v = b;
    // Three bytes carry more than a number. The top bit of byte 4 selects the hemisphere, so 180
    // means S and 52. Byte 8 is purely the E/W letter and adds no digits. The top bit of byte 16
    // is the Wlaczenie flag, with the rest kept as digits.
    if (indeks == 4) {
        literaSzerokosci_ = b >= 128 ? 'S' : 'N';
        if (b >= 128)
            v = b - 128;
    } else if (indeks == 8) {
        literaDlugosci_ = b != 0 ? 'W' : 'E';
        return;
    } else if (indeks == 16) {
        wlaczenie_ = b >= 128 ? 1 : 0;
        if (b >= 128)
            v = b - 128;
    }
    std::string t = std::to_string(v);
    // Byte 13, the speed in knots, gets three digits because it can reach 255. Dekoduj reads by
    // fixed places, so changing a width here shifts the later fields.
    DopelnijZerami(indeks == 13 ? 3 : 2, t);
    cyfry_ += t;
}

void DekoderRekordu::Dekoduj(int slot, std::uint32_t odebrane) {
    TPozycja& s = Slot(slot);
    const std::string_view c = cyfry_;
    const auto z = [c](std::size_t od, std::size_t n) { return std::string(Znaki(c, od, n)); };
    // Places in the digit text count from 1: time 1-6, latitude 7-14, longitude 15-22, knots
    // 23-25, date 26-31. Byte 8 left no digits, so longitude follows latitude directly.
    s.Szerokosc.Ustaw(z(7, 2) + z(9, 2) + "." + z(11, 2) + z(13, 2) + literaSzerokosci_);
    s.Dlugosc.Ustaw(z(15, 2) + z(17, 2) + "." + z(19, 2) + z(21, 2) + literaDlugosci_);
    s.Predkosc.Ustaw(std::to_string(WezlyNaKmh(LiczbaLagodnie(Znaki(c, 23, 3)))));
    std::string data = z(26, 2) + "/" + z(28, 2) + "/" + z(30, 2);
    // Without an offset selected the time cannot be made local: the record is marked failed.
    const auto lokalna = strefa_ ? GodzinaLokalna(Znaki(c, 1, 6), data, *strefa_) : std::nullopt;
    bezCzasu_.at(static_cast<std::size_t>(slot - 1)) = !lokalna;
    if (lokalna) {
        s.Godzina.Ustaw(*lokalna);
        s.Wlaczenie = wlaczenie_;
    } else {
        s.Predkosc.Ustaw(ZnakBledu);
    }
    s.Data.Ustaw(data);
    // The first record of a download asks for a reference. If its block is repeated the count
    // returns to 1 and the flag is simply set again.
    if (odebrane == 1) {
        odniesienie_ = true;
        s.Wlaczenie = 1;
    }
    // Must stay last: c is a view into this text.
    cyfry_.clear();
}

void DekoderRekordu::Rekord(const RekordSurowy& bajty, int slot, std::uint32_t odebrane) {
    for (int i = 0; i < BajtowRekordu; ++i)
        BajtRekordu(i + 1, bajty[static_cast<std::size_t>(i)]);
    Dekoduj(slot, odebrane);
}

std::uint32_t DekoderRekordu::Akceptuj(int n, const Zapis& zapisz, bool& bladZapisu) {
    std::uint32_t zapisane = 0;
    for (int k = 1; k <= n && k <= RekordowBloku; ++k) {
        TPozycja& s = Slot(k);
        // The flag stays set until a reference has been written, so the search can continue into
        // the next block.
        if (odniesienie_) {
            const auto szer = StopnieLiczba(s.Szerokosc.Widok());
            const auto dlug = StopnieLiczba(s.Dlugosc.Widok());
            const auto czas = DataCzasPozycji(s);
            const auto v = LiczbaScisle(s.Predkosc.Widok());
            if (!szer || !dlug || !czas || !v) {
                ++odrzuconeNieczytelne_;
                continue; // the next slot is tried as the reference
            }
            szerokoscOdniesienia_ = *szer;
            dlugoscOdniesienia_ = *dlug;
            czasOdniesienia_ = *czas;
            // The reference keeps its decoded speed and seeds the smoothing of the records after
            // it.
            poprzedniaPredkosc_ = static_cast<int>(*v);
            s.Wlaczenie = 1;
            if (!zapisz(s)) {
                bladZapisu = true;
                return zapisane;
            }
            ++zapisane;
            odniesienie_ = false;
            s = TPozycja{};
            continue;
        }
        const auto v = LiczbaScisle(s.Predkosc.Widok());
        if (!v) {
            ++odrzuconeNieczytelne_;
            continue;
        }
        // 200 still passes and 201 is dropped. A dropped record leaves poprzedniaPredkosc_ alone,
        // so noise does not enter the smoothing.
        if (*v < 0 || *v > PredkoscMaksymalna) {
            // The mark of a time that could not be made local reads as a speed too.
            ++(bezCzasu_.at(static_cast<std::size_t>(k - 1)) ? odrzuconeNieczytelne_
                                                             : odrzuconePredkosc_);
            s = TPozycja{};
            continue;
        }
        const auto szer = StopnieLiczba(s.Szerokosc.Widok());
        const auto dlug = StopnieLiczba(s.Dlugosc.Widok());
        const auto czas = DataCzasPozycji(s);
        if (!szer || !dlug || !czas) {
            ++odrzuconeNieczytelne_;
            continue;
        }
        // No limit on the speed implied by the distance from the reference: after a bad
        // reference it would drop every good position that follows.
        czasOdniesienia_ = *czas;
        szerokoscOdniesienia_ = *szer;
        dlugoscOdniesienia_ = *dlug;
        // Exact integer quotient: the weights 10/17 and 7/17 in floating point truncate one
        // too low where the sum is a multiple of 17.
        const int nowa =
            static_cast<int>((10 * *v + 7 * static_cast<std::int64_t>(poprzedniaPredkosc_)) / 17);
        // For a speed of 60 after 43 the sum is 600 + 301 = 901, giving 53.
        s.Predkosc.Ustaw(std::to_string(nowa));
        // The smoothed value is carried on, not the raw one: another 60 then gives (600 + 371) /
        // 17 = 57.
        poprzedniaPredkosc_ = nowa;
        if (!zapisz(s)) {
            bladZapisu = true;
            return zapisane;
        }
        ++zapisane;
        s = TPozycja{};
    }
    return zapisane;
}

} // namespace trasograf
