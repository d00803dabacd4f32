// The map window as the user meets it: its command, the track drawn in the speed colours,
// the selection shared with the route table down to row 9,000,000 of 10,000,000, tiles from a
// server on the loopback address, and a look at the window on a real display.

#include "OknoTestowe.h"
#include "SerwerKafelkow.h"
#include "analysis/JazdaTestowa.h"
#include "app/DostepTestowy.h"
#include "app/MapaTrasy.h"
#include "app/obliczenia/SkalaPredkosci.h"
#include "platform/KafelkiSieciowe.h"
#include "route/PlikSystemowy.h"
#include "ui/Mapa.h"
#include "ui/ModelTrasy.h"
#include "ui/RTMain.h"
#include "ui/TabelaTrasy.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <array>
#include <fstream>

namespace trasograf {
namespace {

using testy::Jazda;
using testy::SerwerKafelkow;

class MapaQt : public ::testing::Test {
protected:
    QTemporaryDir katalog;
    std::string folder = QDir(katalog.path()).filePath("").toStdString() + "/";
    OknoTestowe glowne;
    TMapaFrm* mapa = nullptr; // owned by the main window

    // No test fetches tiles from anywhere but its own loopback server.
    void SetUp() override { Przygotuj(""); }
    void Przygotuj(const QString& szablon) {
        mapa = nullptr;
        glowne.reset();
        std::ofstream(folder + "Rejestrator.ini")
            << "[Mapa]\nKafelki=" << szablon.toStdString() << "\n";
        glowne = OknoTestowe(folder);
        mapa = new TMapaFrm(glowne.get());
        mapa->Podlacz(glowne->Logika());
        glowne->PodmianaKomunikatu = [](auto&&...) { return Odpowiedz::OK; };
        glowne->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(glowne.get()));
    }

    MapaTrasy& Logika() { return glowne->Logika().Mapa(); }

    void Otworz(const std::string& plik) {
        // The path is captured by value because the replacement stays installed after this method
        // returns, until another one takes its place.
        glowne->PodmianaDialoguPliku = [plik](const OpisDialoguPliku&, bool) {
            return std::optional<std::string>(plik);
        };
        glowne->Logika().WczytajTraseMnClick();
    }
    // Writes n records, the i-th made by Jazda(i, 400), and returns the path. Tests call Jazda
    // with the same arguments to know where a record lies and how fast it was, without reading the
    // file. The check is an EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    std::string Trasa(std::int64_t n, const std::string& nazwa = "trasa.trs") {
        const std::string plik = folder + nazwa;
        EXPECT_EQ(testy::ZapiszJazde(plik, n, [](std::int64_t i) { return Jazda(i, 400); }), IO_OK);
        return plik;
    }
    void OtworzMape() {
        glowne->Akcja(Kontrolka::MapaMn)->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mapa));
        QApplication::processEvents();
    }
    // Projects the record's latitude and longitude to world coordinates and then to pixels of the
    // map widget through the current view. After a zoom, a resize or a fit it has to be called
    // again, as the older point no longer matches.
    QPoint NaEkranie(const testy::PunktJazdy& j) {
        const WidokMapy& w = Logika().Widok();
        const PunktSwiata p = Rzutuj(j.Szerokosc, j.Dlugosc);
        return QPoint(static_cast<int>(std::lround(w.EkranX(p.X))),
                      static_cast<int>(std::lround(w.EkranY(p.Y))));
    }
    void Kolko(QWidget* w, QPoint gdzie, int kroki) {
        // Qt reports one notch of an ordinary wheel as an angle of 120, so kroki counts notches:
        // positive ones zoom in, negative ones out. The event carries the same place in widget and
        // in screen coordinates.
        QWheelEvent e(gdzie, w->mapToGlobal(gdzie), QPoint(), QPoint(0, 120 * kroki), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }
};

