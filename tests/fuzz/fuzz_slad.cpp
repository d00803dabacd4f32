// Routes made from arbitrary bytes for the map's track: positions anywhere, times going back
// and forth, switch-ons, damaged fields. The pass and every reading back must stay inside the
// file and agree with each other.

#include "analysis/SladTrasy.h"
#include "route/PlikRekordow.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

using namespace trasograf;

namespace {

const std::string& Plik() {
    // Made once per process, so every input reuses one path. Only the name is needed, hence the
    // descriptor is closed at once.
    static const std::string sciezka = [] {
        char wzor[] = "/tmp/trasograf-fuzz-slad-XXXXXX";
        const int f = mkstemp(wzor);
        if (f < 0)
            std::abort();
        close(f);
        return std::string(wzor);
    }();
    return sciezka;
}

// Six bytes a record: latitude and longitude steps, speed, time step, flags.
TPozycja Rekord(const std::uint8_t* b, std::int64_t& szer, std::int64_t& dl, std::int64_t& t) {
    // The position carries over from record to record, so a route is a walk of signed steps. The
    // remainder keeps its sign in C++: latitude stays within 91 degrees either way and can pass
    // 90, and longitude can likewise pass 180.
    szer = (szer + static_cast<std::int8_t>(b[0]) * 997) % (91 * JednostekStopnia);
    dl = (dl + static_cast<std::int8_t>(b[1]) * 1999) % (181 * JednostekStopnia);
    t += static_cast<std::int8_t>(b[3]) * 37;
    char tekst[32];
    const auto Wsp = [&](std::int64_t u, char plus, char minus, int cyfr) {
        // The sign goes into the letter alone; without the absolute value each printed piece could
        // carry its own minus. The last four digits are ten-thousandths of a minute, so 134567
        // units past a whole degree print as 13.4567.
        const std::int64_t a = u < 0 ? -u : u;
        std::snprintf(tekst, sizeof tekst, "%0*lld%02lld.%04lld%c", cyfr,
                      static_cast<long long>(a / JednostekStopnia),
                      static_cast<long long>(a / 10000 % 60), static_cast<long long>(a % 10000),
                      u < 0 ? minus : plus);
        return std::string(tekst);
    };
    TPozycja p;
    p.Szerokosc.Ustaw(Wsp(szer, 'N', 'S', 2));
    // Two is only the least width for degrees: 21 gives a 10-character text and 121 an
    // 11-character one, so both lengths occur.
    p.Dlugosc.Ustaw(Wsp(dl, 'E', 'W', 2));
    // Adding 3000 before the second remainder keeps negative times in 40000 to 42999. Day 40000
    // becomes 17/01/90 and day 40001 becomes 18/01/99, so neighbouring days jump between years.
    // Days stop at 28, which exists in every month.
    const std::int64_t dzien = 40000 + (t / 86400 % 3000 + 3000) % 3000;
    const int lata[] = {1990, 1999, 2000, 2024, 2089};
    std::snprintf(tekst, sizeof tekst, "%02d/%02d/%02d", static_cast<int>(dzien % 28 + 1),
                  static_cast<int>(dzien / 28 % 12 + 1), lata[dzien % 5] % 100);
    p.Data.Ustaw(tekst);
    // The same double remainder as for the day: t = -1 gives 86399, that is 23:59:59.
    const std::int64_t s = (t % 86400 + 86400) % 86400;
    std::snprintf(tekst, sizeof tekst, "%02d:%02d:%02d", static_cast<int>(s / 3600),
                  static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
    p.Godzina.Ustaw(tekst);
    p.Predkosc.Ustaw(std::to_string(b[2] * 2));
    p.Wlaczenie = b[4] & 1;
    // Now and then a field is damaged, or its length byte is.
    switch (b[5] % 16) {
    // Four of the sixteen remainders do damage. For b[5] = 17 the remainder is 1 and the character
    // at index 7 is replaced.
    case 1:
        p.Szerokosc.Znaki[b[5] % 10] = static_cast<char>(b[4]);
        break;
    case 2:
        // Only the length byte changes, up to 255, while the characters stay as they were.
        p.Dlugosc.Dlugosc = b[4];
        break;
    case 3:
        p.Data.Ustaw("");
        break;
    case 4:
        p.Predkosc.Znaki[0] = static_cast<char>(b[4]);
        break;
    default:
        break;
    }
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
    std::int64_t n = 0;
    {
        PlikRekordow plik;
        if (plik.Utworz(Plik()) != IO_OK)
            std::abort();
        std::int64_t szer = 52 * JednostekStopnia, dl = 21 * JednostekStopnia, t = 0;
        // n counts the records written and is what the track's own count is compared with; a tail
        // under six bytes is dropped.
        for (std::size_t i = 0; i + 6 <= rozmiar && n < 20000; i += 6, ++n)
            if (plik.Zapisz(Rekord(dane + i, szer, dl, t)) != IO_OK)
                std::abort();
        if (plik.Zamknij() != IO_OK)
            std::abort();
    }
    OpcjeSladu opcje;
    // From 500 to 3050 points, shared by all bands together, as the sum checked below shows.
    opcje.BudzetPasm = 500 + (rozmiar > 0 ? dane[0] : 0) * 10;
    opcje.BudzetZnacznikow = 8;
    opcje.KomorekCzasu = 64;
    SladTrasy slad;
    if (slad.Zbuduj(Plik(), -1, opcje) != IO_OK)
        std::abort();
    if (slad.Rekordow() != n || slad.Pokazanych() < 0 || slad.Znaczniki().size() > 8)
        std::abort();
    std::size_t punktow = 0;
    for (int z = 0; z <= slad.NajdrobniejszePasmo(); ++z) {
        const auto& pasmo = slad.Pasmo(z);
        punktow += pasmo.size();
        // The first point of a band has no predecessor to be joined to.
        if (!pasmo.empty() && pasmo.front().Polaczony)
            std::abort();
        for (const PunktSladu& p : pasmo)
            if (p.Indeks >= n || !slad.Zasieg().Zawiera(p.X, p.Y))
                std::abort();
    }
    if (punktow > opcje.BudzetPasm)
        std::abort();

    // The whole area read back in small slices gives every shown record once, in order.
    OdczytOdcinkow odczyt = slad.OdczytObszaru(slad.Zasieg());
    // Starting at -1 lets index 0 pass the strictly rising check, which also catches a record
    // given twice.
    std::int64_t poprzedni = -1, pokazanych = 0;
    while (!odczyt.Skonczony())
        if (!slad.CzytajDalej(odczyt, 13, [&](const RekordSladu& r) {
                if (static_cast<std::int64_t>(r.Indeks) <= poprzedni)
                    std::abort();
                poprzedni = r.Indeks;
                ++pokazanych;
                return true;
            }))
            std::abort();
    if (pokazanych != slad.Pokazanych())
        std::abort();

    std::vector<KolumnaWykresu> kolumny;
    std::vector<RekordSladu> rekordy;
    // One column, a few, and many, over the same span of time; empty columns are left out of the
    // comparison.
    for (int kolumn : {1, 7, 300}) {
        slad.Wykres(slad.CzasOd(), slad.CzasDo() + 1, kolumn, true, kolumny, rekordy);
        for (const KolumnaWykresu& k : kolumny)
            if (!k.Pusta() && k.Max > slad.MaksPredkosc())
                std::abort();
    }
    if (!slad.Pusty()) {
        const auto r = slad.RekordWChwili(slad.CzasOd(), 0);
        if (!r || r->Czas != slad.CzasOd())
            std::abort();
        // Positions are compared, not indices, because several records may lie at the same point
        // and any of them is a right answer.
        const auto b = slad.NajblizszyRekord(r->X, r->Y, 1, 1'000'000);
        if (!b || b->X != r->X || b->Y != r->Y)
            std::abort();
    }
    return 0;
}
