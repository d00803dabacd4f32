#include "app/obliczenia/MiejsceOkna.h"

#include "app/stan/Ustawienia.h"

#include <algorithm>

namespace trasograf {

namespace {
// `poczatek` moved so that [poczatek, poczatek + dlugosc) lies within [od, od + zakres).
int WZakresie(int poczatek, int dlugosc, int od, int zakres) {
    return std::clamp(poczatek, od, od + zakres - dlugosc);
}

// Of the title bar, this much must show to be taken hold of: a grip and a bit of the caption.
constexpr int PasekTytulu = 24;
constexpr int WidocznaCzesc = 100;
} // namespace

GeometriaOkna MiejsceObok(const GeometriaOkna& glowne, const GeometriaOkna& ekran, int szerokosc,
                          int wysokosc) {
    const int w = std::min(szerokosc, ekran.Szerokosc);
    const int h = std::min(wysokosc, ekran.Wysokosc);
    const int prawo = glowne.Lewo + glowne.Szerokosc;
    int lewo;
    if (prawo + w <= ekran.Lewo + ekran.Szerokosc)
        lewo = prawo;
    else if (glowne.Lewo - w >= ekran.Lewo)
        lewo = glowne.Lewo - w;
    else // over the right part, the main window's left part left in sight
        lewo = glowne.Lewo + glowne.Szerokosc / 2;
    return {WZakresie(lewo, w, ekran.Lewo, ekran.Szerokosc),
            WZakresie(glowne.Gora, h, ekran.Gora, ekran.Wysokosc), w, h};
}

bool NaEkranie(const GeometriaOkna& okno, const std::vector<GeometriaOkna>& ekrany) {
    const int potrzeba = std::min(WidocznaCzesc, okno.Szerokosc);
    for (const GeometriaOkna& e : ekrany) {
        const int lewo = std::max(okno.Lewo, e.Lewo);
        const int prawo = std::min(okno.Lewo + okno.Szerokosc, e.Lewo + e.Szerokosc);
        // The title bar lies just above the client area the place names.
        const int gora = okno.Gora - PasekTytulu;
        const bool wPionie = okno.Gora > e.Gora && gora < e.Gora + e.Wysokosc - PasekTytulu / 2;
        if (wPionie && potrzeba > 0 && prawo - lewo >= potrzeba)
            return true;
    }
    return false;
}

std::optional<MiejsceGlownego> CzytajMiejsceGlownego(IPlikUstawien& ini) {
    using namespace klucze;
    ini.Wczytaj();
    MiejsceGlownego m;
    m.Geometria = {ini.CzytajLiczbe(SekcjaOknoGlowne, GlowneLewo, -100000),
                   ini.CzytajLiczbe(SekcjaOknoGlowne, GlowneGora, -100000),
                   ini.CzytajLiczbe(SekcjaOknoGlowne, GlowneSzerokosc, 0),
                   ini.CzytajLiczbe(SekcjaOknoGlowne, GlowneWysokosc, 0)};
    m.Zmaksymalizowane = ini.CzytajLiczbe(SekcjaOknoGlowne, GlowneZmaksymalizowane, 0) == 1;
    const GeometriaOkna& g = m.Geometria;
    if (g.Szerokosc <= 0 || g.Wysokosc <= 0 || g.Szerokosc > 100000 || g.Wysokosc > 100000 ||
        g.Lewo <= -100000 || g.Gora <= -100000 || g.Lewo >= 100000 || g.Gora >= 100000)
        return std::nullopt;
    return m;
}

void ZapiszMiejsceGlownego(IPlikUstawien& ini, const MiejsceGlownego& m) {
    using namespace klucze;
    ini.Wczytaj();
    ini.PiszLiczbe(SekcjaOknoGlowne, GlowneLewo, m.Geometria.Lewo);
    ini.PiszLiczbe(SekcjaOknoGlowne, GlowneGora, m.Geometria.Gora);
    ini.PiszLiczbe(SekcjaOknoGlowne, GlowneSzerokosc, m.Geometria.Szerokosc);
    ini.PiszLiczbe(SekcjaOknoGlowne, GlowneWysokosc, m.Geometria.Wysokosc);
    ini.PiszLiczbe(SekcjaOknoGlowne, GlowneZmaksymalizowane, m.Zmaksymalizowane ? 1 : 0);
    std::string blad;
    (void)ini.Zapisz(blad);
}

} // namespace trasograf
