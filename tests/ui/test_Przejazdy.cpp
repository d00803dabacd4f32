// The trips window and the mileage log window on the real main window: the menu item, the
// table and its totals, selection into the route table, sorting, copying, places and the log.
// Pictures of both windows go to /tmp, and to TRASOGRAF_ZRZUTY where it is set.

#include "analysis/Rekordy.h"
#include "app/EwidencjaPrzebiegu.h"
#include "app/obliczenia/SkalaPredkosci.h"
#include "platform/BazaSql.h"
#include "ui/Ewidencja.h"
#include "ui/Mapa.h"
#include "ui/Program.h"
#include "ui/Przejazdy.h"
#include "ui/RTMain.h"
#include "ui/TabelaTrasy.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace trasograf {
namespace {

using testy::Poz;

// A record on the 19°E meridian, `minuty` minutes north of 52°N: 3 gives "5203.0000N". One minute
// of latitude is about 1.85 km, so distances follow from the minutes alone. The value must stay
// from 0 to below 60 to keep two digits before the point.
TPozycja R(const char* data, const char* godzina, const char* v, double minuty,
           bool wlaczenie = false) {
    char szer[16];
    std::snprintf(szer, sizeof szer, "52%07.4fN", minuty);
    return Poz(data, godzina, v, wlaczenie, szer, "1900.0000E");
}

// Three trips of 5.6, 3.7 and 9.3 km.
std::vector<TPozycja> Trasa() {
    // The first trip covers minutes 0 to 3, the second 3 to 5 and the third 10 to 15, so 3, 2 and
    // 5 minutes at about 1.85 km each. A stop of 17 minutes at minute 3 parts the first two; the
    // third starts two days later with a record flagged as switched on.
    return {R("01/05/24", "08:00:00", "0", 0, true), R("01/05/24", "08:01:00", "50", 1),
            R("01/05/24", "08:02:00", "50", 2),      R("01/05/24", "08:03:00", "0", 3),
            R("01/05/24", "08:20:00", "0", 3),       R("01/05/24", "08:21:00", "50", 4),
            R("01/05/24", "08:22:00", "0", 5),       R("03/05/24", "09:00:00", "0", 10, true),
            R("03/05/24", "09:03:00", "60", 11),     R("03/05/24", "09:06:00", "60", 14),
            R("03/05/24", "09:09:00", "60", 15)};
}

// The results of save() are ignored, so a picture that cannot be written fails no test.
void Zrzut(QWidget& okno, const QString& nazwa) {
    okno.grab().save(QDir::temp().filePath(QStringLiteral("trasograf-") + nazwa));
    const QString folder = qEnvironmentVariable("TRASOGRAF_ZRZUTY");
    if (!folder.isEmpty())
        okno.grab().save(QDir(folder).filePath(nazwa));
}

// Whether a pixel within `promien` of p has about the colour k.
bool MaKolor(const QImage& obraz, QPointF p, const QColor& k, int promien = 2) {
    // The default radius of 2 looks at a square of 5 by 5 pixels, which allows for rounding the
    // point to whole pixels.
    for (int dy = -promien; dy <= promien; ++dy)
        for (int dx = -promien; dx <= promien; ++dx) {
            const QPoint q = p.toPoint() + QPoint(dx, dy);
            // A point near the border reaches outside the image, where there is no pixel to read.
            if (!obraz.rect().contains(q))
                continue;
            const QColor c = obraz.pixelColor(q);
            // Each channel may differ by up to 8, so slight blending at a line's edge still counts
            // as the colour.
            if (std::abs(c.red() - k.red()) <= 8 && std::abs(c.green() - k.green()) <= 8 &&
                std::abs(c.blue() - k.blue()) <= 8)
                return true;
        }
    return false;
}

// The windows are real, but message boxes and file dialogs are replaced by functions, so loading
// the route and exporting the log run without a modal dialog waiting for a user.
class OknoPrzejazdowQt : public ::testing::Test {
protected:
    // The order of these members matters: the folder's path comes from the directory, the main
    // window needs the path, and the other windows need the main window. Destruction runs
    // backwards, so the windows go before the directory is removed.
    QTemporaryDir katalog;
    std::string folder = QDir(katalog.path()).filePath("").toStdString() + "/";
    OknoGlowne calosc{folder};
    TRTKontrlFrm& glowne = calosc.Glowne;
    // A member with a Qt parent must be destroyed before that parent, or the parent would delete
    // an object that was not allocated with new. Being declared after the main window ensures
    // this.
    TPrzejazdyFrm przejazdy{&glowne};
    TEwidencjaFrm ewidencja{&przejazdy};
    std::vector<std::string> komunikaty;
    // The answer of the replaced save dialog, empty until a test sets it.
    std::optional<std::string> plikDoZapisu;

