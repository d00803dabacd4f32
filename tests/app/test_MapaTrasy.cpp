// The map window's behaviour: when its command is available, what it shows for which view,
// how it follows every change of the view, the selection it shares with the route table, and
// how it asks for tiles.

#include "FakeOknoMapy.h"
#include "FakePrzejazdy.h"
#include "OdczytTestowy.h"
#include "analysis/JazdaTestowa.h"

#include <gtest/gtest.h>

#include <fstream>

namespace trasograf::testy {
namespace {

using K = KontrolkaFiltru;

class MapaTest : public ::testing::Test {
protected:
    SrodowiskoMapy s;

    std::string Ini(const char* klucz) { return s.S.Ini.Wartosci[{"Mapa", klucz}]; }

    std::string Trasa(std::int64_t n, const std::string& nazwa = "trasa.trs") {
        const std::string plik = s.Katalog.Plik(nazwa);
        EXPECT_EQ(ZapiszJazde(plik, n, [](std::int64_t i) { return Jazda(i, 400); }), IO_OK);
        return plik;
    }
    void Otworz(std::int64_t n) {
        s.Otworz(Trasa(n));
        s.M().MapaMnClick();
    }
    // Where record i is drawn.
    std::pair<double, double> NaEkranie(std::int64_t i) {
        const PunktJazdy j = Jazda(i, 400);
        const PunktSwiata w = Rzutuj(j.Szerokosc, j.Dlugosc);
        return {s.M().Widok().EkranX(w.X), s.M().Widok().EkranY(w.Y)};
    }
    // Records [od, do_) on the screen: inside the 800 x 600 map's 24-pixel margin, as wide as
    // the width between the margins.
    void WypelniaSzerokosc(std::int64_t od, std::int64_t do_) {
        double lewo = 1e9, prawo = -1e9, gora = 1e9, dol = -1e9;
        for (std::int64_t i = od; i < do_; ++i) {
            const auto [x, y] = NaEkranie(i);
            lewo = std::min(lewo, x);
            prawo = std::max(prawo, x);
            gora = std::min(gora, y);
            dol = std::max(dol, y);
        }
        EXPECT_GE(lewo, 24 - 1e-3);
        EXPECT_LE(prawo, 800 - 24 + 1e-3);
        EXPECT_GE(gora, 24 - 1e-3);
        EXPECT_LE(dol, 600 - 24 + 1e-3);
        EXPECT_NEAR(prawo - lewo, 800 - 48, 1);
    }
};

TEST_F(MapaTest, PolecenieDostepneGdyWidokMaChocJednaPozycje) {
    EXPECT_TRUE(s.Wylaczona());
    s.Otworz(Trasa(1));
    EXPECT_TRUE(s.Dostepna());
    s.Szukaj(K::FiltrRBtn, "180", "200"); // nothing that fast
    EXPECT_EQ(s.S.Okno.TytulTrasy, "Trasa pojazdu:");
    EXPECT_TRUE(s.Wylaczona());
    s.Szukaj(K::WszystkoRBtn);
    EXPECT_TRUE(s.Dostepna());
    std::ofstream(s.Katalog.Plik("zly.trs")) << std::string(44, 'x');
    s.Otworz(s.Katalog.Plik("zly.trs"));
    EXPECT_TRUE(s.Wylaczona());
    s.Otworz(Trasa(5));
    EXPECT_TRUE(s.Dostepna());
    s.S.Logika.PolaczMnClick(); // connecting empties the table
    EXPECT_TRUE(s.Wylaczona());
}

TEST_F(MapaTest, OknoMaTytulTrasyIZapamietaneMiejsce) {
    s.S.Ini.Wartosci = {{{"Mapa", "Lewo"}, "10"},
                        {{"Mapa", "Gora"}, "20"},
                        {{"Mapa", "Szerokosc"}, "700"},
                        {{"Mapa", "Wysokosc"}, "500"}};
    Otworz(10);
    EXPECT_TRUE(s.OknoMapy.Otwarte_);
    EXPECT_EQ(s.OknoMapy.Miejsce, (GeometriaOkna{10, 20, 700, 500}));
    EXPECT_EQ(s.OknoMapy.Tytul, "Mapa trasy - trasa.trs");
    EXPECT_EQ(s.OknoMapy.Panele[PanelMapy], "");
    s.M().MapaMnClick(); // an open window only comes to the front
    EXPECT_EQ(s.OknoMapy.Pokazania, 2);
    EXPECT_FALSE(s.OknoMapy.Miejsce);

    s.OknoMapy.Geometria_ = {30, 40, 800, 600};
    s.OknoMapy.Otwarte_ = false;
    int zapisy = s.S.Ini.Zapisy; // opening a route writes the recent list too
    s.M().OknoZamkniete();
    EXPECT_EQ(Ini("Lewo"), "30");
    EXPECT_EQ(Ini("Gora"), "40");
    EXPECT_EQ(Ini("Szerokosc"), "800");
    EXPECT_EQ(Ini("Wysokosc"), "600");
    EXPECT_EQ(s.S.Ini.Zapisy, zapisy + 1);
    EXPECT_TRUE(s.M().Slad().Pusty()) << "a closed window holds no track";

    // A place the file holds only in part is left to the window.
    s.S.Ini.Wartosci.erase({"Mapa", "Wysokosc"});
    s.M().MapaMnClick();
    EXPECT_FALSE(s.OknoMapy.Miejsce);
    // The program closing closes the window too, and remembers its place once.
    s.OknoMapy.Geometria_ = {5, 6, 700, 500};
    zapisy = s.S.Ini.Zapisy;
    s.S.Logika.FormClose();
    EXPECT_FALSE(s.OknoMapy.Otwarte_);
    EXPECT_EQ(Ini("Wysokosc"), "500");
    EXPECT_EQ(s.S.Ini.Zapisy, zapisy + 1);
}

TEST_F(MapaTest, MapaIdzieZaWyszukiwaniemIZapisem) {
    Otworz(1000);
    EXPECT_EQ(s.M().Slad().Pokazanych(), 1000);
    const ObszarSwiata calosc = s.M().Slad().Zasieg();

    // 0 to 50 km/h: in each 300 records the speeds 0..50 and 250..299 of the saw.
    s.Szukaj(K::FiltrRBtn, "0", "50");
    std::int64_t wolne = 0;
    for (std::int64_t i = 0; i < 1000; ++i)
        wolne += Jazda(i, 400).Predkosc <= 50;
    EXPECT_EQ(s.M().Slad().Pokazanych(), wolne);
    for (const PunktSladu& p : s.M().Slad().Pasmo(NajwiekszePowiekszenie))
        ASSERT_LE(p.Predkosc, 50);
    EXPECT_EQ(s.OknoMapy.Tytul, "Mapa trasy - trasa.trs");

    s.Szukaj(K::WszystkoRBtn);
    EXPECT_EQ(s.M().Slad().Pokazanych(), 1000);
    EXPECT_EQ(s.M().Slad().Zasieg().X0, calosc.X0);

    s.S.Okno.Pliki.push_back(s.Katalog.Plik("kopia.trs"));
    s.S.Logika.ZapiszTraseJakoMnClick();
    EXPECT_EQ(s.OknoMapy.Tytul, "Mapa trasy - kopia.trs");
    EXPECT_EQ(s.M().Slad().Pokazanych(), 1000);

    // A closed window builds nothing when the view changes.
    s.OknoMapy.Otwarte_ = false;
    s.M().OknoZamkniete();
    s.Szukaj(K::FiltrRBtn, "0", "50");
    EXPECT_EQ(s.M().Slad().Rekordow(), 0);
    EXPECT_TRUE(s.Dostepna());
}

TEST_F(MapaTest, DopasowanieIRuchyWidoku) {
    Otworz(1000);
    const WidokMapy& w = s.M().Widok();
    WypelniaSzerokosc(0, 1000); // the route fills the width it has
    const WidokMapy dopasowany = w;

    // The wheel zooms round the pointer: the place under it stays.
    const PunktSwiata pod = w.ZEkranu(100, 200);
    s.M().KolkoMapy(100, 200, 2);
    EXPECT_NEAR(w.Zoom, dopasowany.Zoom + 2, 1e-12);
    EXPECT_NEAR(w.ZEkranu(100, 200).X, pod.X, 1e-12);
    EXPECT_NEAR(w.ZEkranu(100, 200).Y, pod.Y, 1e-12);
    // Keys: + and - round the centre, arrows a fifth of the window.
    const PunktSwiata srodek{w.SrodekX, w.SrodekY};
    s.M().Klawisz(KlawiszMapy::Minus);
    EXPECT_NEAR(w.Zoom, dopasowany.Zoom + 1, 1e-12);
    EXPECT_NEAR(w.SrodekX, srodek.X, 1e-12);
    s.M().Klawisz(KlawiszMapy::Lewo);
    EXPECT_NEAR((srodek.X - w.SrodekX) * w.Skala(), 160, 1e-6);
    s.M().Klawisz(KlawiszMapy::Dol);
    EXPECT_NEAR((w.SrodekY - srodek.Y) * w.Skala(), 120, 1e-6);
    s.M().PrzeciagnijMape(30, -40); // the world follows the pointer
    EXPECT_NEAR((srodek.X - w.SrodekX) * w.Skala(), 190, 1e-6);
    EXPECT_NEAR((w.SrodekY - srodek.Y) * w.Skala(), 160, 1e-6);
    s.M().Dopasuj();
    EXPECT_DOUBLE_EQ(w.Zoom, dopasowany.Zoom);
    EXPECT_DOUBLE_EQ(w.SrodekX, dopasowany.SrodekX);
    for (int i = 0; i < 40; ++i)
        s.M().Klawisz(KlawiszMapy::Plus);
    EXPECT_EQ(w.Zoom, NajwiekszePowiekszenie);
}

TEST_F(MapaTest, KlikNaMapieZaznaczaNajblizszaPozycjeWTabeli) {
    Otworz(1000);
    const auto [x, y] = NaEkranie(500);
    s.M().KolkoMapy(x, y, 5); // records some 40 pixels apart
    const auto [x5, y5] = NaEkranie(500);
    s.M().KlikNaMapie(x5 + 3, y5 - 2);
    EXPECT_EQ(s.S.Okno.Zaznaczony, 501);
    ASSERT_TRUE(s.M().Zaznaczenie());
    EXPECT_EQ(s.M().Zaznaczenie()->Indeks, 500u);
    EXPECT_EQ(s.M().Zaznaczenie()->Czas, s.M().Slad().CzasOd() + 5000);
    // The table scrolled to it; its paging reads the row in.
    s.S.Logika.TrasaStrGridTopLeftChanged();
    EXPECT_EQ(s.S.Okno.Komorka(501, 2), PozycjaJazdy(Jazda(500, 400)).Godzina.Tekst());
    EXPECT_EQ(s.S.Okno.Komorka(501, 5), std::to_string(Jazda(500, 400).Predkosc));

    s.M().KlikNaMapie(x5, y5 + 50); // nothing within a few pixels
    EXPECT_EQ(s.S.Okno.Zaznaczony, 501);
    EXPECT_EQ(s.M().Zaznaczenie()->Indeks, 500u);
}

// Zoomed in, records lie tens of pixels apart: a click on the line between two of them, far
// from both, selects the one nearer along it.
TEST_F(MapaTest, KlikNaLiniiZaznaczaRekordBlizszyWzdluzNiej) {
    Otworz(1000);
    const auto [x, y] = NaEkranie(500);
    s.M().KolkoMapy(x, y, 5);
    const auto [x1, y1] = NaEkranie(500);
    const auto [x2, y2] = NaEkranie(501);
    ASSERT_GT(std::hypot(x2 - x1, y2 - y1), 4 * MapaTrasy::PromienKlikniecia);
    const struct {
        double Wzdluz;
        std::uint32_t Rekord;
    } przypadki[] = {{0.3, 500}, {0.7, 501}, {0.45, 500}};
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.Wzdluz);
        // A pixel or two off the line, as a hand clicks.
        s.M().KlikNaMapie(x1 + c.Wzdluz * (x2 - x1) + 1, y1 + c.Wzdluz * (y2 - y1) - 1);
        ASSERT_TRUE(s.M().Zaznaczenie());
        EXPECT_EQ(s.M().Zaznaczenie()->Indeks, c.Rekord);
        EXPECT_EQ(s.S.Okno.Zaznaczony, std::int64_t{c.Rekord} + 1);
        EXPECT_EQ(s.M().Zaznaczenie()->Czas, s.M().Slad().CzasOd() + 10 * std::int64_t{c.Rekord});
    }
}

