/*
 * Builds a track from the current view's file and keeps one map state, one time axis, one marker
 * and one chosen trip in step with it. A change of view or an opening of the window rebuilds the
 * track, and the window's events then move the map or the axis, change the marker and ask for a
 * redraw. Clicks on the map or the chart are resolved to a record, which is marked and selected in
 * the route table. Far views use point bands held by the track, while close views and exact click
 * results read the view file, which is possible only while WolnoCzytac allows it. Tiles are
 * requested through a source that answers back here, and repeated failures stop the requests.
 * Closing the window drops the track and whatever was derived from it.
 */
#include "app/MapaTrasy.h"

#include "app/PlikiTras.h"
#include "app/obliczenia/SkalaPredkosci.h"
#include "app/stan/Ustawienia.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace trasograf {

namespace {
constexpr int MarginesDopasowania = 24;
// Bounds the set of failed tiles: a long session of panning over failing areas cannot grow it
// without end.
constexpr std::size_t NajwiecejNieudanych = 4096;
constexpr std::size_t NajwiecejDoKlikniecia = 1'000'000; // records read back for one click

// The squared distance from (px, py) to the line from (x1, y1) to (x2, y2), and where along it
// (0 at its first end, 1 at its second) the nearest point lies.
double DoLinii(double px, double py, double x1, double y1, double x2, double y2, double& t) {
    // The position is the projection onto the line, clamped to its ends. For (0,0)-(10,0) and the
    // point (4,3), t is 40/100 = 0.4 and the result 9. When both ends are one, d is 0 and would
    // divide by zero, so t stays 0 and the distance is that to the single point.
    const double dx = x2 - x1, dy = y2 - y1, d = dx * dx + dy * dy;
    t = d > 0 ? std::clamp(((px - x1) * dx + (py - y1) * dy) / d, 0.0, 1.0) : 0.0;
    const double ex = x1 + t * dx - px, ey = y1 + t * dy - py;
    return ex * ex + ey * ey;
}
} // namespace

MapaTrasy::MapaTrasy(Kontekst& k, WidokTrasy& widok) : k_(k) {
    // The observer captures this, so the object must still exist whenever widok sends a
    // notification.
    widok.DodajObserwatora([this](ZmianaWidoku z) { WidokZmieniony(z); });
}

// A null source is accepted and makes ZKafelkami false. A real one gets this object as its
// receiver, which is how KafelekPobrany and KafelekNiedostepny come to be called.
void MapaTrasy::UstawZrodloKafelkow(IZrodloKafelkow* zrodlo) {
    zrodlo_ = zrodlo;
    if (zrodlo_)
        zrodlo_->UstawOdbiorce(this);
}

void MapaTrasy::UstawDostepnosc(bool dostepna) {
    k_.UstawPolecenie(Polecenie::Mapa, dostepna);
}

void MapaTrasy::WidokZmieniony(ZmianaWidoku z) {
    // Only Pokazany means there is a view; after any other change the command is disabled and an
    // open map is rebuilt empty. A closed window builds nothing here, since MapaMnClick builds the
    // track on opening.
    jestWidok_ = z == ZmianaWidoku::Pokazany;
    UstawDostepnosc(jestWidok_ && k_.Trasa.IloscPozycji >= 1);
    wybranyWiersz_ = 0; // the rows of another view
    if (otwarta_)
        Przebuduj();
}

std::string MapaTrasy::Tytul() const {
    const std::string& nazwa = k_.Trasa.NazwaTrasy;
    if (!jestWidok_ || nazwa.empty())
        return TytulMapy;
    return std::string(TytulMapy) + " - " + NazwaPliku(nazwa);
}