    void SetUp() override {
        przejazdy.Podlacz(glowne.Logika().Przejazdy(), ewidencja);
        // Texts are collected instead of shown, so a test can check that no message came up.
        glowne.PodmianaKomunikatu = [this](const std::string&, const std::string& t, Ikona,
                                           Przyciski) {
            komunikaty.push_back(t);
            return Odpowiedz::OK;
        };
        const std::string trasa = folder + "trasa.trs";
        testy::ZapiszRekordy(trasa, Trasa());
        // `trasa` is copied because the function outlives SetUp. `plikDoZapisu` is read through
        // `this` at the time of the call, so a test may set it later.
        glowne.PodmianaDialoguPliku = [this, trasa](const OpisDialoguPliku&, bool zapis) {
            return zapis ? plikDoZapisu : std::optional<std::string>(trasa);
        };
        glowne.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&glowne));
        glowne.activateWindow();
        glowne.Logika().WczytajTraseMnClick();
        ASSERT_EQ(glowne.Logika().Stan().Trasa.IloscPozycji, 11);
    }

    // Opens the trips window, runs `wOknie` while it is shown, then closes it.
    void WOknie(std::function<void()> wOknie, bool skrotem = false) {
        // Both ways of opening return with the window still shown, so `wOknie` is called directly
        // here and not from a timer.
        if (skrotem)
            QTest::keyClick(&glowne, Qt::Key_J, Qt::ControlModifier);
        else
            glowne.Akcja(Kontrolka::PrzejazdyMn)->trigger();
        // Its own keys act in it once the desktop made it active.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return QApplication::activeWindow() == &przejazdy; }, 5000));
        wOknie();
        przejazdy.findChild<QPushButton*>("ZamknijBtn")->click();
        EXPECT_FALSE(przejazdy.isVisible());
        // The logic keeps its own record of whether the window is open, which has to change
        // together with the widget.
        EXPECT_FALSE(glowne.Logika().Przejazdy().Otwarte());
    }
    // A missing cell reads as an empty text, so a wrong row or column fails a comparison instead
    // of dereferencing null.
    QString Komorka(int wiersz, int kolumna) const {
        const QTableWidgetItem* k = przejazdy.Tabela()->item(wiersz, kolumna);
        return k ? k->text() : QString();
    }
};

TEST_F(OknoPrzejazdowQt, PozycjaMenuWidokuZeSkrotemIPodpowiedzia) {
    QAction* a = glowne.Akcja(Kontrolka::PrzejazdyMn);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), "&Przejazdy");
    EXPECT_EQ(a->shortcut(), QKeySequence("Ctrl+J"));
    EXPECT_EQ(a->statusTip(), "Podział trasy na przejazdy i ewidencja przebiegu");
    const QMenu* widok = glowne.menuBar()->findChild<QMenu*>("WidokMn");
    ASSERT_NE(widok, nullptr);
    EXPECT_TRUE(widok->actions().contains(a));
    EXPECT_TRUE(widok->menuAction()->isVisible());
    EXPECT_TRUE(a->isEnabled()); // a route is shown
}