TEST_F(MapaTest, WierszTabeliStawiaZnacznikIKursorWykresu) {
    Otworz(1000);
    s.M().KolkoMapy(0, 0, 6); // zoomed in far from record 700
    s.S.Logika.TrasaStrGridZaznaczenie(701);
    ASSERT_TRUE(s.M().Zaznaczenie());
    const RekordSladu z = *s.M().Zaznaczenie();
    EXPECT_EQ(z.Indeks, 700u);
    const PunktJazdy j = Jazda(700, 400);
    const PunktSwiata w = Rzutuj(j.Szerokosc, j.Dlugosc);
    EXPECT_NEAR(ZeStalej(z.X), w.X, 1e-8);
    EXPECT_NEAR(ZeStalej(z.Y), w.Y, 1e-8);
    // The marker is brought into sight at the zoom the user chose.
    const auto [x, y] = NaEkranie(700);
    EXPECT_NEAR(x, 400, 1);
    EXPECT_NEAR(y, 300, 1);
    const OsCzasu& os = s.M().Os();
    EXPECT_GE(z.Czas, os.Od);
    EXPECT_LT(z.Czas, os.Do);
    // A click on the chart selects the record at that time.
    s.M().KlikNaWykresie(s.M().Slad().CzasOd() + 3000 + 2, 5);
    EXPECT_EQ(s.S.Okno.Zaznaczony, 301);
    EXPECT_EQ(s.M().Zaznaczenie()->Indeks, 300u);
    s.M().KlikNaWykresie(s.M().Slad().CzasOd() + 3005, 4);
    EXPECT_EQ(s.S.Okno.Zaznaczony, 301);
    // A row whose record is not shown takes the marker away.
    s.S.Logika.TrasaStrGridZaznaczenie(5000);
    EXPECT_FALSE(s.M().Zaznaczenie());
}

