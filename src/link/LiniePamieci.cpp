#include "link/LiniePamieci.h"

#include "route/Liczby.h"

namespace trasograf {

namespace {
constexpr std::size_t SzerokoscLiczby = 5;
constexpr std::size_t NajdluzszyTekst = 20;

// substr throws when the start lies past the end; here a line cut short gives an empty text
// instead.
std::string_view Od(std::string_view s, std::size_t poczatek, std::size_t dlugosc) {
    return poczatek >= s.size() ? std::string_view() : s.substr(poczatek, dlugosc);
}
} // namespace

void DopiszDoLinii(std::string& linia, std::string_view bajty) {
    for (const char b : bajty) {
        if (linia.size() >= NajdluzszaLinia)
            return;
        if (b != '\r' && b != '\n')
            linia.push_back(b);
    }
}

bool LiczbyRejestratora(const StanPamieci& stan) {
    const auto zajeta = LiczbaPieciuCyfr(stan.Zajeta);
    const auto pojemnosc = LiczbaPieciuCyfr(stan.Pojemnosc);
    // A memory never holds more than it can: a download would wait for records that do not exist.
    return zajeta && pojemnosc && *zajeta <= *pojemnosc;
}

StanPamieci CzytajLiniePamieci(std::string_view linia) {
    StanPamieci wynik;
    wynik.Zajeta = std::string(Od(linia, 0, SzerokoscLiczby));
    // In "00123, 16000" the comma is at 5, so the capacity starts at 7.
    const std::size_t przecinek = linia.find(',');
    // Counting from 0: the comma, one skipped character, then the capacity.
    const std::size_t poczatek = przecinek == std::string_view::npos ? 1 : przecinek + 2;
    wynik.Pojemnosc = std::string(Od(linia, poczatek, SzerokoscLiczby));
    return wynik;
}

std::string CzytajLinieOkresu(std::string_view linia) {
    return std::string(linia.substr(0, NajdluzszyTekst));
}

} // namespace trasograf