// Whether a pixel near p has the colour (up to a little blending at the edges).
bool MaKolor(const QImage& obraz, QPoint p, const QColor& k, int promien = 2) {
    // Searches a square of 2 * promien + 1 pixels a side, so 5 by 5 for the default radius of 2.
    // That absorbs the rounding in NaEkranie and the soft edges of a thin line.
    for (int dy = -promien; dy <= promien; ++dy)
        for (int dx = -promien; dx <= promien; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            // Points off the picture are skipped, so a place wholly outside it gives false rather
            // than an invalid read.
            if (!obraz.rect().contains(q))
                continue;
            const QColor c = obraz.pixelColor(q);
            // Each channel may differ by 6 on its own: for a green of 150, anything from 144 to
            // 156 is accepted.
            if (std::abs(c.red() - k.red()) <= 6 && std::abs(c.green() - k.green()) <= 6 &&
                std::abs(c.blue() - k.blue()) <= 6)
                return true;
        }
    return false;
}

// Takes the expected colour from the program's own speed scale, so the tests check that the track
// is drawn with the scale and need no change when its colours do.
QColor Klasa(int predkosc) {
    const Kolor k = KolorKlasy(KlasaPredkosci(predkosc));
    return QColor(k.R, k.G, k.B);
}

TEST_F(MapaQt, PolecenieWMenuWidokIPrzyciskZaUstawieniami) {
    QAction* a = glowne->Akcja(Kontrolka::MapaMn);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text(), "&Mapa trasy");
    EXPECT_EQ(a->shortcut(), QKeySequence("Ctrl+M"));
    EXPECT_EQ(a->statusTip(), "Pokaż trasę na mapie");
    const QMenu* widok = glowne->menuBar()->findChild<QMenu*>("WidokMn");
    ASSERT_TRUE(widok);
    EXPECT_TRUE(widok->actions().contains(a));
    EXPECT_TRUE(widok->menuAction()->isVisible());
    const QList<QAction*> menu = glowne->menuBar()->actions();
    // The Widok menu must stand directly to the right of the Rejestrator menu.
    EXPECT_EQ(menu.indexOf(widok->menuAction()) - 1,
              menu.indexOf(glowne->findChild<QMenu*>("RejestratorMn")->menuAction()));
    QToolButton* b = glowne->Przycisk(Kontrolka::MapaSBtn);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->toolTip(), "Pokaż trasę na mapie");
    EXPECT_GT(b->x(), glowne->Przycisk(Kontrolka::UstawSBtn)->geometry().right());
    // With no track open both the menu item and the button are off; opening one below must switch
    // on the two together.
    EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(b->isEnabled());

    Otworz(Trasa(50));
    EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(b->isEnabled());
    // A keyboard shortcut works only in the active window, so the main window is activated before
    // Ctrl+M is sent.
    glowne->activateWindow();
    QTest::keyClick(glowne.get(), Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mapa));
    EXPECT_EQ(mapa->windowTitle(), "Mapa trasy - trasa.trs");
    EXPECT_FALSE(mapa->isModal());
    EXPECT_TRUE(glowne->isEnabled()) << "the main window stays usable";
    EXPECT_EQ(mapa->PanelStanu(PanelMapy)->text(), "Kafelki mapy niedostępne");
}