void MapaTrasy::CzytajUstawienia() {
    IPlikUstawien& ini = k_.PlikUstawien;
    ini.Wczytaj();
    szablon_ = ini.CzytajTekst(klucze::SekcjaMapa, klucze::Kafelki, klucze::DomyslneKafelki);
    atrybucja_ = ini.CzytajTekst(klucze::SekcjaMapa, klucze::Atrybucja, klucze::DomyslnaAtrybucja);
    int minuty = ini.CzytajLiczbe(klucze::SekcjaMapa, klucze::Przerwa, klucze::DomyslnaPrzerwa);
    // Zero or a negative number of minutes falls back to the default, so the gap handed to the
    // track is at least one minute.
    if (minuty < 1)
        minuty = klucze::DomyslnaPrzerwa;
    // Widened before multiplying, so a huge number in the file cannot overflow int; 30 minutes
    // gives 1800.
    przerwaSekund_ = std::int64_t{minuty} * 60;
    // A missing width or height reads as -1 and fails the minimum of 200 by 150 below. miejsce_ is
    // then empty, and the window is shown without a given place.
    GeometriaOkna g{ini.CzytajLiczbe(klucze::SekcjaMapa, klucze::MapaLewo, -1),
                    ini.CzytajLiczbe(klucze::SekcjaMapa, klucze::MapaGora, -1),
                    ini.CzytajLiczbe(klucze::SekcjaMapa, klucze::MapaSzerokosc, -1),
                    ini.CzytajLiczbe(klucze::SekcjaMapa, klucze::MapaWysokosc, -1)};
    // A place the file does not hold whole is no place: the window takes its own.
    if (g.Szerokosc >= 200 && g.Wysokosc >= 150 && g.Lewo > -10000 && g.Gora > -10000)
        miejsce_ = g;
    else
        miejsce_.reset();
}

void MapaTrasy::ZapiszMiejsce() {
    if (!okno_)
        return;
    const GeometriaOkna g = okno_->Geometria();
    IPlikUstawien& ini = k_.PlikUstawien;
    // Read again, so that what others wrote meanwhile stays.
    ini.Wczytaj();
    ini.PiszLiczbe(klucze::SekcjaMapa, klucze::MapaLewo, g.Lewo);
    ini.PiszLiczbe(klucze::SekcjaMapa, klucze::MapaGora, g.Gora);
    ini.PiszLiczbe(klucze::SekcjaMapa, klucze::MapaSzerokosc, g.Szerokosc);
    ini.PiszLiczbe(klucze::SekcjaMapa, klucze::MapaWysokosc, g.Wysokosc);
    // The window's place is a convenience: a file that cannot be written keeps the old one.
    std::string blad;
    (void)ini.Zapisz(blad);
    miejsce_ = g;
}

void MapaTrasy::MapaMnClick() {
    if (!okno_)
        return;
    // An open window is only shown again, with no place passed: settings, track, zoom and failed
    // tiles stay as they are.
    if (otwarta_) {
        okno_->Pokaz(std::nullopt);
        return;
    }
    CzytajUstawienia();
    // Set before the window is shown and the track built, because BrakujaceKafelki and
    // ZaznaczonoWiersz return at once while it is false. Przebuduj relies on the latter to restore
    // the marker.
    otwarta_ = true;
    komunikatKafelkow_ = false;
    // Failures are forgotten at each opening, so tiles given up on earlier get another try, and
    // the notice about missing tiles can appear again.
    nieudane_.clear();
    bledowZRzedu_ = 0;
    okno_->Pokaz(miejsce_);
    k_.Okno.KursorZajety(true);
    Przebuduj();
    k_.Okno.KursorZajety(false);
    // With no template or no source no tile will ever be asked for, so this is told at once.
    if (!ZKafelkami())
        ZglosBrakKafelkow();
}

void MapaTrasy::OknoZamkniete() {
    if (!otwarta_)
        return;
    // Cleared first, so a repeated call returns at the guard above and tile answers arriving late
    // are ignored.
    otwarta_ = false;
    ZapiszMiejsce();
    // A closed window holds nothing of the route and wants no tiles.
    slad_.Wyczysc();
    zaznaczenie_.reset();
    przejazd_.reset();
    // The fresh cache has Pokolenie 0, while pokolenie_ starts at 1 and grows, so the next
    // DaneWykresu has to rebuild.
    wykres_ = PamiecWykresu();
    obraz_ = ObrazSzczegolow();
    odczytObrazu_ = OdczytOdcinkow();
    // An empty list replaces the earlier wishes, so tiles still waiting are no longer wanted.
    if (zrodlo_)
        zrodlo_->Zadaj({});
}