// A trip selected in the trips window: its records fill the map, its time the chart.
TEST_F(MapaTest, PrzejazdWybranyWOkniePrzejazdow) {
    Otworz(1000); // switched on every 400 records: trips of rows 1-400, 401-800, 801-1000
    s.M().KolkoMapy(0, 0, 6);
    FakeOknoPrzejazdow przejazdy;
    s.S.Logika.Przejazdy().Podlacz(&przejazdy, nullptr);
    przejazdy.PrzyPokazaniu = [&] { s.S.Logika.Przejazdy().Zaznaczono(1); };
    s.S.Logika.PrzejazdyMnClick();
    ASSERT_EQ(przejazdy.Pokazane.at(0).Wiersze.size(), 3u);
    EXPECT_EQ(s.S.Okno.Zaznaczony, 401);
    ASSERT_TRUE(s.M().Zaznaczenie());
    EXPECT_EQ(s.M().Zaznaczenie()->Indeks, 400u);
    WypelniaSzerokosc(400, 800); // the trip fills the width it has
    EXPECT_LT(NaEkranie(0).first, 0) << "the first trip lies west, out of sight";
    const OsCzasu& os = s.M().Os();
    EXPECT_EQ(os.Od, s.M().Slad().CzasOd() + 4000);
    EXPECT_EQ(os.Do, s.M().Slad().CzasOd() + 7990 + 1);

    // With the map closed the selection only reaches the table.
    s.M().OknoZamkniete();
    const WidokMapy przed = s.M().Widok();
    przejazdy.PrzyPokazaniu = [&] { s.S.Logika.Przejazdy().Zaznaczono(2); };
    s.S.Logika.PrzejazdyMnClick();
    EXPECT_EQ(s.S.Okno.Zaznaczony, 801);
    EXPECT_EQ(s.M().Widok().Zoom, przed.Zoom);
}