// The map opens beside the main window with the keyboard's focus on the map; the main window's
// shortcuts act in the main window only: Ctrl+O and Alt+F4 in the map neither open a file nor
// end the program.
TEST_F(MapaQt, OtwieraSieObokIKlawiszeDzialajaWNim) {
    Otworz(Trasa(50));
    int dialogi = 0;
    glowne->PodmianaDialoguPliku = [&](const OpisDialoguPliku&, bool) {
        ++dialogi;
        return std::optional<std::string>();
    };
    glowne->move(0, 0);
    mapa->resize(420, 340); // too wide for either side of the 800-pixel offscreen screen
    OtworzMape();
    const QRect ekran = mapa->screen()->availableGeometry();
    EXPECT_TRUE(ekran.contains(mapa->frameGeometry()))
        << mapa->x() << "," << mapa->y() << " " << mapa->width() << "x" << mapa->height() << " in "
        << ekran.width() << "x" << ekran.height();
    EXPECT_GE(mapa->x(), glowne->frameGeometry().center().x())
        << "over the main window's left part";
    EXPECT_TRUE(mapa->Mapa()->hasFocus());

    const double zoom = Logika().Widok().Zoom;
    QTest::keyClick(mapa->Mapa(), Qt::Key_Plus);
    EXPECT_GT(Logika().Widok().Zoom, zoom) << "+ zooms in with no Tab first";
    QTest::keyClick(mapa->Mapa(), Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(mapa->Mapa(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(dialogi, 0);
    EXPECT_TRUE(glowne->isVisible());
    // The same key in the main window is its own.
    mapa->close();
    glowne->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(glowne.get()));
    QTest::keyClick(glowne.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogi, 1);
}

TEST_F(MapaQt, SladWKolorachPredkosciZnacznikiIDopasowanie) {
    Otworz(Trasa(1000));
    OtworzMape();
    const QImage obraz = mapa->Mapa()->grab().toImage();
    // Speeds climb 1 km/h a record: the middle of a class is drawn in its colour.
    for (std::int64_t i : {35, 95, 145, 215, 475}) {
        const testy::PunktJazdy j = Jazda(i, 400);
        EXPECT_TRUE(MaKolor(obraz, NaEkranie(j), Klasa(j.Predkosc))) << i;
    }
    // Starts green, ends red, on the first and last records of each recording.
    EXPECT_TRUE(MaKolor(obraz, NaEkranie(Jazda(0, 400)), QColor(0, 150, 60), 3));
    // With 1000 records the last index is 999. The radius is 3 here, a little wider than for the
    // line.
    EXPECT_TRUE(MaKolor(obraz, NaEkranie(Jazda(999, 400)), QColor(190, 20, 20), 3));
    // Closer than the finest band the track comes from the file, drawn between events.
    Kolko(mapa->Mapa(), NaEkranie(Jazda(145, 400)), 7);
    ASSERT_TRUE(Logika().ZObrazu());
    (void)mapa->Mapa()->grab();
    // The first grab only sets off the drawing of the picture, which goes on after it returns. The
    // test waits until that has ended and grabs again; the first result would not yet show the
    // finished track.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mapa->Mapa()->RysujeObraz(); }, 5000));
    const QImage blisko = mapa->Mapa()->grab().toImage();
    for (std::int64_t i : {145, 146, 147}) {
        const testy::PunktJazdy j = Jazda(i, 400);
        // Has to hold before the colour is looked for, since MaKolor answers false for a point
        // outside the picture and the failure would look like a wrong colour.
        ASSERT_TRUE(mapa->Mapa()->rect().contains(NaEkranie(j))) << i;
        EXPECT_TRUE(MaKolor(blisko, NaEkranie(j), Klasa(j.Predkosc))) << i;
    }
    const QString zrzuty = qEnvironmentVariable("TRASOGRAF_ZRZUTY");
    if (!zrzuty.isEmpty())
        blisko.save(QDir(zrzuty).filePath("mapa-blisko.png"));
    // Every record in the window, no matter its size.
    mapa->resize(600, 700);
    // Lets the new size reach the map widget before the fit button is pressed, so that the fit is
    // computed for the new size.
    QApplication::processEvents();
    mapa->PrzyciskDopasuj()->click();
    for (std::int64_t i : {0, 999}) {
        const QPoint p = NaEkranie(Jazda(i, 400));
        EXPECT_TRUE(mapa->Mapa()->rect().contains(p)) << i;
    }
}

TEST_F(MapaQt, KlikNaMapieIWierszTabeliZaznaczajaToSamo) {
    Otworz(Trasa(1000));
    OtworzMape();
    PoleMapy* pole = mapa->Mapa();
    Kolko(pole, NaEkranie(Jazda(600, 400)), 5); // records some 40 pixels apart
    // The click is slightly off the record on purpose. With neighbours about 40 pixels away,
    // record 600 is still the nearest one.
    QTest::mouseClick(pole, Qt::LeftButton, {}, NaEkranie(Jazda(600, 400)) + QPoint(2, 1));
    // Table rows count from 1 and records from 0, so record 600 is row 601.
    EXPECT_EQ(glowne->Tabela()->ZaznaczonyWiersz(), 601);
    // The table scrolled to it through its paging: the row is read in and selected.
    const qint64 gora = glowne->Tabela()->GornyWiersz();
    // The row must lie in the visible page: from gora up to, but not including, gora plus the
    // number of visible rows.
    EXPECT_LE(gora, 601);
    EXPECT_GT(gora + glowne->Model()->WidoczneWiersze(), 601);
    EXPECT_EQ(glowne->Model()->Komorka(601, 2).toStdString(),
              testy::PozycjaJazdy(Jazda(600, 400)).Godzina.Tekst());
    const QModelIndexList wybrane = glowne->Tabela()->Widok()->selectionModel()->selectedRows();
    ASSERT_EQ(wybrane.size(), 1);
    // The view's model numbers its rows from the top of the page, so the row in the whole track is
    // that number plus gora.
    EXPECT_EQ(gora + wybrane[0].row(), 601);
    EXPECT_TRUE(MaKolor(pole->grab().toImage(), NaEkranie(Jazda(600, 400)) + QPoint(9, 0),
                        QColor(20, 20, 20), 2))
        << "the marker ring";

    // A press on another row of the table moves the marker there.
    QTableView* v = glowne->Tabela()->Widok();
    // Row 595 must not be above the page, otherwise linia would be negative and the index invalid.
    ASSERT_LE(gora, 595);
    const int linia = static_cast<int>(595 - gora);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                      v->visualRect(v->model()->index(linia, 1)).center());
    ASSERT_TRUE(Logika().Zaznaczenie());
    // Row 595 of the table is record 594, the same shift by one as for the click on the map, in
    // the other direction.
    EXPECT_EQ(Logika().Zaznaczenie()->Indeks, 594u);
}

TEST_F(MapaQt, MapaIdzieZaWidokiemPoZapisieIOtwarciu) {
    Otworz(Trasa(300));
    OtworzMape();
    EXPECT_EQ(Logika().Slad().Pokazanych(), 300);
    // The same hook serves the save dialog, so this replaces the answer Otworz left there. Otworz
    // below installs its own again.
    glowne->PodmianaDialoguPliku = [this](const OpisDialoguPliku&, bool) {
        return std::optional<std::string>(folder + "kopia.trs");
    };
    glowne->Logika().ZapiszTraseJakoMnClick();
    EXPECT_EQ(mapa->windowTitle(), "Mapa trasy - kopia.trs");
    Otworz(Trasa(20, "krotka.trs"));
    EXPECT_EQ(mapa->windowTitle(), "Mapa trasy - krotka.trs");
    EXPECT_EQ(Logika().Slad().Pokazanych(), 20);
    // Closed and opened again: the same place on the screen.
    mapa->move(mapa->pos() + QPoint(15, 10));
    const QRect miejsce = mapa->geometry();
    mapa->close();
    EXPECT_FALSE(mapa->isVisible());
    OtworzMape();
    EXPECT_EQ(mapa->geometry(), miejsce);
}

TEST_F(MapaQt, Wiersz9000000Z10000000PrzezStronicowanieTabeli) {
    // 10,000,000 records of which only 21 round 9,000,000 hold anything: a sparse file.
    const std::string plik = folder + "duza.trs";
    constexpr std::int64_t n = 10'000'000, od = 8'999'990;
    {
        const int f = dysk::Otworz(plik, dysk::Dostep::ZapisOdNowa);
        ASSERT_GE(f, 0);
        ASSERT_TRUE(dysk::Przytnij(f, n * static_cast<std::int64_t>(RozmiarPozycji)));
        for (std::int64_t i = od; i <= od + 20; ++i) {
            const TPozycja p = testy::PozycjaJazdy(Jazda(i - od, 400));
            ASSERT_TRUE(dysk::Przesun(f, i * static_cast<std::int64_t>(RozmiarPozycji)));
            ASSERT_EQ(dysk::PiszWszystko(f, &p, sizeof p), sizeof p);
        }
        ASSERT_TRUE(dysk::Zamknij(f));
    }
    StanTrasy& t = DostepTestowy::K(glowne->Logika()).Trasa;
    t.PlikDanych = t.NazwaTrasy = plik;
    t.DaneFiltrowane = false;
    t.IloscPozycji = static_cast<std::int32_t>(n);
    t.BrakTrasy = false;
    glowne->Logika().Tabela().CzyscTabele();
    ASSERT_TRUE(glowne->Logika().Tabela().PokazPierwszaStrone());
    t.Doczytywanie = true;
    OtworzMape();
    EXPECT_EQ(Logika().Slad().Pokazanych(), 21);
    EXPECT_EQ(mapa->PanelStanu(PanelPominietych)->text(), "Pominięte pozycje: 9999979");

    PoleMapy* pole = mapa->Mapa();
    QTest::mouseClick(pole, Qt::LeftButton, {}, NaEkranie(Jazda(10, 400)));
    EXPECT_EQ(glowne->Tabela()->ZaznaczonyWiersz(), 9'000'001);
    EXPECT_EQ(glowne->Model()->Komorka(9'000'001, 2).toStdString(),
              testy::PozycjaJazdy(Jazda(10, 400)).Godzina.Tekst());
    EXPECT_EQ(glowne->Model()->Komorka(9'000'001, 0), "9000001");
    EXPECT_LT(glowne->Model()->WierszeZTekstem(), 200u) << "only the page round it was read";
}

// ---- Tiles from a server on the loopback address ----

class KafelkiQt : public MapaQt {
protected:
    // The tile cache on disk. It is kept apart from the track's folder and outlives the closing of
    // the map, so a reopened map can be served from it.
    QTemporaryDir pamiec;
    std::unique_ptr<KafelkiSieciowe> kafelki;

    // Call it after Przygotuj, since the source is handed to the logic of the window that exists
    // at that moment; a newly built window would know nothing of it.
    void Zrodlo() {
        kafelki = std::make_unique<KafelkiSieciowe>(pamiec.path() + "/");
        Logika().UstawZrodloKafelkow(kafelki.get());
    }
    // The zoom, column and row of the tiles the current view needs. Being a set, it counts a tile
    // once even if the view shows it in two places, and compares directly with what the server was
    // asked for.
    std::set<std::tuple<int, int, int>> Potrzebne() {
        std::set<std::tuple<int, int, int>> k;
        for (const KafelekWidoku& t : KafelkiWidoku(Logika().Widok()))
            k.emplace(t.K.Z, t.K.X, t.K.Y);
        return k;
    }
    // Members of a derived class are destroyed before those of its base, so without this the tile
    // source would go while the main window in MapaQt still used it.
    void TearDown() override {
        mapa = nullptr;
        glowne.reset(); // before the tile source it uses
        kafelki.reset();
    }
};

TEST_F(KafelkiQt, PobraneRazPoDwaZUserAgentemIZPamieciPrzyPonownymOtwarciu) {
    SerwerKafelkow serwer;
    Przygotuj(serwer.Szablon());
    Zrodlo();
    Otworz(Trasa(200));
    OtworzMape();
    const auto potrzebne = Potrzebne();
    ASSERT_FALSE(potrzebne.empty());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return mapa->Mapa()->Kafelkow() == static_cast<int>(potrzebne.size()); }, 10000));
    EXPECT_EQ(serwer.Kafelki(), potrzebne) << "the view's tiles, nothing beyond";
    // The set above proves which tiles were asked for; an equal number of requests proves that
    // none was asked for twice.
    EXPECT_EQ(serwer.Zapytania().size(), potrzebne.size()) << "each once";
    EXPECT_LE(serwer.NajwiecejNaRaz(), KafelkiSieciowe::NajwiecejNaRaz);
    EXPECT_EQ(serwer.NajwiecejNaRaz(), 2) << "two at once when more are needed";
    for (const auto& z : serwer.Zapytania())
        EXPECT_EQ(z.UserAgent, "Trasograf/1.0");
    EXPECT_EQ(mapa->PanelStanu(PanelMapy)->text(), "");
    const QImage obraz = mapa->Mapa()->grab().toImage();
    EXPECT_TRUE(MaKolor(obraz, QPoint(5, mapa->Mapa()->height() / 2), QColor(200, 230, 200), 4))
        << "the tiles are drawn";

    // Opened again, the map takes its tiles from the disk cache: the server hears nothing.
    mapa->close();
    // Closing drops the tiles held by the widget, so the wait below can only succeed once they
    // have been loaded anew.
    EXPECT_EQ(mapa->Mapa()->Kafelkow(), 0);
    OtworzMape();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return mapa->Mapa()->Kafelkow() == static_cast<int>(potrzebne.size()); }, 10000));
    EXPECT_EQ(serwer.Zapytania().size(), potrzebne.size());
}