void MapaTrasy::FormClose() {
    if (!otwarta_ || !okno_)
        return;
    // If closing the window already led to OknoZamkniete, the call after it finds otwarta_ false
    // and does nothing.
    okno_->Zamknij();
    OknoZamkniete();
}

void MapaTrasy::Przebuduj() {
    zaznaczenie_.reset();
    przejazd_.reset(); // a trip of another track
    // Raised even when the new track turns out empty, so a chart cached for the old one can never
    // match. Resetting obraz_ sets its number to 0, which makes PotrzebnyObraz start a new
    // picture.
    ++pokolenie_;
    obraz_ = ObrazSzczegolow();
    odczytObrazu_ = OdczytOdcinkow();
    slad_.Wyczysc();
    if (jestWidok_ && k_.Trasa.IloscPozycji > 0) {
        OpcjeSladu opcje;
        opcje.PrzerwaSekund = przerwaSekund_;
        // An error is reported, but the method goes on: title, skipped count and redraw must match
        // whatever the track now holds.
        if (const KodIO kod = slad_.Zbuduj(k_.Trasa.PlikWidoku(), k_.Trasa.IloscPozycji, opcje);
            kod != IO_OK)
            k_.BladDostepu(kod);
    }
    if (okno_) {
        okno_->UstawTytul(Tytul());
        okno_->UstawPanel(PanelPominietych,
                          slad_.Pominietych() > 0
                              ? PominietePozycje + std::to_string(slad_.Pominietych())
                              : std::string());
    }
    if (!slad_.Pusty()) {
        // A fit needs the map's size in pixels. If the window has not given it yet, the fit is
        // left to the first RozmiarMapy.
        if (rozmiarZnany_)
            widok_.Dopasuj(slad_.Zasieg(), MarginesDopasowania);
        else
            doDopasowania_ = true;
        // The end is one past the last record's time, so that the last record lies inside the span
        // and a track of a single moment still has a width.
        os_.Pelna(slad_.CzasOd(), slad_.CzasDo() + 1);
        // The row chosen while the window was closed gets its marker now. After a change of view
        // the row is 0, and nothing is marked.
        if (wybranyWiersz_ > 0)
            ZaznaczonoWiersz(wybranyWiersz_);
    }
    if (okno_)
        okno_->Odswiez();
}

void MapaTrasy::ZaznaczonoWiersz(std::int64_t wiersz) {
    // Remembered before the guard, so that a row selected while the window is closed is marked
    // when Przebuduj runs at the next opening.
    wybranyWiersz_ = wiersz;
    if (!otwarta_ || !WolnoCzytac())
        return;
    // Grid rows count from 1 and records from 0: row 1 is record 0. If the record cannot be had,
    // the marker is removed and neither map nor axis moves.
    const auto r = slad_.Rekord(wiersz - 1);
    zaznaczenie_ = r;
    if (r) {
        DoWidoku(*r);
        os_.Pokaz(r->Czas);
    }
    if (okno_)
        okno_->Odswiez();
}