TEST_F(MapaTest, PominietePozycjeLiczoneWPaskuStanu) {
    std::vector<TPozycja> r;
    for (std::int64_t i = 0; i < 20; ++i)
        r.push_back(PozycjaJazdy(Jazda(i)));
    r[3].Szerokosc.Ustaw("5212.0000E");
    r[9].Dlugosc.Ustaw("21xx.0000E");
    r[15].Szerokosc.Ustaw("");
    ASSERT_EQ(ZapiszPozycje(s.Katalog.Plik("zle.trs"), r), IO_OK);
    s.Otworz(s.Katalog.Plik("zle.trs"));
    s.M().MapaMnClick();
    EXPECT_EQ(s.OknoMapy.Panele[PanelPominietych], "Pominięte pozycje: 3");
    EXPECT_EQ(s.M().Slad().Pokazanych(), 17);
    s.Otworz(Trasa(5));
    EXPECT_EQ(s.OknoMapy.Panele[PanelPominietych], "");
}

TEST_F(MapaTest, WspolrzedneSpodWskaznika) {
    Otworz(10);
    const auto [x, y] = NaEkranie(0);
    s.M().RuchNadMapa(x, y);
    EXPECT_EQ(s.OknoMapy.Panele[PanelWspolrzednych], TekstPolozenia({52.2, 21.0}));
    s.M().PozaMapa();
    EXPECT_EQ(s.OknoMapy.Panele[PanelWspolrzednych], "");
}