TEST_F(KafelkiQt, MilczacySerwerNieBlokujeOkna) {
    SerwerKafelkow serwer(SerwerKafelkow::Tryb::Milczy);
    Przygotuj(serwer.Szablon());
    Zrodlo();
    Otworz(Trasa(200));
    OtworzMape();
    ASSERT_TRUE(QTest::qWaitFor([&] { return serwer.Zapytania().size() == 2; }, 5000));
    // While both requests hang, the window draws, zooms in and out (how fast: bench_mapa).
    const double zoom = Logika().Widok().Zoom;
    Kolko(mapa->Mapa(), QPoint(100, 100), 1);
    EXPECT_NE(Logika().Widok().Zoom, zoom);
    QTest::keyClick(mapa->Mapa(), Qt::Key_Minus);
    (void)mapa->Mapa()->grab();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(Logika().Widok().Zoom, zoom);
    // No third request leaves the program while two hang: the source holds the rest.
    EXPECT_EQ(kafelki->WToku(), 2);
    EXPECT_GT(kafelki->Oczekujace(), 0u);
    EXPECT_EQ(serwer.Zapytania().size(), 2u) << "no more than two at once, even hanging";
    mapa->close(); // gives up what waits
    EXPECT_EQ(kafelki->Oczekujace(), 0u);
}