void MapaTrasy::PokazOdcinek(std::int64_t od, std::int64_t doWiersza) {
    // Kept even when the method stops below, so opening the window later marks the first row of
    // the trip, though without the trip itself.
    wybranyWiersz_ = od;
    if (!otwarta_ || !WolnoCzytac())
        return;
    const auto pierwszy = slad_.Rekord(od - 1), ostatni = slad_.Rekord(doWiersza - 1);
    zaznaczenie_ = pierwszy;
    if (pierwszy && ostatni) {
        ObszarSwiata obszar;
        obszar.Dodaj(pierwszy->X, pierwszy->Y);
        obszar.Dodaj(ostatni->X, ostatni->Y);
        // Every record between them, not only the ends: a round trip ends where it began.
        OdczytOdcinkow odczyt = slad_.OdczytCzasu(pierwszy->Czas, ostatni->Czas + 1);
        (void)slad_.CzytajDalej(odczyt, std::numeric_limits<std::size_t>::max(),
                                [&](const RekordSladu& r) {
                                    // The read is by time, so records sharing the time of either
                                    // end may come from outside the trip. For rows 11 to 20 only
                                    // indexes 10 to 19 widen the area.
                                    if (r.Indeks >= pierwszy->Indeks && r.Indeks <= ostatni->Indeks)
                                        obszar.Dodaj(r.X, r.Y);
                                    return true;
                                });
        widok_.Dopasuj(obszar, MarginesDopasowania);
        os_.Pokaz(pierwszy->Czas, ostatni->Czas + 1);
        przejazd_ = WybranyPrzejazd{pierwszy->Indeks, ostatni->Indeks, *pierwszy, *ostatni};
    } else {
        przejazd_.reset();
    }
    if (okno_)
        okno_->Odswiez();
}

void MapaTrasy::BezPrzejazdu() {
    if (!przejazd_)
        return;
    przejazd_.reset();
    if (okno_)
        okno_->Odswiez();
}

void MapaTrasy::Zaznacz(const RekordSladu& r) {
    zaznaczenie_ = r;
    // Widened before adding 1, so the largest index cannot wrap to row 0.
    wybranyWiersz_ = std::int64_t{r.Indeks} + 1;
    // Through the table's own paging: the row is read in when the table scrolls to it.
    k_.Okno.ZaznaczWiersz(wybranyWiersz_);
    if (okno_)
        okno_->Odswiez();
}

void MapaTrasy::RozmiarMapy(int szerokosc, int wysokosc) {
    // Never below 1, so a collapsed window does not give a map of zero or negative size.
    widok_.Szerokosc = std::max(1, szerokosc);
    widok_.Wysokosc = std::max(1, wysokosc);
    rozmiarZnany_ = true;
    // The postponed fit is done once; later changes of size leave the user's centre and zoom
    // alone.
    if (doDopasowania_) {
        doDopasowania_ = false;
        if (!slad_.Pusty())
            widok_.Dopasuj(slad_.Zasieg(), MarginesDopasowania);
    }
}

void MapaTrasy::KolkoMapy(double px, double py, double kroki) {
    widok_.Powieksz(kroki, px, py);
    if (okno_)
        okno_->Odswiez();
}

void MapaTrasy::PrzeciagnijMape(double dx, double dy) {
    widok_.Przesun(dx, dy);
    if (okno_)
        okno_->Odswiez();
}

void MapaTrasy::Klawisz(KlawiszMapy k) {
    // Keys zoom about the middle of the map and pan by a fifth of it: 200 pixels at a width of
    // 1000. The signs are those of a drag, so Lewo pulls the map to the right and uncovers what
    // lies to the left.
    const double sx = widok_.Szerokosc / 2.0, sy = widok_.Wysokosc / 2.0;
    const double dx = widok_.Szerokosc / 5.0, dy = widok_.Wysokosc / 5.0;
    switch (k) {
    case KlawiszMapy::Plus:
        widok_.Powieksz(1, sx, sy);
        break;
    case KlawiszMapy::Minus:
        widok_.Powieksz(-1, sx, sy);
        break;
    case KlawiszMapy::Lewo:
        widok_.Przesun(dx, 0);
        break;
    case KlawiszMapy::Prawo:
        widok_.Przesun(-dx, 0);
        break;
    case KlawiszMapy::Gora:
        widok_.Przesun(0, dy);
        break;
    case KlawiszMapy::Dol:
        widok_.Przesun(0, -dy);
        break;
    }
    if (okno_)
        okno_->Odswiez();
}