TEST_F(OknoPrzejazdowQt, TabelaZaznaczenieSortowanieIKopia) {
    WOknie(
        [&] {
            EXPECT_EQ(przejazdy.windowTitle(), "Przejazdy");
            QTableWidget* t = przejazdy.Tabela();
            ASSERT_EQ(t->rowCount(), 3);
            EXPECT_EQ(t->horizontalHeaderItem(5)->text(), "Km");
            // The record's two-digit year, "01/05/24", is shown here with four digits.
            EXPECT_EQ(Komorka(0, 1), "01/05/2024 08:00:00");
            EXPECT_EQ(Komorka(1, 5), "3,7");
            // The totals sit in a table of their own, so sorting the trips cannot move them.
            EXPECT_EQ(przejazdy.Suma()->item(0, 0)->text(), "Razem");
            // The total is taken from the unrounded lengths: ten minutes of latitude are about
            // 18.53 km, while the rounded rows 5.6, 3.7 and 9.3 would add up to 18.6.
            EXPECT_EQ(przejazdy.Suma()->item(0, 5)->text(), "18,5");
            Zrzut(przejazdy, "przejazdy.png");

            t->selectRow(1); // the second trip starts at record 5
            EXPECT_EQ(glowne.Tabela()->ZaznaczonyWiersz(), 5);
            EXPECT_EQ(glowne.Komorka(5, 2), "08:20:00");
            // Rows of the route table match record numbers counted from 1; the third trip begins
            // with the eighth record.
            t->selectRow(2);
            EXPECT_EQ(glowne.Tabela()->ZaznaczonyWiersz(), 8);

            // The lengths 5.6, 3.7 and 9.3 in descending order give trips 3, 1, 2. Kolejnosc()
            // reports the same order as indexes from 0: 2, 0, 1.
            t->horizontalHeader()->setSortIndicator(5, Qt::DescendingOrder); // longest first
            EXPECT_EQ(Komorka(0, 0), "3");
            EXPECT_EQ(Komorka(2, 0), "2");
            EXPECT_EQ(przejazdy.Kolejnosc(), (std::vector<std::size_t>{2, 0, 1}));
            przejazdy.findChild<QPushButton*>("KopiujBtn")->click();
            const QStringList linie = QApplication::clipboard()->text().split('\n');
            // A header, three trips and the total make at least five lines. The trips are copied
            // in the order shown, so trip 3 follows the header.
            ASSERT_GE(linie.size(), 5);
            EXPECT_TRUE(linie[0].startsWith("Nr\tPoczątek\tKoniec\tSkąd"));
            EXPECT_TRUE(linie[1].startsWith("3\t03/05/2024 09:00:00"));
            EXPECT_TRUE(linie[4].startsWith("Razem\t"));
        },
        true);
}

// The trips window blocks nothing: the map beside it zooms under the wheel while it is open,
// and the trip chosen in it is drawn over the rest of the track, faded, its ends marked.
TEST_F(OknoPrzejazdowQt, MapaDzialaPrzyOtwartymOknieIPokazujeWybranyPrzejazd) {
    auto* mapa = new TMapaFrm(&glowne); // owned by the main window
    mapa->Podlacz(glowne.Logika());
    glowne.Akcja(Kontrolka::MapaMn)->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mapa));
    // A window shown modally would hold the command until it closed: it is closed then.
    QTimer::singleShot(0, &przejazdy, [&] {
        if (QApplication::activeModalWidget() == &przejazdy)
            przejazdy.reject();
    });
    glowne.Akcja(Kontrolka::PrzejazdyMn)->trigger();
    ASSERT_TRUE(przejazdy.isVisible()) << "the command returns with the window open";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    const MapaTrasy& m = glowne.Logika().Mapa();
    const double zoom = m.Widok().Zoom;
    const QPointF srodek(mapa->Mapa()->width() / 2.0, mapa->Mapa()->height() / 2.0);
    // An angle delta of 120 is one notch of an ordinary wheel, turned away from the user; it is
    // expected to zoom in.
    QWheelEvent kolko(srodek, mapa->Mapa()->mapToGlobal(srodek), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(mapa->Mapa(), &kolko);
    EXPECT_GT(m.Widok().Zoom, zoom);

    przejazdy.Tabela()->selectRow(1); // records 5 to 7
    ASSERT_TRUE(m.Przejazd());
    // The ends are record indexes from 0 and both belong to the trip, so records 5 to 7 become 4
    // to 6.
    EXPECT_EQ(m.Przejazd()->Od, 4u);
    EXPECT_EQ(m.Przejazd()->Do, 6u);
    mapa->PrzyciskDopasuj()->click(); // the whole track in view
    // A close view is drawn from the file between events.
    const auto Obraz = [&] {
        (void)mapa->Mapa()->grab();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !mapa->Mapa()->RysujeObraz(); }, 5000));
        return mapa->Mapa()->grab().toImage();
    };
    const QImage obraz = Obraz();
    // Turns a stored fixed-point position into a pixel of the map widget under the current view,
    // so the results hold only until the view moves or zooms.
    const auto NaEkranie = [&](std::uint32_t x, std::uint32_t y) {
        return QPointF(m.Widok().EkranX(ZeStalej(x)), m.Widok().EkranY(ZeStalej(y)));
    };
    // Takes an index from 0. A missing record fails the test but yields a null point, so the
    // remaining checks still run.
    const auto Rekord = [&](std::int64_t i) {
        const auto r = m.Slad().Rekord(i);
        EXPECT_TRUE(r) << i;
        return r ? NaEkranie(r->X, r->Y) : QPointF();
    };
    // The expected colour comes from the program's own speed classes, so a changed palette needs
    // no change here.
    const auto Klasa = [](int v) {
        const Kolor k = KolorKlasy(KlasaPredkosci(v));
        return QColor(k.R, k.G, k.B);
    };
    EXPECT_TRUE(MaKolor(obraz, NaEkranie(m.Przejazd()->Poczatek.X, m.Przejazd()->Poczatek.Y),
                        QColor(0, 130, 50), 3));
    EXPECT_TRUE(MaKolor(obraz, NaEkranie(m.Przejazd()->Koniec.X, m.Przejazd()->Koniec.Y),
                        QColor(200, 20, 20), 3));
    // Halfway between two records the point keeps clear of the end markers. The stretch is
    // expected in the colour of its later record: record 4 has speed 0 and record 5 has 50.
    const QPointF wPrzejezdzie = (Rekord(4) + Rekord(5)) / 2;
    EXPECT_TRUE(MaKolor(obraz, wPrzejezdzie, Klasa(50)));
    const QPointF wInnym = (Rekord(8) + Rekord(9)) / 2; // the third trip, faded
    // This alone would also hold if the point missed the track; finding the full colour at the
    // same point after the window is closed rules that out.
    EXPECT_FALSE(MaKolor(obraz, wInnym, Klasa(60)));
    Zrzut(*mapa, "mapa-przejazd.png");

    przejazdy.findChild<QPushButton*>("ZamknijBtn")->click();
    EXPECT_FALSE(m.Przejazd()) << "the whole track again";
    const QImage potem = Obraz();
    EXPECT_TRUE(MaKolor(potem, wInnym, Klasa(60)));
}

