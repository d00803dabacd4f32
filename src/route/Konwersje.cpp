/*
 * Converts between the texts of the route files and the numbers and wording shown to the user:
 * error texts, coordinates, distances and durations. Coordinates come as DDMM.mmmmH, or with a
 * third degree digit in front, and are cut apart by position with Znaki. Fractions of a degree or
 * minute are mostly worked out in whole units, so that rounding and carrying stay exact. Distances
 * take each point through PunktNaKuli first, then compare pairs.
 */
#include "route/Konwersje.h"

#include "route/PlikRekordow.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace trasograf {

std::string OpisBleduIO(int kod) {
    switch (kod) {
    case 100:
        return "Błąd odczytu dysku.";
    case 101:
        return "Błąd zapisu dysku.";
    case 102:
        return "Błąd przypisania pliku.";
    case 103:
        return "Plik nie jest otwarty.";
    case 104:
        return "Plik nie jest otwarty do odczytu.";
    case 105:
        return "Plik nie jest otwarty do zapisu.";
    case 106:
        return "Niewłaściwy format danych numerycznych.";
    default:
        // An unlisted code gives an empty text, not a general message.
        return {};
    }
}

std::string OpisBleduPliku(int kod) {
    // The system reports no error for a FIFO or a device: the open succeeds, or never returns.
    return kod == IO_NieZwyklyPlik ? "To nie jest zwykły plik." : OpisBleduIO(kod);
}

void DopelnijZerami(int szerokosc, std::string& tekst) {
    // Longer texts are left whole, never cut to the width.
    if (szerokosc > 0 && tekst.size() < static_cast<std::size_t>(szerokosc))
        tekst.insert(0, static_cast<std::size_t>(szerokosc) - tekst.size(), '0');
}

// Strips spaces and tabs but no line ends. The result points into the caller's characters and must
// not outlive them.
std::string_view BezOdstepow(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.remove_suffix(1);
    return t;
}

std::size_t DlugoscUtf8(std::string_view tekst) {
    std::size_t znaki = 0;
    for (const char c : tekst)
        znaki += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return znaki;
}

// Positions count from one. Position 0 or one past the end gives an empty view, and a length
// reaching too far is shortened, so callers may cut short texts without checking.
std::string_view Znaki(std::string_view tekst, std::size_t od, std::size_t dlugosc) {
    if (od == 0 || od > tekst.size())
        return {};
    return tekst.substr(od - 1, dlugosc);
}

// 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The value must fit 64 bits, since the cast is not
// checked.
std::int64_t ZaokraglijDoParzystej(double x) {
    const double dol = std::floor(x);
    const double reszta = x - dol;
    auto calk = static_cast<std::int64_t>(dol);
    if (reszta > 0.5 || (reszta == 0.5 && (calk % 2 != 0)))
        ++calk;
    return calk;
}

namespace {
// The 11-character form carries a hundreds digit of degrees, which the display forms drop.
std::string_view BezSetekStopni(std::string_view w) {
    return w.size() == 11 ? w.substr(1) : w;
}

// Minutes and fraction of a minute joined: minutes times 10000.
std::int64_t MinutyRazy10000(std::string_view w) {
    // Skips the dot at place 5: "5213.4567N" gives "134567".
    std::string polaczone(Znaki(w, 3, 2));
    polaczone += Znaki(w, 6, 4);
    return LiczbaLagodnie(polaczone);
}
} // namespace