void MapaTrasy::Dopasuj() {
    if (!slad_.Pusty())
        widok_.Dopasuj(slad_.Zasieg(), MarginesDopasowania);
    // Handing the axis its own full bounds undoes the chart's zoom and shift.
    os_.Pelna(os_.PelneOd, os_.PelneDo);
    if (okno_)
        okno_->Odswiez();
}

void MapaTrasy::RuchNadMapa(double px, double py) {
    if (!okno_)
        return;
    const PunktSwiata p = widok_.ZEkranu(px, py);
    // World coordinates run from 0 to 1 on both axes; beyond them there is no position to show and
    // the panel is emptied.
    okno_->UstawPanel(PanelWspolrzednych, p.X < 0 || p.X > 1 || p.Y < 0 || p.Y > 1
                                              ? std::string()
                                              : TekstPolozenia(Odwzoruj(p)));
}

void MapaTrasy::PozaMapa() {
    if (okno_)
        okno_->UstawPanel(PanelWspolrzednych, {});
}

const std::vector<PunktSladu>& MapaTrasy::PunktyMapy() {
    return slad_.Punkty(widok_.Poziom());
}

// KlikNaMapie decides by this same test, so a click searches the kind of data the view is drawn
// from.
bool MapaTrasy::ZObrazu() const {
    return !slad_.Pusty() && widok_.Poziom() > slad_.NajdrobniejszePasmo();
}

const ObrazSzczegolow& MapaTrasy::PotrzebnyObraz() {
    const ObszarSwiata widok = widok_.Obszar();
    // The picture is reused while the zoom is the same and the view lies inside its area.
    // Otherwise a new one starts, with its own number, its reading from the beginning and no
    // previous record to draw a line from.
    if (obraz_.Numer != 0 && obraz_.Widok.Zoom == widok_.Zoom &&
        obraz_.Widok.Obszar().Zawiera(widok))
        return obraz_;
    // A fifth of the view to spare at each edge, so that panning stays inside a while.
    obraz_.Widok = widok_;
    // At a width of 1000 the picture is 1400 wide, 200 to spare on each side.
    obraz_.Widok.Szerokosc = widok_.Szerokosc * 7 / 5;
    obraz_.Widok.Wysokosc = widok_.Wysokosc * 7 / 5;
    obraz_.Numer = ++obrazow_;
    obraz_.Slad = pokolenie_;
    odczytObrazu_ = slad_.OdczytObszaru(obraz_.Widok.Obszar());
    jestPoprzedni_ = false;
    return obraz_;
}

StanObrazu MapaTrasy::RysujObraz(std::size_t rekordow, const Rysowanie& rysuj) {
    // PotrzebnyObraz must come first, as it sets up the reading; with no picture, or one read to
    // its end, there is nothing to draw.
    if (obraz_.Numer == 0 || odczytObrazu_.Skonczony())
        return StanObrazu::Gotowy;
    if (!WolnoCzytac())
        return StanObrazu::Wstrzymany;
    const WidokMapy& w = obraz_.Widok;
    const double skala = w.Skala();
    // The picture's left edge in world units: half its width in pixels, divided by pixels per
    // unit, back from the centre. Records are then placed relative to the picture and not to the
    // current view, which may have moved since.
    const double x0 = w.SrodekX - w.Szerokosc / 2.0 / skala;
    const double y0 = w.SrodekY - w.Wysokosc / 2.0 / skala;
    const bool dobrze = slad_.CzytajDalej(odczytObrazu_, rekordow, [&](const RekordSladu& r) {
        const double x = (ZeStalej(r.X) - x0) * skala, y = (ZeStalej(r.Y) - y0) * skala;
        // The first record and one after a gap become dots. Any other is joined to the record
        // before it, in the class of the faster of the two.
        if (r.Przerwa || !jestPoprzedni_)
            rysuj(x, y, x, y, KlasaPredkosci(r.Predkosc));
        else
            rysuj(poprzedniX_, poprzedniY_, x, y,
                  KlasaPredkosci(std::max(r.Predkosc, poprzedniaPredkosc_)));
        // Kept in members and not locals, so that the next slice joins its first record to the
        // last one of this slice.
        jestPoprzedni_ = true;
        poprzedniX_ = x;
        poprzedniY_ = y;
        poprzedniaPredkosc_ = r.Predkosc;
        return true;
    });
    // A file that cannot be read leaves the picture as far as it got.
    if (!dobrze)
        odczytObrazu_ = OdczytOdcinkow();
    return odczytObrazu_.Skonczony() ? StanObrazu::Gotowy : StanObrazu::WToku;
}

