#include "analysis/formaty/Eksport.h"

#include "analysis/formaty/PlikTekstowy.h"
#include "analysis/formaty/PrzebiegEksportu.h"
#include "route/Konwersje.h"

#include <cstring>

namespace trasograf {

namespace {

bool Cyfra(char c) {
    return c >= '0' && c <= '9';
}

int C(char c) {
    return c - '0';
}

// Writes the sign and the decimal degrees less their last digit at o; the usual DDMM.mmmmH
// form is computed in place, any other form goes through the general conversion.
char* Wspolrzedna(char* o, std::string_view w, char ujemna) {
    if (!w.empty() && w.back() == ujemna)
        *o++ = '-';
    if (w.size() == 10 && Cyfra(w[0]) && Cyfra(w[1]) && Cyfra(w[2]) && Cyfra(w[3]) && w[4] == '.' &&
        Cyfra(w[5]) && Cyfra(w[6]) && Cyfra(w[7]) && Cyfra(w[8])) {
        const int n = C(w[2]) * 100000 + C(w[3]) * 10000 + C(w[5]) * 1000 + C(w[6]) * 100 +
                      C(w[7]) * 10 + C(w[8]);
        // n / 6 rounded, halves to even, as the general conversion does.
        int ulamek = n / 6;
        const int reszta = n % 6;
        if (reszta > 3 || (reszta == 3 && ulamek % 2 != 0))
            ++ulamek;
        if (ulamek < 100000) {
            const int cztery = ulamek / 10; // the five decimals less the last one
            o[0] = w[0];
            o[1] = w[1];
            o[2] = '.';
            o[3] = static_cast<char>('0' + cztery / 1000);
            o[4] = static_cast<char>('0' + cztery / 100 % 10);
            o[5] = static_cast<char>('0' + cztery / 10 % 10);
            o[6] = static_cast<char>('0' + cztery % 10);
            return o + 7;
        }
    }
    std::string stopnie = StopnieDziesietneTekst(w);
    if (!stopnie.empty())
        stopnie.pop_back();
    std::memcpy(o, stopnie.data(), stopnie.size());
    return o + stopnie.size();
}

// The first n of the N bytes at z, copied as N bytes at once (a call to memcpy for a few
// bytes of varying length cost more than the rest of the line): the line buffers have room.
template <std::size_t N> char* Kopiuj(char* o, const char* z, std::size_t n) {
    std::memcpy(o, z, N);
    return o + n;
}

// Znaki(date, od, 2): the two characters from od on (counted from 1), those that exist.
char* CzescDaty(char* o, const KrotkiTekst<8>& d, std::size_t od) {
    const std::size_t r = d.Rozmiar();
    const std::size_t n = od > r ? 0 : (r - od + 1 < 2 ? r - od + 1 : 2);
    return Kopiuj<2>(o, d.Znaki + (od - 1), n);
}

// The longest line: 8 date, 8 time, twice a sign and 10 degree characters (the general
// conversion gives at most 10), 3 speed and the four commas.
constexpr std::size_t NajdluzszaLinia = 8 + 1 + 8 + 1 + 11 + 1 + 11 + 1 + 3;

// Writes the line at o, at most NajdluzszaLinia characters; returns its end.
char* Linia(char* o, const TPozycja& p) {
    // Two-digit parts read as numbers give back the same two digits; anything else, such as
    // a date that is not a calendar date, is written from its texts as they are stored.
    o = CzescDaty(o, p.Data, 7);
    *o++ = '/';
    o = CzescDaty(o, p.Data, 4);
    *o++ = '/';
    o = CzescDaty(o, p.Data, 1);
    *o++ = ',';
    o = Kopiuj<8>(o, p.Godzina.Znaki, p.Godzina.Rozmiar());
    *o++ = ',';
    o = Wspolrzedna(o, p.Szerokosc.Widok(), 'S');
    *o++ = ',';
    o = Wspolrzedna(o, p.Dlugosc.Widok(), 'W');
    *o++ = ',';
    return Kopiuj<3>(o, p.Predkosc.Znaki, p.Predkosc.Rozmiar());
}

static_assert(NajdluzszaLinia + 2 <= PlikTekstowy::Zapas);

} // namespace

void DopiszLinieEksportu(std::string& linia, const TPozycja& p) {
    char bufor[NajdluzszaLinia];
    linia.append(bufor, static_cast<std::size_t>(Linia(bufor, p) - bufor));
}

std::string LiniaEksportu(const TPozycja& p) {
    std::string linia;
    DopiszLinieEksportu(linia, p);
    return linia;
}

WynikEksportu ZapiszEksportDoPliku(const std::string& widok, const std::string& cel,
                                   const char* tekstPostepu, IPostep& postep) {
    WynikEksportu w;
    PrzebiegEksportu eksport(widok, cel, tekstPostepu, postep);
    if (!eksport.Dozwolony() || !eksport.UtworzDokument())
        return w;
    w.Utworzony = true;
    eksport.Pisz(NaglowekEksportu);
    eksport.Pisz("\r\n");
    if (!eksport.OtworzWidok()) {
        (void)eksport.Zamknij();
        return w;
    }
    (void)eksport.PiszRekordy([](char* o, std::int64_t, const TPozycja& p) {
        o = Linia(o, p);
        *o++ = '\r';
        *o++ = '\n';
        return o;
    });
    w.Pelny = eksport.Zamknij();
    return w;
}

} // namespace trasograf
