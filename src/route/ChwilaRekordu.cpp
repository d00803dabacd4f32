/*
 * Reads a record's date and time texts and converts them to and from the sortable yyyymmddhhmmss
 * key. The slower readers here take the forms that the inline ones in the header pass on, part by
 * part through CzescLiczbowa. ChwilaRekordu is stricter than both, since it also demands the usual
 * separators before it makes a key.
 */
#include "route/ChwilaRekordu.h"

#include "route/DataCzas.h"
#include "route/Konwersje.h"
#include "route/Liczby.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace trasograf {

namespace {

bool Cyfra(char c) {
    return c >= '0' && c <= '9';
}

// round(number(text)) of a field part; the usual two digits are read without parsing.
std::optional<std::int64_t> CzescLiczbowa(std::string_view tekst) {
    if (tekst.size() == 2 && Cyfra(tekst[0]) && Cyfra(tekst[1]))
        return (tekst[0] - '0') * 10 + (tekst[1] - '0');
    const auto x = LiczbaDziesietna(tekst);
    // The bound keeps the rounded value within an int, to which DataInna later narrows it.
    if (!x || std::fabs(*x) > 1e9)
        return std::nullopt;
    return ZaokraglijDoParzystej(*x);
}

// dd/mm/yy hh:mm:ss exactly, digits between the separators.
bool PostacZwykla(std::string_view d, std::string_view g) {
    if (d.size() != 8 || g.size() != 8 || d[2] != '/' || d[5] != '/' || g[2] != ':' || g[5] != ':')
        return false;
    for (const std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u})
        if (!Cyfra(d[i]) || !Cyfra(g[i]))
            return false;
    return true;
}

} // namespace

std::optional<DataRekordu> DataInna(std::string_view data, StulecieRoku stulecie) {
    const auto dzien = CzescLiczbowa(Znaki(data, 1, 2));
    const auto miesiac = CzescLiczbowa(Znaki(data, 4, 2));
    const std::string_view rr = Znaki(data, 7, 2);
    std::optional<std::int64_t> rok;
    if (rr.size() == 2 && Cyfra(rr[0]) && Cyfra(rr[1])) {
        const int r = (rr[0] - '0') * 10 + (rr[1] - '0');
        // "95" is 1995 under ZDwochCyfr and 2095 under Dwutysieczne.
        rok = stulecie == StulecieRoku::ZDwochCyfr ? RokZDwochCyfr(r) : 2000 + r;
    } else {
        const auto liczba = LiczbaDziesietna(rr);
        if (!liczba)
            return std::nullopt;
        const bool wiekXX = stulecie == StulecieRoku::ZDwochCyfr && *liczba > 89;
        // The century is joined as text before parsing, so "5." becomes "205.", the year 205.
        rok = CzescLiczbowa(std::string(wiekXX ? "19" : "20") + std::string(rr));
    }
    if (!dzien || !miesiac || !rok || *rok < 1 || *rok > 9999 || *miesiac < 1 || *miesiac > 12)
        return std::nullopt;
    const auto r = static_cast<int>(*rok), m = static_cast<int>(*miesiac),
               d = static_cast<int>(*dzien);
    // The day has had no range check yet; KodujDate refuses one the month does not have.
    const auto dni = KodujDate(r, m, d);
    if (!dni)
        return std::nullopt;
    return DataRekordu{r, m, d, *dni};
}

int GodzinaInna(std::string_view godzina) {
    // Places count from one; a text too short gives an empty part, not an error.
    const auto g = CzescLiczbowa(Znaki(godzina, 1, 2));
    const auto m = CzescLiczbowa(Znaki(godzina, 4, 2));
    const auto s = CzescLiczbowa(Znaki(godzina, 7, 2));
    if (!g || !m || !s || *g < 0 || *g > 23 || *m < 0 || *m > 59 || *s < 0 || *s > 59)
        return -1;
    return static_cast<int>(*g * 3600 + *m * 60 + *s);
}

std::optional<std::int64_t> Chwila(int rok, int miesiac, int dzien, int godzina, int minuta,
                                   int sekunda) {
    if (rok < 1900 || rok > 9999 || !KodujDate(rok, miesiac, dzien) ||
        !KodujCzas(godzina, minuta, sekunda))
        return std::nullopt;
    // Two decimal digits for each part after the year: 5 March 2024, 14:07:09 gives
    // 20240305140709. The year is widened first, as the product outgrows 32 bits. Four-digit years
    // keep the keys equally long, so their numeric order is the order in time.
    return ((((static_cast<std::int64_t>(rok) * 100 + miesiac) * 100 + dzien) * 100 + godzina) *
                100 +
            minuta) *
               100 +
           sekunda;
}

std::optional<std::int64_t> ChwilaRekordu(const TPozycja& p) {
    const std::string_view d = p.Data.Widok(), g = p.Godzina.Widok();
    // The readers below ignore separators, so "05.03.24" would pass them; here it gets no key.
    if (!PostacZwykla(d, g))
        return std::nullopt;
    const auto data = CzytajDateRekordu(d, StulecieRoku::ZDwochCyfr);
    const int s = GodzinaZwykla(g);
    if (!data || s < 0)
        return std::nullopt;
    // Splits the seconds since midnight again: 50829 gives 14, 7 and 9.
    return Chwila(data->Rok, data->Miesiac, data->Dzien, s / 3600, s / 60 % 60, s % 60);
}

void UstawChwile(TPozycja& p, std::int64_t chwila) {
    // Drops the digits below the wanted part and keeps two: 20240305140709 / 1000000 is 20240305,
    // whose last two digits are the day, 05. The year loses its century, so a key from 2095 would
    // read back as 1995.
    const auto czesc = [&](std::int64_t od) { return static_cast<int>(chwila / od % 100); };
    char data[16], czas[16];
    std::snprintf(data, sizeof data, "%02d/%02d/%02d", czesc(1000000), czesc(100000000),
                  czesc(10000000000));
    std::snprintf(czas, sizeof czas, "%02d:%02d:%02d", czesc(10000), czesc(100), czesc(1));
    p.Data.Ustaw(data);
    p.Godzina.Ustaw(czas);
}

} // namespace trasograf
