/*
 * Holds the recorder's memory as 16-byte records and serves it as numbered blocks, each followed
 * by a two-byte sum. The memory comes either from GenerujTrase, which makes a repeatable drive
 * from a seed, or from PamiecZBajtow, which splits up raw bytes. WstawWzorzec then plants chosen
 * bytes in a block's stream; since the sum is computed from the records whenever it is asked for,
 * it forces sum bytes by altering other record bytes. Block numbers start at 1 throughout, and
 * RekordyBloku decides how many records a number covers.
 */
#include "symulator/Pamiec.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace symulator {

// With two full blocks and 3 more records, blocks 1 and 2 are full, block 3 has 3 and block 4 has
// 0. Numbers below 1 also give 0, which the other functions rely on to skip blocks that don't
// exist. When the records divide evenly, the block after the last full one is empty.
int RekordyBloku(long pozycje, long nr) {
    const long pelne = pozycje / RekordyWBloku;
    if (nr >= 1 && nr <= pelne) {
        return RekordyWBloku;
    }
    if (nr == pelne + 1) {
        return static_cast<int>(pozycje % RekordyWBloku);
    }
    return 0;
}

// Rounds up, so a partly filled last block counts, and an empty memory has no blocks.
long LiczbaBlokow(long pozycje) {
    return (pozycje + RekordyWBloku - 1) / RekordyWBloku;
}

// Adds up the block's bytes and keeps the low 16 bits. For a block without records the loop never
// runs and the sum is 0, so pierwszy is not used as an index.
std::uint16_t SumaBloku(const Pamiec& pamiec, long nr) {
    const auto pozycje = static_cast<long>(pamiec.size());
    const long pierwszy = (nr - 1) * RekordyWBloku;
    unsigned suma = 0;
    for (int i = 0; i < RekordyBloku(pozycje, nr); ++i) {
        for (std::uint8_t b : pamiec[static_cast<std::size_t>(pierwszy + i)]) {
            suma += b;
        }
    }
    return static_cast<std::uint16_t>(suma & 0xFFFFu);
}

std::vector<std::uint8_t> BajtyBloku(const Pamiec& pamiec, long nr) {
    const auto pozycje = static_cast<long>(pamiec.size());
    const long pierwszy = (nr - 1) * RekordyWBloku;
    std::vector<std::uint8_t> wynik;
    const int ile = RekordyBloku(pozycje, nr);
    wynik.reserve(static_cast<std::size_t>(ile) * 16 + 2);
    for (int i = 0; i < ile; ++i) {
        const Rekord& r = pamiec[static_cast<std::size_t>(pierwszy + i)];
        wynik.insert(wynik.end(), r.begin(), r.end());
    }
    const std::uint16_t suma = SumaBloku(pamiec, nr);
    // Low byte first: a sum of 0x1234 goes out as 0x34, 0x12. WstawWzorzec counts on this order
    // when a pattern reaches the sum. A block without records yields just two zero bytes.
    wynik.push_back(static_cast<std::uint8_t>(suma & 0xFF));
    wynik.push_back(static_cast<std::uint8_t>(suma >> 8));
    return wynik;
}

