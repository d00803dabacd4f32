#pragma once
// The behaviour of the map window TMapaFrm: the track of the current view on a map with a speed
// chart under it, both following every change of the view and linked to the route table's
// selection. The Qt window only draws what this holds and forwards its events here.

#include "analysis/SladTrasy.h"
#include "app/WidokTrasy.h"
#include "app/interfejsy/IOknoMapy.h"
#include "app/interfejsy/Kafelki.h"
#include "app/obliczenia/OsCzasu.h"
#include "app/obliczenia/WidokMapy.h"
#include "app/stan/Kontekst.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace trasograf {

inline constexpr const char* TytulMapy = "Mapa trasy";
inline constexpr const char* KafelkiNiedostepne = "Kafelki mapy niedostępne";
inline constexpr const char* PominietePozycje = "Pominięte pozycje: "; // + count

enum class KlawiszMapy { Plus, Minus, Lewo, Prawo, Gora, Dol };

// A close view, past the finest band, is drawn into a picture of the area round it from the
// file, a slice at a time, so that no frame waits for the file and no memory grows with the
// records the area holds.
struct ObrazSzczegolow {
    WidokMapy Widok;         // what the picture shows: its centre, zoom and size in pixels
    std::uint64_t Numer = 0; // a new number for every new picture; 0 for none
    std::uint64_t Slad = 0;  // the track it shows: pictures of another stand in for nothing
};
enum class StanObrazu { Gotowy, WToku, Wstrzymany };

// The trip chosen in the trips window: drawn above the rest of the track, its ends marked.
struct WybranyPrzejazd {
    std::uint32_t Od = 0, Do = 0; // its first and last records' indexes in the view file
    RekordSladu Poczatek, Koniec;
};

class MapaTrasy : public IOdbiorcaKafelkow {
public:
    MapaTrasy(Kontekst& k, WidokTrasy& widok);

    void UstawOkno(IOknoMapy* okno) { okno_ = okno; }
    void UstawZrodloKafelkow(IZrodloKafelkow* zrodlo);

    // The main window is created: no view, so no map yet.
    void FormCreate() { UstawDostepnosc(false); }
    // The command; the window's close box; the program closing.
    void MapaMnClick();
    void OknoZamkniete();
    void FormClose();
    // A row selected in the route table (grid rows count from 1).
    void ZaznaczonoWiersz(std::int64_t wiersz);
    // Rows od to do of the view shown whole (a trip): the map fitted to them, the chart to
    // their time, the marker on the first. Nothing while the window is closed.
    void PokazOdcinek(std::int64_t od, std::int64_t doWiersza);
    // The trips window closed: the track is drawn whole again.
    void BezPrzejazdu();

    // The map, in pixels of its area.
    void RozmiarMapy(int szerokosc, int wysokosc);
    void KolkoMapy(double px, double py, double kroki);
    void PrzeciagnijMape(double dx, double dy);
    void Klawisz(KlawiszMapy k);
    void Dopasuj();
    void RuchNadMapa(double px, double py);
    void PozaMapa();
    void KlikNaMapie(double px, double py);
    // The window lacks these tiles of its view; they are asked for where tiles can be had.
    void BrakujaceKafelki(const std::vector<Kafelek>& brak);

    // The pictures of close views. A line from (x1, y1) to (x2, y2) of a speed class, in the
    // picture's pixels; a dot where both ends are one.
    bool ZObrazu() const;
    const ObrazSzczegolow& PotrzebnyObraz();
    using Rysowanie = std::function<void(double x1, double y1, double x2, double y2, int klasa)>;
    // Draws on the wanted picture from up to `rekordow` records; Wstrzymany while an operation
    // uses the view file.
    StanObrazu RysujObraz(std::size_t rekordow, const Rysowanie& rysuj);

    // The chart, in times of its axis.
    void KolkoWykresu(std::int64_t t, double kroki);
    void PrzesunWykres(std::int64_t dt);
    void KlikNaWykresie(std::int64_t t, std::int64_t tolerancja);

