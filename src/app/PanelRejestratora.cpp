#include "app/PanelRejestratora.h"

#include "route/Konwersje.h"
#include "route/Liczby.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace trasograf {

namespace {
double Liczba(std::string_view tekst) {
    return LiczbaDziesietnaPelna(tekst).value_or(0.0);
}

// Rounded, halves to even; a recorder's absurd values stay within what an integer holds.
std::int64_t Zaokraglij(double x) {
    constexpr double Granica = 1e15;
    if (!std::isfinite(x))
        return 0;
    return ZaokraglijDoParzystej(std::clamp(x, -Granica, Granica));
}

// General format with 3 significant digits: trailing zeros and a bare point dropped.
std::string TrzyCyfry(double x) {
    char bufor[32];
    std::snprintf(bufor, sizeof bufor, "%.3g", x);
    return bufor;
}

// "Pamięć zapełni się po ok. 37 godz. jazdy": minutes (at least one) while they stay below an
// hour once rounded, hours from there on.
std::string PoIluJazdy(double sekundy) {
    const std::string poczatek = "Pamięć zapełni się po ok. ";
    if (const std::int64_t minuty = Zaokraglij(sekundy / 60.0); minuty < 60)
        return poczatek + std::to_string(std::max<std::int64_t>(1, minuty)) + " min. jazdy";
    return poczatek + std::to_string(Zaokraglij(sekundy / 3600.0)) + " godz. jazdy";
}
} // namespace

TekstyPanelu ObliczPanel(std::string_view kodOkresu, std::string_view pojemnosc,
                         std::string_view zajeta) {
    TekstyPanelu t;
    const double kod = Liczba(kodOkresu);
    const double poj = Liczba(pojemnosc);
    const double zaj = Liczba(zajeta);

    const std::int64_t sekundy = Zaokraglij(kod * 10);
    t.CzasIntr =
        sekundy < 60 ? std::to_string(sekundy) + " sekund" : std::to_string(sekundy / 60) + " min.";
    t.PojPam = std::string(pojemnosc) + " pozycji";
    t.ZajPam = std::string(zajeta) + " pozycji";
    if (poj != 0.0)
        t.Wskaznik = static_cast<int>(
            std::clamp<std::int64_t>(Zaokraglij((1.0 - zaj / poj) * 100.0), 0, 100));
    t.PamiecPusta = zaj == 0.0;

    // At 60 km/h one minute is one kilometre: m × 10 is both minutes and km per interval.
    const float m = static_cast<float>(kod / 60.0);
    const double kmNaOkres = static_cast<double>(m) * 10.0;
    t.SrOkresRej = "co " + TrzyCyfry(kmNaOkres) + " km";
    t.SrZas = std::to_string(Zaokraglij(poj * kmNaOkres)) + " km";

    t.Zajete = zaj;
    t.Pojemnosc = poj;
    t.OkresSekund = sekundy;
    t.OdcinekKm =
        LiczbaDziesietna(TrzyCyfry(kmNaOkres)).value_or(kmNaOkres); // as the label shows it
    t.ZasiegKm = Zaokraglij(poj * kmNaOkres);
    // A recorder that holds more than it can counts as full; an interval of 0 tells nothing.
    if (sekundy > 0)
        t.SekundyDoZapelnienia =
            Zaokraglij(std::max(poj - zaj, 0.0) * static_cast<double>(sekundy));
    if (poj > 0.0) {
        const std::string prognoza = PrognozaPamieci(kodOkresu, pojemnosc, zajeta);
        t.PodpowiedzWskaznika = "Wolne: " + std::to_string(Zaokraglij(std::max(0.0, poj - zaj))) +
                                " z " + std::to_string(Zaokraglij(poj)) + " pozycji" +
                                (prognoza.empty() ? "" : "\n" + prognoza);
    }
    return t;
}

std::string ZapelnienieTekst(std::optional<std::int64_t> sekundy) {
    if (!sekundy)
        return "Okres rejestracji nieznany: nie wiadomo, kiedy pamięć się zapełni";
    if (*sekundy <= 0)
        return "Pamięć jest pełna";
    return PoIluJazdy(static_cast<double>(*sekundy));
}

std::string PrognozaPamieci(std::string_view kodOkresu, std::string_view pojemnosc,
                            std::string_view zajeta) {
    const auto kod = LiczbaDziesietnaPelna(kodOkresu);
    const auto poj = LiczbaDziesietnaPelna(pojemnosc);
    const auto zaj = LiczbaDziesietnaPelna(zajeta);
    if (!kod || !poj || !zaj || !(*kod > 0) || !(*poj > 0) || !std::isfinite(*kod * *poj))
        return {};
    const double wolne = *poj - std::max(0.0, *zaj);
    if (!(wolne >= 1.0))
        return "Pamięć rejestratora jest pełna.";
    // The recorder logs while it is switched on, that is while the vehicle drives.
    return PoIluJazdy(wolne * *kod * 10.0);
}

void PokazPanel(IOkno& okno, const TekstyPanelu& t) {
    okno.UstawEtykiete(Etykieta::CzasIntrLbl, t.CzasIntr);
    okno.UstawEtykiete(Etykieta::PojPamLbl, t.PojPam);
    okno.UstawEtykiete(Etykieta::ZajPamLbl, t.ZajPam);
    okno.UstawWskaznik(t.Wskaznik);
    okno.UstawPodpowiedzWskaznika(t.PodpowiedzWskaznika);
    okno.UstawEtykiete(Etykieta::SrOkresRejLbl, t.SrOkresRej);
    okno.UstawEtykiete(Etykieta::SrZasLbl, t.SrZas);
}

void WyczyscPanelRejestratora(IOkno& okno) {
    for (Etykieta e : {Etykieta::SrZasLbl, Etykieta::CzasIntrLbl, Etykieta::SrOkresRejLbl,
                       Etykieta::PojPamLbl, Etykieta::ZajPamLbl})
        okno.UstawEtykiete(e, {});
    okno.UstawWskaznik(0);
    okno.UstawPodpowiedzWskaznika({});
}

} // namespace trasograf