namespace {

// A small generator of our own: the standard distributions differ between libraries, and
// the same seed must give the same drive everywhere.
class Losowy {
public:
    explicit Losowy(std::uint32_t ziarno) : stan_(0x9E3779B97F4A7C15ull ^ ziarno) {}
    // One SplitMix64 step: the state moves on by a fixed odd number and the rest only mixes a copy
    // of it. A draw takes exactly one step, so adding, removing or reordering draws in
    // GenerujTrase changes the drive a seed gives.
    std::uint64_t Nastepny() {
        std::uint64_t z = (stan_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Whole number from od to do_ inclusive.
    long Zakres(long od, long do_) {
        // Needs do_ >= od; with do_ one below od the divisor would be 0. Zakres(15L, 600L) takes
        // the remainder by 586 and adds 15. Callers write the L suffix because plain int arguments
        // would fit this overload and the double one equally well.
        return od + static_cast<long>(Nastepny() % static_cast<std::uint64_t>(do_ - od + 1));
    }
    // The top 53 bits divided by 2^53, the precision of a double, giving a value from 0 up to but
    // not including 1.
    double Ulamek() { return static_cast<double>(Nastepny() >> 11) / 9007199254740992.0; }
    double Zakres(double od, double do_) { return od + (do_ - od) * Ulamek(); }

private:
    std::uint64_t stan_;
};

// Days since 1970-01-01 to the civil date and back (proleptic Gregorian).
long long DniZDaty(int rok, int miesiac, int dzien) {
    // The year is counted from March, so the leap day falls at its end and month lengths follow
    // one formula. For 1970-01-01 this gives y 1969, era 4, yoe 369, doy 306 and doe 135080; 4 *
    // 146097 + 135080 is 719468, so the result is 0.
    const int y = rok - (miesiac <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (miesiac + (miesiac > 2 ? -3 : 9)) + 2) / 5 + dzien - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<long long>(era) * 146097 + doe - 719468;
}

// The inverse of DniZDaty, with the same March-based year: mp 0 is March, and mp 10 and 11 are
// January and February, which belong to the next calendar year.
void DataZDni(long long dni, int& rok, int& miesiac, int& dzien) {
    dni += 719468;
    const long long era = (dni >= 0 ? dni : dni - 146096) / 146097;
    const auto doe = static_cast<unsigned>(dni - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    dzien = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    miesiac = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    rok = static_cast<int>(yoe + static_cast<unsigned>(era) * 400 + (miesiac <= 2 ? 1 : 0));
}

struct Punkt {
    long long czas = 0; // seconds from the start of the drive
    double szerokosc = 0;
    double dlugosc = 0;
    double predkoscKmh = 0;
    bool wlaczenie = false;
};

// Writes four bytes: whole degrees, whole minutes, then ten-thousandths of a minute as two
// base-100 digits. 52.5125 has 30.75 minutes and becomes 52, 30, 75, 0. Meant for non-negative
// degrees that fit one byte.
void KodujStopnie(double stopnie, std::uint8_t* cel) {
    int st = static_cast<int>(std::floor(stopnie));
    double minuty = (stopnie - st) * 60.0;
    int mi = static_cast<int>(std::floor(minuty));
    int ulamek = static_cast<int>(std::lround((minuty - mi) * 10000.0));
    // Rounding can reach a full minute, which must be carried. 21.99999999 first gives 59 minutes
    // and 10000 parts; the carry turns that into 22, 0, 0, 0 instead of a digit of 100 and 60
    // minutes.
    if (ulamek >= 10000) {
        ulamek -= 10000;
        if (++mi == 60) {
            mi = 0;
            ++st;
        }
    }
    cel[0] = static_cast<std::uint8_t>(st);
    cel[1] = static_cast<std::uint8_t>(mi);
    cel[2] = static_cast<std::uint8_t>(ulamek / 100);
    cel[3] = static_cast<std::uint8_t>(ulamek % 100);
}

} // namespace

// Works in two passes: first the points with times counted from 0, then the real start date and
// the encoding into records. The date has to wait, because placing midnight needs the finished
// times.
Pamiec GenerujTrase(long pozycje, std::uint32_t ziarno, int okresSekund) {
    Pamiec wynik;
    if (pozycje <= 0) {
        return wynik;
    }
    // Keeps times strictly rising. A zero interval would also leave an empty range for the draw
    // that places midnight below.
    okresSekund = std::max(okresSekund, 1);
    Losowy los(ziarno);
    std::vector<Punkt> punkty;
    punkty.reserve(static_cast<std::size_t>(pozycje));

    // Somewhere in Poland, heading anywhere.
    double szer = los.Zakres(50.0, 54.0);
    double dl = los.Zakres(15.5, 23.0);
    double kurs = los.Zakres(0.0, 360.0);
    long long czas = 0;
    // The three nested loops are trips, segments with one target speed, and records. They share
    // the record limit, so the drive may stop in the middle of a trip but never holds more than
    // pozycje points.
    while (static_cast<long>(punkty.size()) < pozycje) {
        // One trip: switched on standing, then segments of city, road or motorway driving.
        const long dlugoscPodrozy = los.Zakres(20L, 400L);
        double v = 0;
        long wPodrozy = 0;
        while (wPodrozy < dlugoscPodrozy && static_cast<long>(punkty.size()) < pozycje) {
            const long rodzaj = los.Zakres(0L, 2L);
            const double cel = rodzaj == 0   ? los.Zakres(25.0, 50.0)
                               : rodzaj == 1 ? los.Zakres(60.0, 90.0)
                                             : los.Zakres(100.0, 135.0);
            const long odcinek = los.Zakres(10L, 80L);
            for (long i = 0; i < odcinek && wPodrozy < dlugoscPodrozy &&
                             static_cast<long>(punkty.size()) < pozycje;
                 ++i, ++wPodrozy) {
                Punkt p;
                p.czas = czas;
                p.wlaczenie = wPodrozy == 0;
                // The draw happens only in the slowest kind of segment, where one record in ten on
                // average is a stop; the && skips it in the others.
                const bool postoj = rodzaj == 0 && los.Zakres(0L, 9L) == 0;
                const bool koniec = wPodrozy + 1 == dlugoscPodrozy;
                if (p.wlaczenie || postoj || koniec) {
                    v = 0;
                } else {
                    // Closes at most 20 km/h of the gap to the target per record, plus up to 5
                    // either way. From standstill towards 120 the next speed lies between 15 and
                    // 25.
                    v += std::clamp(cel - v, -20.0, 20.0) + los.Zakres(-5.0, 5.0);
                    v = std::clamp(v, 0.0, 140.0);
                }
                p.predkoscKmh = v;
                p.szerokosc = szer;
                p.dlugosc = dl;
                punkty.push_back(p);

                // Move on for the next interval, turning back at the edges of the map.
                const double km = v * okresSekund / 3600.0;
                kurs += los.Zakres(-20.0, 20.0);
                const double rad = kurs * std::numbers::pi / 180.0;
                // A degree of latitude is taken as 111.2 km. A degree of longitude shrinks with
                // the cosine of the latitude, so the same distance moves dl further than szer.
                szer += km * std::cos(rad) / 111.2;
                dl += km * std::sin(rad) / (111.2 * std::cos(szer * std::numbers::pi / 180.0));
                if (szer < 49.3 || szer > 54.6 || dl < 14.3 || dl > 23.9) {
                    kurs += 180.0;
                    szer = std::clamp(szer, 49.3, 54.6);
                    dl = std::clamp(dl, 14.3, 23.9);
                }
                czas += okresSekund;
            }
        }
        // Parked between trips: a quarter of an hour to ten hours.
        czas += los.Zakres(15L, 600L) * 60;
    }

    // Put midnight between the middle record and the one before it.
    const int rok = static_cast<int>(los.Zakres(2021L, 2026L));
    const int miesiac = static_cast<int>(los.Zakres(1L, 12L));
    // Stops at 28 so that the day exists in any month.
    const int dzien = static_cast<int>(los.Zakres(1L, 28L));
    long long start = DniZDaty(rok, miesiac, dzien) * 86400;
    if (pozycje >= 2) {
        const auto k = static_cast<std::size_t>(pozycje / 2);
        const long long luka = punkty[k].czas - punkty[k - 1].czas;
        // Puts record k between 0 and one interval less a second after midnight. The offset is
        // smaller than the gap, so record k - 1 falls on the day before. With both 60 seconds
        // apart and an offset of 25, they land at 00:00:25 and 23:59:25.
        start += los.Zakres(0L, static_cast<long>(std::min<long long>(luka, okresSekund)) - 1) -
                 punkty[k].czas;
    } else {
        start += los.Zakres(0L, 86399L);
    }

    wynik.reserve(punkty.size());
    for (const Punkt& p : punkty) {
        // The time is split into a day number and seconds within that day, so the date moves on by
        // itself when the drive passes midnight.
        const long long t = start + p.czas;
        const long long dni = t / 86400;
        const long long sek = t % 86400;
        int r = 0;
        int m = 0;
        int d = 0;
        DataZDni(dni, r, m, d);
        Rekord rek{};
        rek[0] = static_cast<std::uint8_t>(sek / 3600);
        rek[1] = static_cast<std::uint8_t>(sek / 60 % 60);
        rek[2] = static_cast<std::uint8_t>(sek % 60);
        KodujStopnie(p.szerokosc, &rek[3]);
        rek[7] = 0; // east
        KodujStopnie(p.dlugosc, &rek[8]);
        // The speed is stored in whole knots: 92.6 km/h becomes 50.
        rek[12] =
            static_cast<std::uint8_t>(std::clamp(std::lround(p.predkoscKmh / 1.852), 0L, 255L));
        rek[13] = static_cast<std::uint8_t>(d);
        rek[14] = static_cast<std::uint8_t>(m);
        // The two-digit year stays below 100, which leaves the top bit free to mark the first
        // record of a trip: 2024 with the mark is 24 + 128 = 152.
        rek[15] = static_cast<std::uint8_t>((r % 100) + (p.wlaczenie ? 128 : 0));
        wynik.push_back(rek);
    }
    return wynik;
}

// Refuses a length that isn't a multiple of 16 or holds more than MaksPozycji records. Empty input
// is accepted and gives an empty memory. The contents of the records are not examined.
std::optional<Pamiec> PamiecZBajtow(const std::vector<std::uint8_t>& bajty) {
    if (bajty.size() % 16 != 0 || bajty.size() / 16 > static_cast<std::size_t>(MaksPozycji)) {
        return std::nullopt;
    }
    Pamiec wynik(bajty.size() / 16);
    for (std::size_t i = 0; i < wynik.size(); ++i) {
        std::copy_n(bajty.begin() + static_cast<std::ptrdiff_t>(i * 16), 16, wynik[i].begin());
    }
    return wynik;
}

// The reverse of PamiecZBajtow: records in order, without the block sums.
std::vector<std::uint8_t> BajtyPamieci(const Pamiec& pamiec) {
    std::vector<std::uint8_t> wynik;
    wynik.reserve(pamiec.size() * 16);
    for (const Rekord& r : pamiec) {
        wynik.insert(wynik.end(), r.begin(), r.end());
    }
    return wynik;
}

// Writes the pattern into the block's stream, where positions past the records mean the two sum
// bytes. Returns false, with the memory as it was, when the block has no records, the pattern is
// empty or doesn't fit, or the wanted sum can't be reached.
bool WstawWzorzec(Pamiec& pamiec, const Wzorzec& w) {
    const auto pozycje = static_cast<long>(pamiec.size());
    const int ile = RekordyBloku(pozycje, w.blok);
    const int dlugoscRekordow = ile * 16;
    const int n = static_cast<int>(w.bajty.size());
    if (ile == 0 || n == 0 || w.przesuniecie < 0 || w.przesuniecie + n > dlugoscRekordow + 2) {
        return false;
    }
    const std::size_t pierwszy = static_cast<std::size_t>((w.blok - 1) * RekordyWBloku);
    // Maps a position in the block to its record and byte: position 37 is byte 5 of the block's
    // record 2, counted from 0.
    auto bajt = [&](int i) -> std::uint8_t& {
        return pamiec[pierwszy + static_cast<std::size_t>(i / 16)]
                     [static_cast<std::size_t>(i % 16)];
    };
    // Pattern bytes are written before it is known whether the sum can be reached, so the block is
    // copied first to allow a way back.
    const Pamiec kopia(pamiec.begin() + static_cast<std::ptrdiff_t>(pierwszy),
                       pamiec.begin() + static_cast<std::ptrdiff_t>(pierwszy) + ile);
    auto przywroc = [&] {
        std::copy(kopia.begin(), kopia.end(),
                  pamiec.begin() + static_cast<std::ptrdiff_t>(pierwszy));
    };

    std::optional<int> niski;
    std::optional<int> wysoki;
    for (int i = 0; i < n; ++i) {
        const int gdzie = w.przesuniecie + i;
        const auto b = static_cast<std::uint8_t>(w.bajty[static_cast<std::size_t>(i)]);
        if (gdzie < dlugoscRekordow) {
            bajt(gdzie) = b;
        } else if (gdzie == dlugoscRekordow) {
            niski = b;
        } else {
            wysoki = b;
        }
    }
    if (!niski && !wysoki) {
        return true;
    }

    long suma = 0;
    long zapas = 0; // how far the free bytes can move the sum up
    long luz = 0;   // and down
    // Free bytes are those outside this pattern. Here the pattern covers at least one sum byte, so
    // wolneOd equals the record length and the free bytes are those before the pattern. Bytes of
    // an earlier pattern in the block count as free and may be altered.
    const int wolneDo = std::min(w.przesuniecie, dlugoscRekordow);
    const int wolneOd = std::min(w.przesuniecie + n, dlugoscRekordow);
    auto wolny = [&](int i) { return i < wolneDo || i >= wolneOd; };
    for (int i = 0; i < dlugoscRekordow; ++i) {
        suma += bajt(i);
        if (wolny(i)) {
            zapas += 255 - bajt(i);
            luz += bajt(i);
        }
    }
    long cel = 0;
    if (niski && wysoki) {
        cel = *niski + 256L * *wysoki;
    } else if (niski) {
        // Nearest sum with that low byte.
        cel = suma - (suma % 256) + *niski;
        if (cel - suma > 128) {
            cel -= 256;
        } else if (suma - cel > 128) {
            cel += 256;
        }
        // The nearest target may be out of reach when the free bytes are nearly all low or all
        // high. The neighbour on the other side has the same low byte and is tried instead.
        if (cel < suma - luz) {
            cel += 256;
        } else if (cel > suma + zapas) {
            cel -= 256;
        }
    } else {
        // Only the high byte: any sum in its range of 256.
        cel = std::clamp(suma, 256L * *wysoki, 256L * *wysoki + 255);
    }
    long roznica = cel - suma;
    if (roznica > zapas || -roznica > luz) {
        przywroc();
        return false;
    }
    // Spreads the difference from the last record byte backwards, each free byte taking as much as
    // it can hold. For +300, a byte of 100 rises to 255 and the next free one has to take the
    // remaining 145. The check above guarantees that the difference reaches 0.
    for (int i = dlugoscRekordow - 1; i >= 0 && roznica != 0; --i) {
        if (!wolny(i)) {
            continue;
        }
        const long zmiana = std::clamp(roznica, -static_cast<long>(bajt(i)), 255L - bajt(i));
        bajt(i) = static_cast<std::uint8_t>(bajt(i) + zmiana);
        roznica -= zmiana;
    }
    return true;
}

// Plants OK and ERROR replies in turn from block 2 on and returns how many went in. Block 2 gets
// "\nOK\r" and block 3 "ERROR", both ending with the stream; blocks 4 and 5 get the next spelling
// one byte earlier. A block whose sum can't be forced is passed over and not counted.
long WstawWzorceOdpowiedzi(Pamiec& pamiec) {
    static constexpr const char* ok[] = {"\nOK\r", "\nok\r", "\nOk\r"};
    static constexpr const char* blad[] = {"ERROR", "error", "Error", "eRrOr"};
    const auto pozycje = static_cast<long>(pamiec.size());
    long wstawione = 0;
    for (long nr = 2; nr <= LiczbaBlokow(pozycje); ++nr) {
        const long j = nr - 2;
        // Counts separately within each kind, so OK and ERROR step through their spellings and
        // positions at the same pace. Block 7 has j 5 and kolejny 2: "Error", two bytes before the
        // end.
        const long kolejny = j / 2;
        const std::string tekst = j % 2 == 0 ? ok[kolejny % 3] : blad[kolejny % 4];
        const int strumien = RekordyBloku(pozycje, nr) * 16 + 2;
        const int miejsca = strumien - static_cast<int>(tekst.size()) + 1;
        if (miejsca <= 0) {
            continue;
        }
        // The step back wraps after miejsca positions, so the offset never drops below 0, even in
        // a short last block.
        const int przesuniecie =
            strumien - static_cast<int>(tekst.size()) - static_cast<int>(kolejny % miejsca);
        if (WstawWzorzec(pamiec, {nr, przesuniecie, tekst})) {
            ++wstawione;
        }
    }
    return wstawione;
}

std::optional<std::string> RozwinZnaki(const std::string& tekst) {
    std::string wynik;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        if (tekst[i] != '\\') {
            wynik += tekst[i];
            continue;
        }
        if (++i == tekst.size()) {
            return std::nullopt;
        }
        switch (tekst[i]) {
        case 'n':
            wynik += '\n';
            break;
        case 'r':
            wynik += '\r';
            break;
        case '\\':
            wynik += '\\';
            break;
        case 'x': {
            const std::string hex = tekst.substr(i + 1, 2);
            // Both characters are checked first because stoi alone would take a sign or a space,
            // as in "+5". Near the end of the text substr returns fewer than two characters, which
            // the size test catches.
            if (hex.size() != 2 || !std::isxdigit(static_cast<unsigned char>(hex[0])) ||
                !std::isxdigit(static_cast<unsigned char>(hex[1]))) {
                return std::nullopt;
            }
            wynik += static_cast<char>(std::stoi(hex, nullptr, 16));
            // Skips the two digits; the loop's own ++i then steps past the last of them.
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return wynik;
}

} // namespace symulator