TEST_F(KafelkiQt, SerwerZBledemMapaNaSiatceIJedenKomunikat) {
    SerwerKafelkow serwer(SerwerKafelkow::Tryb::Blad, 1);
    Przygotuj(serwer.Szablon());
    Zrodlo();
    Otworz(Trasa(200));
    OtworzMape();
    // Each tile is tried once; a server failing them all is left alone after a few.
    const std::size_t potrzebne = Potrzebne().size();
    const std::size_t najwyzej =
        std::min<std::size_t>(potrzebne, MapaTrasy::BledowDoRezygnacji + 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return serwer.Zapytania().size() >=
                   std::min<std::size_t>(potrzebne, MapaTrasy::BledowDoRezygnacji);
        },
        10000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return mapa->PanelStanu(PanelMapy)->text() == "Kafelki mapy niedostępne"; }, 5000));
    EXPECT_EQ(mapa->Mapa()->Kafelkow(), 0);
    for (int i = 0; i < 3; ++i) // repaints ask for none of them again
        (void)mapa->Mapa()->grab();
    Kolko(mapa->Mapa(), QPoint(50, 50), -2); // nor for a view of other tiles
    (void)mapa->Mapa()->grab();
    // Whatever the source still held has gone to the server or been dropped by then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return kafelki->WToku() == 0 && kafelki->Oczekujace() == 0; },
                                10000));
    EXPECT_LE(serwer.Zapytania().size(), najwyzej);
    EXPECT_EQ(serwer.Kafelki().size(), serwer.Zapytania().size());
}