void MapaTrasy::KlikNaMapie(double px, double py) {
    if (ZObrazu()) {
        // A close view's records are in the file: those round the pointer are read back.
        if (!WolnoCzytac())
            return;
        const PunktSwiata p = widok_.ZEkranu(px, py);
        // The radius goes from pixels to world units and then to fixed units, and is rounded up
        // below so that it does not shrink to 0 at a high zoom.
        const double promien = PromienKlikniecia / widok_.Skala() * JednostekStalych;
        auto r = slad_.NajblizszyRekord(DoStalej(p.X), DoStalej(p.Y),
                                        static_cast<std::uint32_t>(std::ceil(promien)),
                                        NajwiecejDoKlikniecia);
        // Records come before lines; a line is tried only when no record lies within the radius.
        if (!r)
            r = NaLiniiZPliku(px, py);
        if (!r)
            return;
        os_.Pokaz(r->Czas);
        Zaznacz(*r);
        return;
    }
    // The nearest dot or line of the band drawn; on a line, the record nearest along it.
    const std::vector<PunktSladu>& punkty = PunktyMapy();
    double najmniej = PromienKlikniecia * PromienKlikniecia;
    const PunktSladu *od = nullptr, *doPunktu = nullptr;
    double wzdluz = 0;
    for (std::size_t i = 0; i < punkty.size(); ++i) {
        const PunktSladu& p = punkty[i];
        const double x = widok_.EkranX(ZeStalej(p.X)), y = widok_.EkranY(ZeStalej(p.Y));
        // A point not joined to the one before it is measured as a line of no length, which makes
        // it a dot.
        const bool linia = i > 0 && p.Polaczony;
        const PunktSladu& poprzedni = linia ? punkty[i - 1] : p;
        double t = 0;
        const double d = DoLinii(px, py, widok_.EkranX(ZeStalej(poprzedni.X)),
                                 widok_.EkranY(ZeStalej(poprzedni.Y)), x, y, t);
        // The first hit may lie exactly on the radius; after that only a strictly nearer one wins,
        // so among equals the earlier point stays.
        if (d < najmniej || (d == najmniej && !od)) {
            najmniej = d;
            od = &poprzedni;
            doPunktu = &p;
            wzdluz = t;
        }
    }
    if (!od)
        return;
    // The fallback when the file gives no better answer: t = 0.3 picks the first end, 0.5 or more
    // the second.
    const PunktSladu& blizszy = wzdluz < 0.5 ? *od : *doPunktu;
    RekordSladu r;
    r.X = blizszy.X;
    r.Y = blizszy.Y;
    r.Indeks = blizszy.Indeks;
    r.Predkosc = blizszy.Predkosc;
    // No time is taken from the band's point, so the start of the visible axis stands in for it.
    // It stays if the file is in use or neither read below succeeds; the point is still marked.
    r.Czas = os_.Od;
    if (WolnoCzytac()) {
        if (const auto odczytany = NaLiniiPasma(od->Indeks, doPunktu->Indeks, px, py))
            r = *odczytany;
        else if (const auto koniec = slad_.Rekord(blizszy.Indeks))
            r = *koniec;
    }
    os_.Pokaz(r.Czas);
    Zaznacz(r);
}