// "5213.4567N" has n = 134567; divided by 6 that is 22427 with 5 left over, rounded up to 22428,
// so the text is "52.22428". The hemisphere letter is left out.
std::string StopnieDziesietneTekst(std::string_view wspolrzedna) {
    const std::string_view w = BezSetekStopni(wspolrzedna);
    const std::int64_t n = MinutyRazy10000(w);
    // n / 6 rounded exactly, halves to even: the fraction of a degree in 1/100000.
    std::int64_t ulamek = n / 6;
    const std::int64_t reszta = n % 6;
    if (reszta > 3 || (reszta == 3 && ulamek % 2 != 0))
        ++ulamek;
    std::string stopnie(Znaki(w, 1, 2));
    if (ulamek >= 100000) {
        // A minute value of 59.9997 or more rounds to a whole degree: carry it.
        const bool cyfry = stopnie.size() == 2 &&
                           std::isdigit(static_cast<unsigned char>(stopnie[0])) &&
                           std::isdigit(static_cast<unsigned char>(stopnie[1]));
        if (cyfry) {
            stopnie = std::to_string((stopnie[0] - '0') * 10 + (stopnie[1] - '0') + 1);
            DopelnijZerami(2, stopnie);
            ulamek -= 100000;
        } else {
            // Degrees that are not digits cannot be raised, so the fraction stops at its highest
            // value.
            ulamek = 99999;
        }
    }
    std::string tekst = std::to_string(ulamek);
    // Leading zeros keep the place value: 42 must read as .00042, not .42.
    DopelnijZerami(5, tekst);
    std::string wynik = stopnie + "." + tekst.substr(0, 5);
    return wynik.substr(0, 10);
}

// Degrees without a sign, as the hemisphere letter is not read. The in-place path repeats the
// arithmetic of the general one, down to narrowing the fraction to float before adding, so both
// give the same number; change them together.
std::optional<float> StopnieLiczba(std::string_view wspolrzedna) {
    // The stored DDMM.mmmmH form, read in place: statistics convert every record.
    const auto cyfra = [&](std::size_t i) {
        return wspolrzedna[i] >= '0' && wspolrzedna[i] <= '9';
    };
    if (wspolrzedna.size() == 10 && wspolrzedna[4] == '.' && cyfra(0) && cyfra(1) && cyfra(2) &&
        cyfra(3) && cyfra(5) && cyfra(6) && cyfra(7) && cyfra(8)) {
        const auto c = [&](std::size_t i) { return wspolrzedna[i] - '0'; };
        const int n = c(2) * 100000 + c(3) * 10000 + c(5) * 1000 + c(6) * 100 + c(7) * 10 + c(8);
        const auto ulamek = static_cast<float>(static_cast<double>(n) * (1.0 / 6.0) * 0.00001);
        return static_cast<float>(static_cast<double>(c(0) * 10 + c(1)) +
                                  static_cast<double>(ulamek));
    }
    std::string_view w = wspolrzedna;
    // A dot at index 5 means three degree digits, and the first is dropped: "01906.5000E" is read
    // as "1906.5000E".
    if (const auto kropka = w.find('.'); kropka == 5)
        w = w.substr(1);
    const auto ulamek =
        static_cast<float>(static_cast<double>(MinutyRazy10000(w)) * (1.0 / 6.0) * 0.00001);
    // Unreadable degrees are what makes the result empty; the minutes are read leniently.
    const auto stopnie = LiczbaScisle(Znaki(w, 1, 2));
    if (!stopnie)
        return std::nullopt;
    return static_cast<float>(static_cast<double>(*stopnie) + static_cast<double>(ulamek));
}

std::string StopnieMinutySekundy(std::string_view wspolrzedna) {
    const std::string_view w = BezSetekStopni(wspolrzedna);
    // The minute's fraction times 6 is thousandths of a second: "5213.4567N" gives 27402, and its
    // first two digits make 52°13'27"N. The rest is cut off, not rounded.
    std::string tysiaczne = std::to_string(LiczbaLagodnie(Znaki(w, 6, 4)) * 6);
    DopelnijZerami(5, tysiaczne);
    std::string wynik(Znaki(w, 1, 2));
    wynik += "°";
    wynik += Znaki(w, 3, 2);
    wynik += "'";
    wynik += tysiaczne.substr(0, 2);
    wynik += "\"";
    wynik += Znaki(w, 10, 1);
    return wynik;
}