TEST_F(OknoPrzejazdowQt, SkrotWOtwartymOknieNieOtwieraGoPonownie) {
    int pokazan = 0;
    // Connected before the window is opened, so the opening itself makes the count 1, and a
    // shortcut that reached the command again would make it 2.
    QObject::connect(glowne.Akcja(Kontrolka::PrzejazdyMn), &QAction::triggered, [&] { ++pokazan; });
    WOknie([&] {
        QTest::keyClick(&przejazdy, Qt::Key_J, Qt::ControlModifier);
        // Lets a command still waiting in the event queue run before the count is read.
        QApplication::processEvents();
    });
    EXPECT_EQ(pokazan, 1);
}

TEST_F(OknoPrzejazdowQt, MiejsceZMenuKontekstowegoNazywaKoniecPrzejazdu) {
    // Stands in for the dialog that asks for a name, and hands back the end of the trip it was
    // asked about.
    przejazdy.PodmianaPytaniaOMiejsce = [](const PropozycjaMiejsca& p) {
        EXPECT_TRUE(p.NaKoncu); // asked from the "Dokąd" column
        return std::optional<NoweMiejsce>(NoweMiejsce{"Magazyn Łódź", 150, p.NaKoncu});
    };
    WOknie([&] {
        QTableWidget* t = przejazdy.Tabela();
        // The place under the pointer decides which end is meant, so the request is sent from the
        // middle of the "Dokąd" cell.
        const QRect r = t->visualItemRect(t->item(0, KolumnaDokad));
        emit t->customContextMenuRequested(r.center());
        auto* menu = przejazdy.findChild<QMenu*>("PrzejazdyMenu");
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->isVisible());
        menu->findChild<QAction*>("DodajMiejsceMn")->trigger();
        // Triggering the action from code does not close the menu, as a click would.
        menu->hide();
        // The first trip ends where the second starts, at minute 3, so one new place names both
        // cells.
        EXPECT_EQ(Komorka(0, KolumnaDokad), "Magazyn Łódź");
        EXPECT_EQ(Komorka(1, KolumnaSkad), "Magazyn Łódź");
    });
    EXPECT_TRUE(QFile::exists(QString::fromStdString(folder + "Trasograf.db")));
    EXPECT_TRUE(komunikaty.empty());
}