// The records a line of the band stands for, read back: the one drawn nearest to the pointer.
std::optional<RekordSladu> MapaTrasy::NaLiniiPasma(std::uint32_t od, std::uint32_t doIndeksu,
                                                   double px, double py) const {
    if (od == doIndeksu)
        return slad_.Rekord(od);
    const auto pierwszy = slad_.Rekord(od), ostatni = slad_.Rekord(doIndeksu);
    // A line whose end is earlier than its start gives no time span to read, so the caller falls
    // back to the nearer end.
    if (!pierwszy || !ostatni || ostatni->Czas < pierwszy->Czas)
        return std::nullopt;
    std::optional<RekordSladu> najblizszy;
    double najmniej = 0;
    OdczytOdcinkow odczyt = slad_.OdczytCzasu(pierwszy->Czas, ostatni->Czas + 1);
    (void)slad_.CzytajDalej(odczyt, NajwiecejDoKlikniecia, [&](const RekordSladu& r) {
        // Records before the range are skipped and the first one after it stops the read. With a
        // range of 100 to 164, index 90 returns true and goes on, 165 returns false and ends it.
        if (r.Indeks < od || r.Indeks > doIndeksu)
            return r.Indeks < doIndeksu;
        const double dx = widok_.EkranX(ZeStalej(r.X)) - px, dy = widok_.EkranY(ZeStalej(r.Y)) - py;
        if (!najblizszy || dx * dx + dy * dy < najmniej) {
            najmniej = dx * dx + dy * dy;
            najblizszy = r;
        }
        return true;
    });
    return najblizszy;
}

// A close view: the line between two records drawn near the pointer, though neither record
// is; the end nearer along it.
std::optional<RekordSladu> MapaTrasy::NaLiniiZPliku(double px, double py) const {
    const PunktSwiata a = widok_.ZEkranu(px - PromienKlikniecia, py - PromienKlikniecia);
    const PunktSwiata b = widok_.ZEkranu(px + PromienKlikniecia, py + PromienKlikniecia);
    ObszarSwiata obszar;
    // The box of 12 by 12 pixels round the pointer may reach past the world's edge, so its corners
    // are clamped before the change to fixed units.
    obszar.Dodaj(DoStalej(std::clamp(a.X, 0.0, 1.0)), DoStalej(std::clamp(a.Y, 0.0, 1.0)));
    obszar.Dodaj(DoStalej(std::clamp(b.X, 0.0, 1.0)), DoStalej(std::clamp(b.Y, 0.0, 1.0)));
    std::optional<RekordSladu> poprzedni, najblizszy;
    double najmniej = PromienKlikniecia * PromienKlikniecia;
    OdczytOdcinkow odczyt = slad_.OdczytObszaru(obszar);
    (void)slad_.CzytajDalej(odczyt, NajwiecejDoKlikniecia, [&](const RekordSladu& r) {
        // Each record is joined to the one read just before it, unless a gap starts at it, as in
        // RysujObraz.
        if (poprzedni && !r.Przerwa) {
            double t = 0;
            const double d = DoLinii(px, py, widok_.EkranX(ZeStalej(poprzedni->X)),
                                     widok_.EkranY(ZeStalej(poprzedni->Y)),
                                     widok_.EkranX(ZeStalej(r.X)), widok_.EkranY(ZeStalej(r.Y)), t);
            // A line exactly at the radius counts, and among equally near lines the later one
            // wins.
            if (d <= najmniej) {
                najmniej = d;
                najblizszy = t < 0.5 ? *poprzedni : r;
            }
        }
        poprzedni = r;
        return true;
    });
    return najblizszy;
}

void MapaTrasy::KolkoWykresu(std::int64_t t, double kroki) {
    os_.Powieksz(kroki, t);
    if (okno_)
        okno_->Odswiez();
}

void MapaTrasy::PrzesunWykres(std::int64_t dt) {
    os_.Przesun(dt);
    if (okno_)
        okno_->Odswiez();
}

void MapaTrasy::KlikNaWykresie(std::int64_t t, std::int64_t tolerancja) {
    if (!WolnoCzytac())
        return;
    const auto r = slad_.RekordWChwili(t, tolerancja);
    if (!r)
        return;
    // The map is moved before Zaznacz, whose redraw then shows both the new centre and the marker.
    // The axis stays, as the clicked moment came from it.
    DoWidoku(*r);
    Zaznacz(*r);
}