std::string StopnieMinutySekundyZLiczby(double stopnie, bool szerokosc) {
    const char litera = szerokosc ? (stopnie < 0 ? 'S' : 'N') : (stopnie < 0 ? 'W' : 'E');
    // Rounded once, before splitting, so neither minutes nor seconds can come out as 60. A
    // latitude of -0.5 gives 300000, shown as 00°30'00"S.
    const std::int64_t n = ZaokraglijDoParzystej(std::fabs(stopnie) * 600000.0); // 1/10000 min
    const std::int64_t tysiaczne = n % 10000 * 6; // of a second, cut as the table cuts them
    char bufor[32];
    std::snprintf(bufor, sizeof bufor, "%02lld\xC2\xB0%02lld'%02lld\"%c",
                  static_cast<long long>(n / 600000), static_cast<long long>(n % 600000 / 10000),
                  static_cast<long long>(tysiaczne / 1000), litera);
    return bufor;
}

namespace {
double Radiany(float x) {
    // The radians are narrowed to float before they widen again; without that step distances would
    // change slightly.
    return static_cast<float>(static_cast<double>(x) * (1.0 / 180.0) * std::numbers::pi);
}
} // namespace

// Holds the sine and cosine of the latitude, so that comparing a point with many others does not
// work them out again.
PunktKuli PunktNaKuli(float szerokosc, float dlugosc) {
    const double s = Radiany(szerokosc);
    return {std::sin(s), std::cos(s), Radiany(dlugosc)};
}

// Great-circle distance in kilometres on a sphere of radius 6371.3 km, by the spherical law of
// cosines. Points a quarter circle apart have s = 0 and come out about 10008 km apart.
double Odleglosc(const PunktKuli& p1, const PunktKuli& p2) {
    const double a = p1.SinSzer * p2.SinSzer;
    const double b = p1.CosSzer * p2.CosSzer;
    const double c = std::cos(p2.Dlug - p1.Dlug) * b;
    double s = a + c;
    // Rounding can push the cosine of a zero angle just past 1.
    if (s > 1.0)
        s = 1.0;
    if (s < -1.0)
        s = -1.0;
    // Gives the arc cosine of s, from 0 to pi. The limits above keep the root's argument from
    // going negative, which would yield NaN.
    const double kat = std::atan2(std::sqrt(1.0 - s * s), s);
    return kat * 6371300.0 * 0.001;
}

double Odleglosc(float szerokosc1, float dlugosc1, float szerokosc2, float dlugosc2) {
    return Odleglosc(PunktNaKuli(szerokosc1, dlugosc1), PunktNaKuli(szerokosc2, dlugosc2));
}

// A length in days put into words, the seconds cut off: 1.5 gives "1 dni 12 godz. 0 min. " with a
// space at its end. The minus sign appears in this full form alone, not in the two short answers.
std::string CzasTrwaniaTekst(double dni) {
    std::string znak;
    if (dni < 0) {
        znak = "- ";
        dni = -dni;
    }
    // Date-time values carry milliseconds; counting in whole milliseconds keeps a difference
    // of exactly 3 minutes from truncating to 2 through the binary fraction.
    constexpr double MsNaDzien = 86400000.0;
    const double ms = std::round(dni * MsNaDzien);
    const double caleDni = std::floor(ms / MsNaDzien);
    const auto resztaMs = static_cast<std::int64_t>(ms - caleDni * MsNaDzien);
    const std::int64_t godziny = resztaMs / 3600000;
    const std::int64_t minuty = resztaMs / 60000 % 60;
    if (caleDni == 0 && godziny == 0 && minuty == 0)
        return "< 1 min.";
    // Compares whole days, so 366 days and some hours are still written out.
    if (caleDni > 366)
        return "> 1 rok";
    return znak + std::to_string(static_cast<std::int64_t>(caleDni)) + " dni " +
           std::to_string(godziny) + " godz. " + std::to_string(minuty) + " min. ";
}

} // namespace trasograf