// Another copy on the same database file adds a place and renames one while "Miejsca" is open
// here: OK writes only the rename and the removal made in the dialog, and the other copy's
// changes stay.
TEST_F(OknoPrzejazdowQt, MiejscaZapisujaTylkoZmianyObokDrugiejKopii) {
    BazaSql druga(folder + PlikBazy);
    std::string blad;
    ASSERT_TRUE(druga.Otworz(blad)) << blad;
    // An Id of 0 marks a place not stored yet. Dom lies at the start of the first trip and Sklep
    // at its end, 52.05° being 52°03'; the other two are far from the route.
    Miejsce dom{0, "Dom", 52.0, 19.0, 150}, sklep{0, "Sklep", 52.05, 19.0, 150},
        stacja{0, "Stacja", 53.0, 19.0, 150}, parking{0, "Parking", 54.0, 19.0, 100};
    // Pointers let the saving work on these objects and not on copies: `stacja` is saved again
    // below and must then count as a rename, not as a new place.
    for (Miejsce* m : {&dom, &sklep, &stacja})
        ASSERT_TRUE(druga.ZapiszMiejsce(*m, blad)) << blad;
    WOknie([&] {
        EXPECT_EQ(Komorka(0, KolumnaSkad), "Dom");
        // Set before the button is clicked, because that click returns only when the dialog is
        // closed.
        QTimer::singleShot(0, &przejazdy, [&] {
            auto* dialog = przejazdy.findChild<TMiejscaFrm*>();
            ASSERT_NE(dialog, nullptr);
            QTableWidget* t = dialog->Tabela();
            ASSERT_EQ(t->rowCount(), 3);
            // The other copy, meanwhile.
            EXPECT_TRUE(druga.ZapiszMiejsce(parking, blad)) << blad;
            stacja.Nazwa = "Stacja Orlen";
            EXPECT_TRUE(druga.ZapiszMiejsce(stacja, blad)) << blad;
            t->item(0, 0)->setText("Dom rodzinny");
            // The remove button works on the current row, here Sklep.
            t->setCurrentCell(1, 0);
            dialog->findChild<QPushButton*>("UsunBtn")->click();
            Zrzut(*dialog, "miejsca.png");
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        przejazdy.findChild<QPushButton*>("MiejscaBtn")->click();
        EXPECT_EQ(Komorka(0, KolumnaSkad), "Dom rodzinny");
    });
    std::vector<Miejsce> teraz;
    ASSERT_TRUE(druga.Miejsca(teraz, blad)) << blad;
    std::vector<std::string> nazwy;
    for (const Miejsce& m : teraz)
        nazwy.push_back(m.Nazwa);
    // The dialog had loaded "Stacja" before the other copy renamed it. Writing the whole list back
    // would have undone the rename and lost Parking, which the dialog did not show.
    EXPECT_EQ(nazwy, (std::vector<std::string>{"Dom rodzinny", "Stacja Orlen", "Parking"}));
    EXPECT_TRUE(komunikaty.empty()) << (komunikaty.empty() ? "" : komunikaty.back());
}

// A place typed in the places dialog names the trips' ends it holds, once stored.
TEST_F(OknoPrzejazdowQt, MiejsceDodaneWLiscieMiejscNazywaKoncePrzejazdow) {
    WOknie([&] {
        // With no place stored yet, the trip's end is shown by its coordinates.
        EXPECT_EQ(Komorka(0, KolumnaSkad), "52°00'00\"N 19°00'00\"E");
        QTimer::singleShot(0, &przejazdy, [&] {
            auto* dialog = przejazdy.findChild<TMiejscaFrm*>();
            ASSERT_NE(dialog, nullptr);
            QTableWidget* t = dialog->Tabela();
            dialog->findChild<QPushButton*>("DodajBtn")->click();
            ASSERT_EQ(t->rowCount(), 1);
            EXPECT_EQ(t->currentColumn(), 0); // the name is typed first
            t->item(0, 0)->setText("Magazyn");
            // The two cells use different notations on purpose: degrees with minutes and seconds,
            // and a plain decimal number.
            t->item(0, 1)->setText("52°00'00\"N");
            t->item(0, 2)->setText("19.0");
            Zrzut(*dialog, "miejsca-dodaj.png");
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        przejazdy.findChild<QPushButton*>("MiejscaBtn")->click();
        EXPECT_EQ(Komorka(0, KolumnaSkad), "Magazyn");
    });
    // A separate connection reads what reached the file, not what the window holds in memory.
    BazaSql baza(folder + PlikBazy);
    std::string blad;
    std::vector<Miejsce> miejsca;
    ASSERT_TRUE(baza.Otworz(blad) && baza.Miejsca(miejsca, blad)) << blad;
    ASSERT_EQ(miejsca.size(), 1u);
    EXPECT_EQ(miejsca[0].Nazwa, "Magazyn");
    EXPECT_DOUBLE_EQ(miejsca[0].Szerokosc, 52.0);
    EXPECT_DOUBLE_EQ(miejsca[0].Dlugosc, 19.0);
    // The radius was not typed, so the new row keeps the default.
    EXPECT_EQ(miejsca[0].Promien, DomyslnyPromien);
    EXPECT_TRUE(komunikaty.empty()) << (komunikaty.empty() ? "" : komunikaty.back());
}

// Positions in degrees, minutes and seconds as the route table shows them, every column whole
// without scrolling sideways; a typed position that cannot be read is named by the check.
TEST(MiejscaQt, PolozeniaJakWTabeliKolumnyMieszczaSie) {
    TMiejscaFrm okno({{1, "Dom", 52.0, 19.0, 150},
                      {2, "Biuro w Sydney", -33.868833333, 151.2093, 100000},
                      {3, "Oddział w Vancouver", 49.2827, -123.1207, 150}},
                     {});
    okno.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno));
    QTableWidget* t = okno.Tabela();
    EXPECT_EQ(t->item(0, 1)->text().toStdString(), "52°00'00\"N");
    EXPECT_EQ(t->item(0, 2)->text().toStdString(), "19°00'00\"E");
    // Seconds are cut off, not rounded: 0.868833 of a degree is 52.13 minutes, and 0.13 of a
    // minute is 7.8 seconds, shown as 07. In the same way 14.52 seconds become 14 in the next
    // line.
    EXPECT_EQ(t->item(1, 1)->text().toStdString(), "33°52'07\"S");
    EXPECT_EQ(t->item(2, 2)->text().toStdString(), "123°07'14\"W");
    okno.findChild<QPushButton*>("DodajBtn")->click();
    ASSERT_EQ(t->rowCount(), 4);
    t->item(3, 0)->setText("Magazyn");
    t->item(3, 1)->setText("95°59'59\"S"); // not a latitude
    t->item(3, 2)->setText("179°59'59\"W");
    // Column widths may be adjusted by posted events, which have to run before the widths are
    // measured.
    QApplication::processEvents();
    // The cells' own measure of the width their text needs unelided, and the grid's line.
    QStyleOptionViewItem opcje;
    opcje.initFrom(t->viewport());
    opcje.font = t->font();
    opcje.fontMetrics = QFontMetrics(opcje.font);
    for (int c = 0; c < t->columnCount(); ++c) {
        EXPECT_LE(t->horizontalHeader()->sectionSizeHint(c), t->columnWidth(c)) << c;
        for (int r = 0; r < t->rowCount(); ++r)
            EXPECT_LE(t->itemDelegate()->sizeHint(opcje, t->model()->index(r, c)).width() + 1,
                      t->columnWidth(c))
                << t->item(r, c)->text().toStdString();
    }
    EXPECT_EQ(t->horizontalScrollBar()->maximum(), 0);
    Zrzut(okno, "miejsca-polozenia.png");
    const std::vector<Miejsce> wynik = okno.Wynik();
    ASSERT_EQ(wynik.size(), 4u);
    EXPECT_EQ(wynik[3].Id, 0);
    // An unreadable position comes back as NaN, not as a number that could pass for a real place,
    // and the check at the end turns it into its error text.
    EXPECT_TRUE(std::isnan(wynik[3].Szerokosc));
    EXPECT_NEAR(wynik[3].Dlugosc, -(180 - 1 / 3600.0), 1e-9);
    EXPECT_EQ(wynik[0].Szerokosc, 52.0); // a stored place keeps its position to the last bit
    EXPECT_EQ(SprawdzMiejsca(wynik), BlednePolozenieMiejsca);
}

// Another program holds the database file as the trips window opens: the real message box says
// so in Polish and asks; once that program lets go, "Tak" opens the database after all.
TEST_F(OknoPrzejazdowQt, ZajetaBazaPytaIPoZwolnieniuOtwieraSie) {
    // A named connection stays apart from the default one and from those the program opens.
    QSqlDatabase obca = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "obca");
    obca.setDatabaseName(QString::fromStdString(folder + PlikBazy));
    ASSERT_TRUE(obca.open());
    {
        // The query lives only in this block, but the exclusive transaction belongs to the
        // connection and keeps other connections out of the file until the COMMIT below.
        QSqlQuery q(obca);
        ASSERT_TRUE(q.exec("BEGIN EXCLUSIVE"));
    }
    // The fixture's replacement would answer without a window, and here the real message box is to
    // be read.
    glowne.PodmianaKomunikatu = nullptr;
    przejazdy.PodmianaPytaniaOMiejsce = [](const PropozycjaMiejsca&) {
        return std::optional<NoweMiejsce>(NoweMiejsce{"Magazyn", 150, false});
    };
    QString tekst;
    // The question, waited for by a bounded poll; then the trips window.
    int proby = 0;
    // Opening the window blocks while the question is shown, so the question is answered from this
    // timer inside the nested event loop.
    QTimer czekanie;
    czekanie.setInterval(10);
    QObject::connect(&czekanie, &QTimer::timeout, [&] {
        QWidget* modalne = QApplication::activeModalWidget();
        // An empty `tekst` also means that the question has not been answered yet.
        if (auto* pytanie = qobject_cast<QMessageBox*>(modalne); pytanie && tekst.isEmpty()) {
            czekanie.stop();
            tekst = pytanie->text();
            Zrzut(*pytanie, "baza-zajeta.png");
            // The lock has to go before "Tak" is clicked, since that answer makes the program try
            // the file again.
            QSqlQuery(obca).exec("COMMIT");
            pytanie->button(QMessageBox::Yes)->click();
        } else if (++proby > 1000 && modalne) {
            // After 1000 polls 10 ms apart, about ten seconds, another modal window is closed so
            // that trigger() can return and the test can fail instead of hanging.
            czekanie.stop();
            ADD_FAILURE() << "no question came";
            modalne->close();
        }
    });
    czekanie.start();
    glowne.Akcja(Kontrolka::PrzejazdyMn)->trigger();
    czekanie.stop();
    ASSERT_TRUE(przejazdy.isVisible());
    przejazdy.Tabela()->selectRow(0);
    // The action works on the selected row without the context menu; the replaced question answers
    // `false`, so the start of the trip gets the name.
    przejazdy.findChild<QAction*>("DodajMiejsceMn")->trigger();
    EXPECT_EQ(Komorka(0, KolumnaSkad), "Magazyn");
    przejazdy.findChild<QPushButton*>("ZamknijBtn")->click();
    EXPECT_TRUE(tekst.startsWith(QStringLiteral("Nie można otworzyć bazy danych przejazdów.\n\n") +
                                 QString::fromUtf8(BazaSql::ZajetaTekst)))
        << tekst.toStdString();
    EXPECT_TRUE(tekst.endsWith(QString::fromUtf8(CoZrobicGdyBazaZajeta))) << tekst.toStdString();
    obca.close();
    // Qt requires every copy of the connection object to be gone before removeDatabase, so the
    // variable is emptied first.
    obca = QSqlDatabase();
    QSqlDatabase::removeDatabase("obca");
    BazaSql baza(folder + PlikBazy);
    std::string blad;
    std::vector<Miejsce> miejsca;
    ASSERT_TRUE(baza.Otworz(blad) && baza.Miejsca(miejsca, blad)) << blad;
    EXPECT_EQ(miejsca.size(), 1u); // written to the file, not kept for the showing alone
}

// Every editor of a place's name, and the log's cells, stop at the database's lengths.
TEST_F(OknoPrzejazdowQt, EdytoryTekstowMajaGraniceBazy) {
    // Opens the cell's editor and reads the limit from the line edit that appears inside the
    // table. Without an editor it gives -1, which matches no real limit.
    const auto Edytor = [](QTableWidget* t, int wiersz, int kolumna) {
        t->editItem(t->item(wiersz, kolumna));
        QLineEdit* pole = t->viewport()->findChild<QLineEdit*>();
        return pole ? pole->maxLength() : -1;
    };
    TNoweMiejsceFrm nowe({"a", "b", false}, &przejazdy);
    EXPECT_EQ(nowe.findChild<QLineEdit*>("NazwaEdt")->maxLength(), NajdluzszaNazwaMiejsca);
    TMiejscaFrm lista({{1, "Dom", 52, 19, 150}}, {}, &przejazdy);
    lista.show();
    EXPECT_EQ(Edytor(lista.Tabela(), 0, 0), NajdluzszaNazwaMiejsca);
    lista.hide();

    ewidencja.show();
    PozycjaEwidencji p;
    p.Klucz = "2024-05-01 08:00:00";
    ewidencja.UstawPozycje({p}, "");
    EXPECT_EQ(Edytor(ewidencja.Tabela(), 0, 2), NajdluzszyCel);
    ewidencja.Tabela()->closePersistentEditor(ewidencja.Tabela()->item(0, 2));
    EXPECT_EQ(ewidencja.Pojazd()->lineEdit()->maxLength(), NajdluzszyNumerRejestracyjny);
    EXPECT_EQ(ewidencja.Kierowca()->maxLength(), NajdluzszyKierowca);
    ewidencja.hide();
}

// The odometer holds whole km: what is not a digit is refused as it is typed, and the
// field says why.
TEST(StanLicznikaQt, PrzyjmujeTylkoCyfryIMowiDlaczego) {
    // Each row holds what is typed, what must remain in the field, and whether the reason is still
    // shown after the last key. In "12a3" the letter is refused, but the digit after it is
    // accepted and clears the reason, so 123 remains without one.
    const struct {
        const char* Opis;
        const char* Wpisane;
        const char* Pole;
        bool Powod;
    } tablica[] = {{"imie i nazwisko", "Jan Kowal", "", true},
                   {"litera na koncu", "123a", "123", true},
                   {"odstep", "12 ", "12", true},
                   {"cyfra po literze", "12a3", "123", false},
                   {"same cyfry", "141413", "141413", false}};
    TEwidencjaFrm okno;
    okno.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno));
    for (const auto& c : tablica) {
        okno.StanLicznika()->clear();
        okno.UwagaLicznika()->clear();
        QTest::keyClicks(okno.StanLicznika(), QString::fromUtf8(c.Wpisane));
        EXPECT_EQ(okno.StanLicznika()->text().toStdString(), c.Pole) << c.Opis;
        EXPECT_EQ(okno.UwagaLicznika()->text().toStdString(), c.Powod ? StanLicznikaTylkoCyfry : "")
            << c.Opis;
        if (c.Powod && okno.StanLicznika()->text().isEmpty())
            Zrzut(okno, "ewidencja-licznik.png");
    }
}