// A marker out of sight is brought into it; the zoom stays.
void MapaTrasy::DoWidoku(const RekordSladu& r) {
    const double x = widok_.EkranX(ZeStalej(r.X)), y = widok_.EkranY(ZeStalej(r.Y));
    // A marker on the very edge counts as in sight. Nothing is redrawn here; that is left to the
    // caller.
    if (x < 0 || y < 0 || x > widok_.Szerokosc || y > widok_.Wysokosc) {
        widok_.SrodekX = ZeStalej(r.X);
        widok_.SrodekY = ZeStalej(r.Y);
    }
}

const MapaTrasy::Wykres& MapaTrasy::DaneWykresu(int kolumn) {
    const bool czytaj = WolnoCzytac();
    // Whether the file may be read is part of the key: a chart made while an operation held the
    // file is built again once it is free. The returned reference shows the data of the latest
    // call only.
    if (wykres_.Od != os_.Od || wykres_.Do != os_.Do || wykres_.Kolumn != kolumn ||
        wykres_.Pokolenie != pokolenie_ || wykres_.Czytaj != czytaj) {
        slad_.Wykres(os_.Od, os_.Do, kolumn, czytaj, wykres_.Dane.Kolumny, wykres_.Dane.Rekordy);
        wykres_.Od = os_.Od;
        wykres_.Do = os_.Do;
        wykres_.Kolumn = kolumn;
        wykres_.Pokolenie = pokolenie_;
        wykres_.Czytaj = czytaj;
    }
    return wykres_.Dane;
}

void MapaTrasy::ZglosBrakKafelkow() {
    // Told once per opening, as MapaMnClick clears the flag. Without a window the flag stays
    // unset, so the notice is not lost.
    if (komunikatKafelkow_ || !okno_)
        return;
    komunikatKafelkow_ = true;
    okno_->UstawPanel(PanelMapy, KafelkiNiedostepne);
}

void MapaTrasy::BrakujaceKafelki(const std::vector<Kafelek>& brak) {
    if (!otwarta_)
        return;
    // Past this test zrodlo_ is known not to be null, which the calls below depend on.
    if (!ZKafelkami()) {
        ZglosBrakKafelkow();
        return;
    }
    if (bledowZRzedu_ >= BledowDoRezygnacji) {
        zrodlo_->Zadaj({});
        return;
    }
    std::vector<ZadanieKafelka> zadania;
    // Tiles that failed since the opening are left out, or each redraw would ask for them again.
    for (const Kafelek& k : brak)
        if (!nieudane_.count(k))
            zadania.push_back({k, AdresKafelka(szablon_, k)});
    zrodlo_->Zadaj(zadania);
}

void MapaTrasy::KafelekPobrany(const Kafelek& k, const std::string& bajty) {
    if (!otwarta_ || !okno_)
        return;
    // Bytes the window cannot show count as a failure, just like a tile that never came; only a
    // tile shown ends the row of failures.
    if (!okno_->PokazKafelek(k, bajty))
        KafelekNiedostepny(k);
    else
        bledowZRzedu_ = 0;
}

void MapaTrasy::KafelekNiedostepny(const Kafelek& k) {
    if (!otwarta_)
        return;
    // At the limit the whole set is dropped, so earlier failures may be asked for once more.
    if (nieudane_.size() >= NajwiecejNieudanych)
        nieudane_.clear();
    nieudane_.insert(k);
    // Equality makes this run as the count reaches 8, not at every later failure; from then on
    // BrakujaceKafelki holds requests back. Seven failures and then a shown tile start the count
    // from 0 again.
    if (++bledowZRzedu_ == BledowDoRezygnacji && zrodlo_)
        zrodlo_->Zadaj({}); // what still waits is not asked for either
    ZglosBrakKafelkow();
}

} // namespace trasograf