TEST_F(KafelkiQt, KafelekOlbrzymiegoRozmiaruOdrzuconyBezDekodowania) {
    SerwerKafelkow serwer(SerwerKafelkow::Tryb::Olbrzym, 1);
    Przygotuj(serwer.Szablon());
    Zrodlo();
    Otworz(Trasa(200));
    OtworzMape();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return serwer.Zapytania().size() >= MapaTrasy::BledowDoRezygnacji; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return mapa->PanelStanu(PanelMapy)->text() == "Kafelki mapy niedostępne"; }, 5000));
    EXPECT_EQ(mapa->Mapa()->Kafelkow(), 0);
    EXPECT_EQ(serwer.Kafelki().size(), serwer.Zapytania().size()) << "none asked for again";
}

// A tile of 512 pixels, from a server for dense screens, stands in for a finer one missing by
// the part of it that covers that tile.
TEST_F(MapaQt, KafelekGestyZastepujeDrobniejszySwojaCwiartka) {
    struct ZrodloNieme : IZrodloKafelkow {
        void UstawOdbiorce(IOdbiorcaKafelkow*) override {}
        void Zadaj(const std::vector<ZadanieKafelka>&) override {}
    } zrodlo;
    Przygotuj(QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png"));
    Logika().UstawZrodloKafelkow(&zrodlo);
    Otworz(Trasa(200));
    OtworzMape();
    // Its part in the window, wide enough to look at.
    const auto Widoczna = [&](const KafelekWidoku& k) {
        return QRectF(k.Lewo, k.Gora, k.Bok, k.Bok).toRect() & mapa->Mapa()->rect();
    };
    const std::vector<KafelekWidoku> widok = KafelkiWidoku(Logika().Widok());
    const auto t = std::find_if(widok.begin(), widok.end(), [&](const KafelekWidoku& k) {
        const QRect r = Widoczna(k);
        return k.K.X % 2 == 1 && k.K.Y % 2 == 1 && r.width() > 40 && r.height() > 40;
    });
    ASSERT_NE(t, widok.end());
    // Each quarter of the coarser tile in its own colour; the finer one is its lower right.
    const std::array<QColor, 4> cwiartki = {QColor(250, 0, 0), QColor(0, 250, 0), QColor(0, 0, 250),
                                            QColor(250, 250, 0)};
    QImage gesty(512, 512, QImage::Format_RGB32);
    for (int c = 0; c < 4; ++c)
        QPainter(&gesty).fillRect(c % 2 * 256, c / 2 * 256, 256, 256, cwiartki[std::size_t(c)]);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    gesty.save(&b, "PNG");
    ASSERT_TRUE(mapa->Mapa()->DodajKafelek({t->K.Z - 1, t->K.X / 2, t->K.Y / 2}, png));
    const QImage obraz = mapa->Mapa()->grab().toImage();
    const QPoint srodek = Widoczna(*t).center();
    EXPECT_TRUE(MaKolor(obraz, srodek, cwiartki[3], 6));
    EXPECT_FALSE(MaKolor(obraz, srodek, cwiartki[0], 6));
    mapa = nullptr;
    glowne.reset(); // before the tile source it uses
}

// ---- On a real display ----

TEST_F(MapaQt, NaPrawdziwymEkranie) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        // This test once more in a virtual X server, when one can be started.
        if (qEnvironmentVariableIsSet("TRASOGRAF_EKRAN"))
            GTEST_SKIP() << "no X server";
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        if (xvfb.isEmpty())
            GTEST_SKIP() << "no display and no xvfb-run";
        QProcess proces;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TRASOGRAF_EKRAN"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        proces.setProcessEnvironment(env);
        proces.setProcessChannelMode(QProcess::MergedChannels);
        proces.start(xvfb, {QStringLiteral("-a"), QStringLiteral("-s"),
                            QStringLiteral("-screen 0 1280x1024x24"),
                            QCoreApplication::applicationFilePath(),
                            QStringLiteral("--gtest_filter=MapaQt.NaPrawdziwymEkranie")});
        ASSERT_TRUE(proces.waitForFinished(120000));
        const QString wynik = QString::fromLocal8Bit(proces.readAll());
        if (wynik.contains(QLatin1String("[  SKIPPED ]")))
            GTEST_SKIP() << "the X server did not start";
        EXPECT_EQ(proces.exitCode(), 0) << wynik.toStdString();
        return;
    }
    Otworz(Trasa(1000));
    OtworzMape();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mapa));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mapa->Mapa()->RysujeObraz(); }, 5000));
    QApplication::processEvents(); // the finished picture painted on the screen
    const QPoint poczatek = mapa->Mapa()->mapToGlobal(QPoint(0, 0));
    const QImage ekran = mapa->screen()
                             ->grabWindow(0, poczatek.x(), poczatek.y(), mapa->Mapa()->width(),
                                          mapa->Mapa()->height())
                             .toImage();
    const QString zrzuty = qEnvironmentVariable("TRASOGRAF_ZRZUTY");
    if (!zrzuty.isEmpty())
        ekran.save(QDir(zrzuty).filePath("mapa-ekran.png"));
    const testy::PunktJazdy j = Jazda(145, 400);
    EXPECT_TRUE(MaKolor(ekran, NaEkranie(j), Klasa(j.Predkosc), 3));
}

