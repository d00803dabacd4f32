/*
 * Draws download progress as one terminal line rewritten in place. LiniaPostepu makes the text
 * from numbers alone; Pokaz adds the clock, skips calls that come too soon and overwrites the
 * previous line, whose width it remembers so that Ukryj can blank it.
 */
#include "cli/PasekPostepu.h"

#include <cmath>
#include <cstdio>

namespace trasograf::cli {

namespace {
constexpr int SzerokoscPaska = 20;
constexpr double OdstepRysowania = 0.1; // seconds
// The time left is told once the rate rests on this much of the download.
constexpr double MinimumSekund = 1.0;

std::string Czas(double sekundy) {
    // Rounding comes first, so 59.6 s gives "1:00", not "0:60"; 3725 s gives "1:02:05".
    const long s = std::lround(sekundy);
    char bufor[32];
    if (s >= 3600)
        std::snprintf(bufor, sizeof bufor, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(bufor, sizeof bufor, "%ld:%02ld", s / 60, s % 60);
    return bufor;
}
} // namespace

std::string LiniaPostepu(std::uint32_t odebrane, std::uint32_t oczekiwane, double sekundy) {
    // Capped at 1, so that more positions than announced cannot make the number of dots negative.
    const double czesc = oczekiwane ? std::min(1.0, static_cast<double>(odebrane) / oczekiwane) : 0;
    const int pelne = static_cast<int>(czesc * SzerokoscPaska);
    std::string linia = "Pobieranie [";
    linia.append(static_cast<std::size_t>(pelne), '#');
    linia.append(static_cast<std::size_t>(SzerokoscPaska - pelne), '.');
    char bufor[96];
    std::snprintf(bufor, sizeof bufor, "] %3d%% %u/%u pozycji", static_cast<int>(czesc * 100),
                  odebrane, oczekiwane);
    linia += bufor;
    if (odebrane > 0 && sekundy >= MinimumSekund && odebrane < oczekiwane) {
        // 200 of 800 positions in 10 s is 0.05 s each, so the 600 left show "0:30".
        const double naPozycje = sekundy / odebrane;
        linia += ", pozostało ok. " + Czas(naPozycje * (oczekiwane - odebrane));
    }
    return linia;
}

void PasekPostepu::Pokaz(std::uint32_t odebrane, std::uint32_t oczekiwane) {
    const double teraz = zegar_();
    if (start_ < 0)
        start_ = teraz;
    // The last position is always drawn; the others at most ten times a second.
    if (ostatni_ >= 0 && teraz - ostatni_ < OdstepRysowania && odebrane < oczekiwane)
        return;
    ostatni_ = teraz;
    const std::string linia = LiniaPostepu(odebrane, oczekiwane, teraz - start_);
    std::string wiersz = "\r" + linia;
    // Blanks cover the tail of a longer line drawn before.
    if (linia.size() < szerokosc_)
        wiersz.append(szerokosc_ - linia.size(), ' ');
    szerokosc_ = linia.size();
    wyjscie_ << wiersz << std::flush;
}

void PasekPostepu::Ukryj() {
    if (szerokosc_ == 0)
        return;
    wyjscie_ << '\r' << std::string(szerokosc_, ' ') << '\r' << std::flush;
    szerokosc_ = 0;
    // Lets the next Pokaz draw at once; start_ is kept, so the rate still counts from the first
    // call.
    ostatni_ = -1;
}

} // namespace trasograf::cli