TEST_F(MapaTest, KafelkiProszoneOdSerweraZSzablonu) {
    s.S.Ini.Wartosci[{"Mapa", "Kafelki"}] = "http://127.0.0.1:9/k/{z}/{x}/{y}.png";
    Otworz(100);
    const Kafelek a{11, 1143, 674}, b{11, 1144, 674};
    s.M().BrakujaceKafelki({a, b});
    ASSERT_FALSE(s.Zrodlo.Zadania.empty());
    ASSERT_EQ(s.Zrodlo.Zadania.back().size(), 2u);
    EXPECT_EQ(s.Zrodlo.Zadania.back()[0].Adres, "http://127.0.0.1:9/k/11/1143/674.png");
    EXPECT_TRUE(s.Zrodlo.Zadania.back()[1].K == b);

    s.Zrodlo.Odbiorca->KafelekPobrany(a, "obraz");
    ASSERT_EQ(s.OknoMapy.Kafelki.size(), 1u);
    EXPECT_TRUE(s.OknoMapy.Kafelki[0] == a);
    EXPECT_EQ(s.OknoMapy.Panele[PanelMapy], "");
    // A failing tile is told of once, and not asked for again while the window is open.
    s.Zrodlo.Odbiorca->KafelekNiedostepny(b);
    s.OknoMapy.KafelkiObrazami = false;
    s.Zrodlo.Odbiorca->KafelekPobrany(Kafelek{11, 1145, 674}, "nie obraz");
    EXPECT_EQ(s.OknoMapy.Panele[PanelMapy], "Kafelki mapy niedostępne");
    EXPECT_EQ(s.OknoMapy.ZmianyPaneli[PanelMapy], 1);
    s.M().BrakujaceKafelki({a, b, Kafelek{11, 1145, 674}});
    ASSERT_EQ(s.Zrodlo.Zadania.back().size(), 1u);
    EXPECT_TRUE(s.Zrodlo.Zadania.back()[0].K == a);

    // A server that keeps failing is left alone; reopening the window tries again.
    for (int x = 0; x < MapaTrasy::BledowDoRezygnacji; ++x)
        s.Zrodlo.Odbiorca->KafelekNiedostepny(Kafelek{12, x, 1});
    s.M().BrakujaceKafelki({a});
    EXPECT_TRUE(s.Zrodlo.Zadania.back().empty());

    // A closed window wants no tiles: whatever waits is dropped.
    s.OknoMapy.Otwarte_ = false;
    s.M().OknoZamkniete();
    EXPECT_TRUE(s.Zrodlo.Zadania.back().empty());
    s.M().BrakujaceKafelki({a});
    EXPECT_TRUE(s.Zrodlo.Zadania.back().empty());
}

TEST_F(MapaTest, BezSzablonuBezKafelkowIJedenKomunikat) {
    s.S.Ini.Wartosci[{"Mapa", "Kafelki"}] = "";
    Otworz(100);
    EXPECT_FALSE(s.M().ZKafelkami());
    s.M().BrakujaceKafelki({Kafelek{11, 1143, 674}});
    s.M().BrakujaceKafelki({Kafelek{11, 1143, 674}});
    EXPECT_TRUE(s.Zrodlo.Zadania.empty());
    EXPECT_EQ(s.OknoMapy.Panele[PanelMapy], "Kafelki mapy niedostępne");
    EXPECT_EQ(s.OknoMapy.ZmianyPaneli[PanelMapy], 1);
    EXPECT_EQ(s.M().Atrybucja(), "© autorzy OpenStreetMap");
}

class MapaOdczytu : public OdczytTestowy {
protected:
    FakeOknoMapy okno;
    MapaTrasy& M() { return s.Logika.Mapa(); }
};

TEST_F(MapaOdczytu, MapaPokazujeTraseZRejestratora) {
    M().UstawOkno(&okno);
    M().RozmiarMapy(800, 600);
    // A route opened before and shown on the map.
    const std::string plik = katalog.Plik("stara.trs");
    ASSERT_EQ(ZapiszJazde(plik, 50, [](std::int64_t i) { return Jazda(i); }), IO_OK);
    s.Okno.Pliki.push_back(plik);
    s.Logika.WczytajTraseMnClick();
    M().MapaMnClick();
    EXPECT_EQ(M().Slad().Pokazanych(), 50);

    Start(100); // the table is emptied for the download
    EXPECT_TRUE(M().Slad().Pusty());
    EXPECT_FALSE(s.Okno.Wlaczona(Kontrolka::MapaMn));
    Nadawaj(BlokiJazdy(100));
    ASSERT_FALSE(Trwa());
    EXPECT_EQ(M().Slad().Rekordow(), static_cast<std::int64_t>(Plik().size()));
    EXPECT_GT(M().Slad().Pokazanych(), 0);
    EXPECT_EQ(okno.Tytul, "Mapa trasy");
    EXPECT_TRUE(s.Okno.Wlaczona(Kontrolka::MapaMn));
    EXPECT_TRUE(s.Okno.Wlaczona(Kontrolka::MapaSBtn));
}

} // namespace
} // namespace trasograf::testy