    // IOdbiorcaKafelkow
    void KafelekPobrany(const Kafelek& k, const std::string& bajty) override;
    void KafelekNiedostepny(const Kafelek& k) override;

    // What the window draws.
    const WidokMapy& Widok() const { return widok_; }
    const std::vector<PunktSladu>& PunktyMapy();
    const SladTrasy& Slad() const { return slad_; }
    const std::optional<RekordSladu>& Zaznaczenie() const { return zaznaczenie_; }
    const std::optional<WybranyPrzejazd>& Przejazd() const { return przejazd_; }
    const std::string& Atrybucja() const { return atrybucja_; }
    bool ZKafelkami() const { return !szablon_.empty() && zrodlo_; }
    const OsCzasu& Os() const { return os_; }
    int SzczytWykresu() const { return SzczytPredkosci(slad_.MaksPredkosc()); }
    // The chart over `kolumn` pixels: its columns, or its records when few enough to draw one by
    // one; built again only when the span, the width or the track changed.
    struct Wykres {
        std::vector<KolumnaWykresu> Kolumny;
        std::vector<RekordSladu> Rekordy;
    };
    const Wykres& DaneWykresu(int kolumn);

    // A click finds a record, or a line of the track, this many pixels away at most.
    static constexpr double PromienKlikniecia = 6;
    // A server failing this many tiles in a row is left alone while the window stays open.
    static constexpr int BledowDoRezygnacji = 8;

private:
    void WidokZmieniony(ZmianaWidoku z);
    void Przebuduj();
    void CzytajUstawienia();
    void ZapiszMiejsce();
    void UstawDostepnosc(bool dostepna);
    // The view file may be read: no operation is using it.
    bool WolnoCzytac() const { return k_.Trasa.Doczytywanie; }
    void Zaznacz(const RekordSladu& r);
    std::optional<RekordSladu> NaLiniiPasma(std::uint32_t od, std::uint32_t doIndeksu, double px,
                                            double py) const;
    std::optional<RekordSladu> NaLiniiZPliku(double px, double py) const;
    void DoWidoku(const RekordSladu& r);
    void ZglosBrakKafelkow();
    std::string Tytul() const;

    Kontekst& k_;
    IOknoMapy* okno_ = nullptr;
    IZrodloKafelkow* zrodlo_ = nullptr;
    bool otwarta_ = false;
    bool jestWidok_ = false; // the table shows a view
    SladTrasy slad_;
    WidokMapy widok_;
    bool rozmiarZnany_ = false;
    bool doDopasowania_ = false;
    OsCzasu os_;
    std::optional<RekordSladu> zaznaczenie_;
    std::optional<WybranyPrzejazd> przejazd_;
    std::int64_t wybranyWiersz_ = 0; // the table's selected row, 0 for none
    std::string szablon_, atrybucja_;
    std::int64_t przerwaSekund_ = 30 * 60;
    std::optional<GeometriaOkna> miejsce_;
    bool komunikatKafelkow_ = false;
    std::set<Kafelek> nieudane_; // not asked for again while the window is open
    int bledowZRzedu_ = 0;       // failures since the last tile that came

    struct PamiecWykresu {
        std::int64_t Od = 0, Do = 0;
        int Kolumn = -1;
        std::uint64_t Pokolenie = 0;
        bool Czytaj = false;
        Wykres Dane;
    } wykres_;
    std::uint64_t pokolenie_ = 1; // grows with every track built

    ObrazSzczegolow obraz_;
    std::uint64_t obrazow_ = 0;
    OdczytOdcinkow odczytObrazu_;
    bool jestPoprzedni_ = false; // the last record drawn on the picture, for its next line
    double poprzedniX_ = 0, poprzedniY_ = 0;
    std::uint16_t poprzedniaPredkosc_ = 0;
};

} // namespace trasograf