TEST_F(OknoPrzejazdowQt, EwidencjaZPojazdemPrywatnymPrzejazdemIEksportem) {
    // Set before the export button is clicked; the replaced save dialog returns it.
    plikDoZapisu = folder + "ewidencja.pdf";
    WOknie([&] {
        przejazdy.findChild<QPushButton*>("EwidencjaBtn")->click();
        {
            ASSERT_TRUE(ewidencja.isVisible());
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            // The period offered is the whole calendar month of the trips, which were made on 1
            // and 3 May.
            EXPECT_EQ(ewidencja.Od()->date(), QDate(2024, 5, 1));
            EXPECT_EQ(ewidencja.Do()->date(), QDate(2024, 5, 31));
            ASSERT_EQ(ewidencja.Tabela()->rowCount(), 3);
            ewidencja.Pojazd()->setCurrentText("WX 12345");
            ewidencja.MarkaModel()->setText("Škoda Octavia");
            ewidencja.Kierowca()->setText("Jan Kowalski");
            ewidencja.StanLicznika()->setText("12000");
            // setText() does not emit editingFinished as leaving the field would, so the signal is
            // sent by hand.
            emit ewidencja.StanLicznika()->editingFinished();
            ewidencja.findChild<QPushButton*>("DodajPojazdBtn")->click();
            EXPECT_EQ(ewidencja.Tabela()->item(0, 5)->text(), "Jan Kowalski");
            ewidencja.Tabela()->item(0, 2)->setText("Dostawa do klienta");
            ewidencja.Tabela()->item(2, 2)->setText("Serwis");
            // Marks the second trip as private, which takes it out of the numbering and the
            // kilometres of the log.
            ewidencja.Tabela()->item(1, 6)->setCheckState(Qt::Checked);
            QApplication::processEvents();
            EXPECT_EQ(ewidencja.Tabela()->item(0, 2)->text(), "Dostawa do klienta");
            EXPECT_EQ(ewidencja.Tabela()->item(1, 0)->text(), ""); // private: no number
            // Numbers run over the business trips only, so the third trip gets 2.
            EXPECT_EQ(ewidencja.Tabela()->item(2, 0)->text(), "2");
            // The log adds the rounded rows: 5.6 and 9.3 make 14.9, where unrounded lengths would
            // give about 14.8. The odometer counts the private trip too: 12000 plus about 18.6 is
            // 12019, while the business trips alone would give 12015.
            EXPECT_EQ(ewidencja.Razem()->text(),
                      "Razem: 14.9 km; prywatne (poza ewidencją): 3.7 km; stan licznika na "
                      "koniec okresu: 12019 km");
            Zrzut(ewidencja, "ewidencja.png");
            ewidencja.findChild<QPushButton*>("EksportPdfBtn")->click();
        }
    });
    EXPECT_FALSE(ewidencja.isVisible()); // closed with the trips window
    // A successful export is reported in the status bar with the bare file name, not in a message
    // box.
    EXPECT_TRUE(komunikaty.empty()) << (komunikaty.empty() ? "" : komunikaty.back());
    QFile pdf(QString::fromStdString(*plikDoZapisu));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Every PDF file begins with these bytes, so this shows that a document was written and not
    // just an empty file.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_EQ(glowne.PanelPaska(PanelKomunikatu)->text(),
              "Zapisano ewidencję przebiegu: ewidencja.pdf");
}

} // namespace
} // namespace trasograf