// Whether any pixel of the rectangle is dark, as text is.
bool Ciemny(const QImage& obraz, const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (obraz.rect().contains(x, y) && obraz.pixelColor(x, y).lightness() < 160)
                return true;
    return false;
}

// A month's label at the chart's right end is drawn whole, and the unit stands clear of the
// top speed's value.
TEST_F(MapaQt, WykresNieUcinaEtykietINieNakladaJednostki) {
    const double od = *KodujDate(2024, 10, 1), doDnia = *KodujDate(2025, 1, 1);
    const std::string plik = folder + "kwartal.trs";
    ASSERT_EQ(testy::ZapiszJazde(plik, 2000,
                                 [&](std::int64_t i) {
                                     testy::PunktJazdy p = Jazda(i, 400);
                                     p.Chwila = od + (doDnia - od) * static_cast<double>(i) / 1999;
                                     return p;
                                 }),
              IO_OK);
    Otworz(plik);
    OtworzMape();
    PoleWykresu* wykres = mapa->Wykres();
    const QImage obraz = wykres->grab().toImage();
    const QRect o = wykres->Obszar();
    const QFontMetrics fm = wykres->fontMetrics();
    const QRect wierszEtykiet(0, o.bottom() + 3, wykres->width(), fm.height());
    EXPECT_FALSE(Ciemny(obraz, wierszEtykiet.adjusted(wykres->width() - 3, 0, 0, 0)))
        << "a label runs into the right edge";
    EXPECT_TRUE(Ciemny(obraz, wierszEtykiet)) << "the labels are drawn";
    // Left of the axis only the values are drawn, the top one centred on the chart's top.
    EXPECT_FALSE(Ciemny(obraz, QRect(0, 0, o.left() - 1, o.top() - fm.height() / 2 - 1)))
        << "the unit meets the top value";
}

TEST_F(MapaQt, Zrzut) {
    const QString zrzuty = qEnvironmentVariable("TRASOGRAF_ZRZUTY");
    if (zrzuty.isEmpty())
        GTEST_SKIP() << "TRASOGRAF_ZRZUTY not set";
    SerwerKafelkow serwer;
    QTemporaryDir pamiec;
    Przygotuj(serwer.Szablon());
    KafelkiSieciowe kafelki(pamiec.path() + "/");
    Logika().UstawZrodloKafelkow(&kafelki);
    Otworz(Trasa(1000));
    OtworzMape();
    glowne->Tabela()->ZaznaczWiersz(321);
    glowne->Logika().TrasaStrGridZaznaczenie(321);
    (void)QTest::qWaitFor([&] { return mapa->Mapa()->Kafelkow() >= 4; }, 5000);
    (void)QTest::qWaitFor([&] { return !mapa->Mapa()->RysujeObraz(); }, 5000);
    ASSERT_TRUE(mapa->grab().save(QDir(zrzuty).filePath("mapa.png")));
    mapa->close();
    glowne.reset();
}

} // namespace
} // namespace trasograf
