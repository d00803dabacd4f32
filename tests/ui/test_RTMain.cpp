// The real main window wires the behaviour: shortcuts, command state, hints and drawing.

#include "OknoTestowe.h"
#include "app/DostepTestowy.h"
#include "app/WidokTrasy.h"
#include "app/stan/Polecenia.h"
#include "route/PlikRekordow.h"
#include "ui/ModelTrasy.h"
#include "ui/RTMain.h"
#include "ui/RysowanieTrasy.h"
#include "ui/TabelaTrasy.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trasograf {
namespace {

// Drives the real main window with Qt events and its own accessors, and checks what the user would
// see: menu items, buttons, status panels, table cells and drawn pixels. SetUp makes a fresh
// window over a temporary folder, puts stubs in place of file dialogs and message boxes so that
// nothing modal blocks a test, and waits until the window is exposed. The tests then reach the
// logic's state through DostepTestowy::K, change it there or by a command, and read the widgets
// back. Tests of a real dialog clear its stub first and answer the dialog from a timer queued
// before the blocking call.
class OknoGlowneQt : public ::testing::Test {
protected:
    // Row 1 a power-on record, row 2 a plain one.
    void WierszWlaczeniaIZwykly() {
        // The count takes in the header row 0, so 3 leaves rows 1 and 2 for records. In the
        // table's model the header is not counted: row 1 is model index 0.
        okno->UstawLiczbeWierszy(3);
        // Apart from their numbers the two rows differ in this mark alone, so a difference in how
        // they are drawn must come from the text of column 0.
        okno->UstawKomorke(1, 0, "1 | Wł.");
        okno->UstawKomorke(1, 5, "57");
        okno->UstawKomorke(2, 0, "2");
        okno->UstawKomorke(2, 5, "60");
    }
    // Declared before the window, so it is destroyed after it: the folder still exists while the
    // window goes away.
    QTemporaryDir katalog;
    OknoTestowe okno;
    // What the file dialog stub was asked for, in order. Its size tells a test how many commands
    // got as far as asking for a file.
    std::vector<OpisDialoguPliku> dialogi;

    void SetUp() override {
        // The folder is handed over with a closing "/". The test that reopens the window builds
        // the same string, so both windows share one folder.
        okno = OknoTestowe(QDir(katalog.path()).filePath("").toStdString() + "/");
        // An empty optional stands for a dialog closed without a choice, so a command can be
        // started here without a file being opened.
        okno->PodmianaDialoguPliku = [this](const OpisDialoguPliku& o, bool) {
            dialogi.push_back(o);
            return std::optional<std::string>();
        };
        okno->PodmianaKomunikatu = [](auto&&...) { return Odpowiedz::OK; };
        okno->show();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a window
        // that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(okno.get()));
        // Qt matches a window's shortcuts only while that window is active, and the key clicks of
        // the tests depend on that.
        okno->activateWindow();
    }
};

TEST_F(OknoGlowneQt, SkrotKlawiszowyUruchamiaSwojePolecenie) {
    QTest::keyClick(okno.get(), Qt::Key_O, Qt::ControlModifier);
    // ASSERT rather than EXPECT, since the next line reads element 0.
    ASSERT_EQ(dialogi.size(), 1u);
    EXPECT_EQ(dialogi[0].Tytul, "Wczytanie pliku trasy pojazdu");
    // QTest delivers the keys inside the application, so it is the action's own Alt+F4 shortcut
    // that closes the window and not the desktop's.
    QTest::keyClick(okno.get(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(okno->isVisible());
}

TEST_F(OknoGlowneQt, PolecenieWylaczoneWLogiceMaWylaczonePozycjeMenuIPrzycisk) {
    // The enabled state is asserted first; a command disabled from the start would otherwise let
    // the checks below pass without WylaczPolecenia doing anything.
    ASSERT_TRUE(okno->Akcja(Kontrolka::WczytajTraseMn)->isEnabled());
    ASSERT_TRUE(okno->Przycisk(Kontrolka::OtworzSBtn)->isEnabled());
    WylaczPolecenia(DostepTestowy::K(okno->Logika()));
    EXPECT_FALSE(okno->Akcja(Kontrolka::WczytajTraseMn)->isEnabled());
    EXPECT_FALSE(okno->Przycisk(Kontrolka::OtworzSBtn)->isEnabled());
    EXPECT_FALSE(okno->Akcja(Kontrolka::UstawieniaMn)->isEnabled());
    EXPECT_FALSE(okno->Przycisk(Kontrolka::UstawSBtn)->isEnabled());
    // Connecting stays possible, which shows that the state is kept for each command and not for
    // the whole menu.
    EXPECT_TRUE(okno->Akcja(Kontrolka::PolaczMn)->isEnabled());
}

TEST_F(OknoGlowneQt, StanPoczatkowyIPodpowiedzWPanelu1) {
    EXPECT_EQ(okno->windowTitle(), "Trasograf");
    EXPECT_EQ(okno->PanelPaska(0)->text(), "Brak połączenia!");
    EXPECT_FALSE(okno->Akcja(Kontrolka::ZapiszTraseMn)->isEnabled());
    EXPECT_FALSE(okno->Przycisk(Kontrolka::WczytajDaneSBtn)->isEnabled());
    EXPECT_FALSE(okno->Postep()->isVisible());
    EXPECT_EQ(okno->Przycisk(Kontrolka::UstawSBtn)->toolTip(), "Ustawienia");
    EXPECT_EQ(okno->Akcja(Kontrolka::UstawieniaMn)->shortcut(), QKeySequence("Ctrl+U"));

    // Qt sends this event when the pointer rests on a menu item. Sending it by hand tests the
    // route from an action's status tip to panel 1 without moving a mouse; panel 0 keeps the
    // connection state.
    QStatusTipEvent podpowiedz(okno->Akcja(Kontrolka::UstawieniaMn)->statusTip());
    QApplication::sendEvent(okno.get(), &podpowiedz);
    EXPECT_EQ(okno->PanelPaska(1)->text(), "Zmień ustawienia");
}

// The menus and the toolbar built from the commands' table stay as the user knows them.
TEST_F(OknoGlowneQt, MenuZTabeliPolecenMaSwojeMiejscaISeparatory) {
    // The visible items, a separator as "-", in one line that a failure shows readably.
    const auto pozycje = [](const QList<QAction*>& akcje) {
        // Hidden items are left out on purpose: "Prze&rwij odczyt" belongs to the recorder menu
        // all the time but is invisible with no download running, so the expected text for that
        // menu does not have it.
        QStringList wynik;
        for (const QAction* a : akcje)
            if (a->isVisible())
                wynik << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return wynik.join(QStringLiteral(" | ")).toStdString();
    };
    // A menu that is not found gives an empty string, so the comparison fails with a readable
    // message instead of dereferencing null.
    const auto menu = [&](const char* nazwa) {
        const auto* m = okno->findChild<QMenu*>(QString::fromLatin1(nazwa));
        return m ? pozycje(m->actions()) : std::string();
    };
    EXPECT_EQ(pozycje(okno->menuBar()->actions()),
              "&Plik | &Rejestrator | &Widok | &Ustawienia | P&omoc");
    EXPECT_EQ(menu("PlikMn"), "&Otwórz | &Zapisz | Z&apisz jako ... | &Eksportuj | &Importuj ... | "
                              "&Dodaj do archiwum | - | &Szukaj danych | S&tatystyka trasy | - | "
                              "Za&kończ");
    EXPECT_EQ(menu("RejestratorMn"),
              "&Połącz | - | &Wczytaj dane | &Kasuj pamięć | - | Po&jazd rejestratora…");
    EXPECT_EQ(menu("WidokMn"), "Raport &odczytu | &Przejazdy | &Mapa trasy | &Archiwum tras");
    EXPECT_EQ(menu("Pomoc1"), "&O programie");
    EXPECT_EQ(okno->findChild<QMenu*>(QStringLiteral("Pomoc1"))->menuAction()->statusTip(),
              "Pokaż pomoc");
}

// One expected row of the commands' table. Without a Przycisk the command has no toolbar button,
// and Lewo and Podpowiedz are not read.
struct WzorPolecenia {
    const char* Nazwa;
    Kontrolka Pozycja;
    const char* Tytul;
    // Null means no shortcut: QString::fromUtf8 makes an empty string of it, and that an empty key
    // sequence.
    const char* Skrot;
    // The enabled state right after start, with no route loaded and no recorder connected. It is
    // checked on the menu item and, where there is one, on the button.
    bool PoStarcie;
    std::optional<Kontrolka> Przycisk;
    // Left edge of the button in pixels; the top edge and the size are the same for each button
    // checked.
    int Lewo;
    const char* Podpowiedz; // the button's
};
// GoogleTest finds this by argument-dependent lookup and prints the name in a failure, instead of
// the bytes of the structure.
void PrintTo(const WzorPolecenia& w, std::ostream* os) {
    *os << w.Nazwa;
}

// Joins the fixture with the parameter, so each row of the table is tested in a fresh window.
class PolecenieWOknieQt : public OknoGlowneQt,
                          public ::testing::WithParamInterface<WzorPolecenia> {};

TEST_P(PolecenieWOknieQt, PozycjaMenuIPrzyciskJakPrzedtem) {
    const WzorPolecenia& w = GetParam();
    const QAction* a = okno->Akcja(w.Pozycja);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), QString::fromUtf8(w.Tytul));
    EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromUtf8(w.Skrot)));
    EXPECT_EQ(a->isEnabled(), w.PoStarcie);
    // A command without a button is done here; dereferencing the empty optional below would be
    // undefined.
    if (!w.Przycisk)
        return;
    const QToolButton* b = okno->Przycisk(*w.Przycisk);
    ASSERT_NE(b, nullptr);
    // Buttons are 25 by 25 pixels, 3 from the top. With Lewo 8 the open button covers x from 8 to
    // 32.
    EXPECT_EQ(b->geometry(), QRect(w.Lewo, 3, 25, 25));
    EXPECT_EQ(b->toolTip(), QString::fromUtf8(w.Podpowiedz));
    EXPECT_EQ(b->isEnabled(), w.PoStarcie);
}

// The closing lambda names each case after Nazwa, for example
// "PozycjaMenuIPrzyciskJakPrzedtem/Otworz". GoogleTest needs these names unique and made of
// letters, digits and underscores, so a new row must keep to that.
INSTANTIATE_TEST_SUITE_P(
    Wiersze, PolecenieWOknieQt,
    ::testing::Values(WzorPolecenia{"Otworz", Kontrolka::WczytajTraseMn, "&Otwórz", "Ctrl+O", true,
                                    Kontrolka::OtworzSBtn, 8, "Wczytanie trasy z dysku"},
                      WzorPolecenia{"Importuj", Kontrolka::ImportujMn, "&Importuj ...", "Ctrl+I",
                                    true, std::nullopt, 0, nullptr},
                      WzorPolecenia{"DodajDoArchiwum", Kontrolka::DodajDoArchiwumMn,
                                    "&Dodaj do archiwum", nullptr, false, std::nullopt, 0, nullptr},
                      WzorPolecenia{"PojazdRejestratora", Kontrolka::PojazdRejestratoraMn,
                                    "Po&jazd rejestratora…", nullptr, true, std::nullopt, 0,
                                    nullptr},
                      WzorPolecenia{"Statystyka", Kontrolka::RaportMn, "S&tatystyka trasy",
                                    "Ctrl+R", false, Kontrolka::RaportSBtn, 179,
                                    "Statystyka trasy"},
                      WzorPolecenia{"Przejazdy", Kontrolka::PrzejazdyMn, "&Przejazdy", "Ctrl+J",
                                    false, std::nullopt, 0, nullptr},
                      WzorPolecenia{"Mapa", Kontrolka::MapaMn, "&Mapa trasy", "Ctrl+M", false,
                                    Kontrolka::MapaSBtn, 273, "Pokaż trasę na mapie"},
                      WzorPolecenia{"Ustawienia", Kontrolka::UstawieniaMn, "&Ustawienia", "Ctrl+U",
                                    true, Kontrolka::UstawSBtn, 242, "Ustawienia"},
                      WzorPolecenia{"Koniec", Kontrolka::KoniecMn, "Za&kończ", "Alt+F4", true,
                                    std::nullopt, 0, nullptr}),
    [](const ::testing::TestParamInfo<WzorPolecenia>& i) { return std::string(i.param.Nazwa); });

TEST_F(OknoGlowneQt, ImportPodEksportemZeSkrotemIPodpowiedzia) {
    QAction* import = okno->Akcja(Kontrolka::ImportujMn);
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(import->text(), "&Importuj ...");
    EXPECT_EQ(import->shortcut(), QKeySequence("Ctrl+I"));
    EXPECT_EQ(import->statusTip(), "Importuj trasę z pliku GPX, KML lub NMEA");
    auto* plik = okno->findChild<QMenu*>(QStringLiteral("PlikMn"));
    ASSERT_NE(plik, nullptr);
    const auto akcje = plik->actions();
    const auto eksport = akcje.indexOf(okno->Akcja(Kontrolka::EksportujDaneMn));
    // indexOf gives -1 for a missing action, and -1 + 1 is 0, which would wrongly match an import
    // item standing first. Hence the check before the comparison.
    ASSERT_GE(eksport, 0);
    EXPECT_EQ(akcje.indexOf(import), eksport + 1);

    // With no route loaded the import is available, unlike saving; the shortcut must lead to the
    // import's own dialog, told by its title.
    EXPECT_TRUE(import->isEnabled());
    QTest::keyClick(okno.get(), Qt::Key_I, Qt::ControlModifier);
    ASSERT_EQ(dialogi.size(), 1u);
    EXPECT_EQ(dialogi[0].Tytul, "Import trasy");
    WylaczPolecenia(DostepTestowy::K(okno->Logika()));
    EXPECT_FALSE(import->isEnabled());
}

TEST_F(OknoGlowneQt, WierszWlaczeniaJestRysowanyNaSrebrnymTle) {
    WierszWlaczeniaIZwykly();
    QTableView* tabela = okno->Tabela()->Widok();
    // A selected row is drawn in the selection's colours, which would hide the background under
    // test.
    tabela->clearSelection();
    // The viewport is grabbed rather than the whole table, because visualRect gives its rectangles
    // in viewport coordinates and these are used as pixel positions in the picture.
    const QImage obraz = tabela->viewport()->grab().toImage();
    // Takes a model index, 0 for row 1. Column 4 is left empty by the helper, and three pixels in
    // from the right edge keeps clear of the cell's border, so the pixel shows the background.
    const auto srodekPustegoMiejsca = [&](int wierszModelu) {
        const QRect r = tabela->visualRect(tabela->model()->index(wierszModelu, 4));
        return QPoint(r.right() - 3, r.center().y());
    };
    const QColor wlaczenie = obraz.pixelColor(srodekPustegoMiejsca(0));
    const QColor zwykly = obraz.pixelColor(srodekPustegoMiejsca(1));
    EXPECT_EQ(wlaczenie, KolorWlaczenia);
    EXPECT_EQ(zwykly, QColor(Qt::white));
}

// From row 10,000 on the number and its "Wł." still fit the column.
TEST_F(OknoGlowneQt, ZnakWlaczeniaMiesciSieWDlugiejTrasie) {
    for (const qint64 wiersz : {10'000, 100'000, 1'000'000}) {
        // One more than the row wanted, for the header row: 10,001 rows make row 10,000 the last
        // one.
        okno->UstawLiczbeWierszy(wiersz + 1);
        // The row must be in view, since the model holds the rows from the top one on and the size
        // hint is worked out from what it holds.
        okno->UstawGornyWiersz(wiersz);
        okno->UstawKomorke(wiersz, 0, std::to_string(wiersz) + " | Wł.");
        QTableView* tabela = okno->Tabela()->Widok();
        // QTableView makes sizeHintForColumn protected while the base class has it public, so the
        // call goes through the base. It is virtual, and the table's own version still runs.
        EXPECT_LE(static_cast<QAbstractItemView*>(tabela)->sizeHintForColumn(0),
                  tabela->columnWidth(0))
            << wiersz;
    }
}

// A selected power-on row reads as selected (light text on a dark background) and is still
// told apart from a selected plain row.
TEST_F(OknoGlowneQt, ZaznaczonyWierszWlaczeniaJestCzytelny) {
    WierszWlaczeniaIZwykly();
    QTableView* tabela = okno->Tabela()->Widok();
    // Selects one row, draws the table and returns the background of its column 5 with the
    // lightest pixel found among its digits.
    const auto wyglad = [&](qint64 wiersz) {
        okno->Tabela()->ZaznaczWiersz(wiersz);
        const QImage obraz = tabela->viewport()->grab().toImage();
        // From the window's row number to the model's index: row 1 is index 0. The table has not
        // been scrolled, so no top row needs subtracting.
        const QRect r = tabela->visualRect(tabela->model()->index(static_cast<int>(wiersz) - 1, 5));
        const QColor tlo = obraz.pixelColor(r.right() - 3, r.center().y());
        int najjasniejszy = 0;
        // Scans 20 pixels along the middle line of the cell from its left edge, where strokes of
        // "57" or "60" cross it. The maximum is taken because most pixels there are background.
        for (int x = r.left(); x < r.left() + 20; ++x)
            najjasniejszy =
                std::max(najjasniejszy, obraz.pixelColor(x, r.center().y()).lightness());
        return std::pair{tlo, najjasniejszy};
    };
    // Each call takes its own picture after its own selection, so both rows are compared in the
    // selected state.
    const auto [tloWlaczenia, tekstWlaczenia] = wyglad(1);
    const auto [tloZwykle, tekstZwykly] = wyglad(2);
    EXPECT_NE(tloWlaczenia.name().toStdString(), tloZwykle.name().toStdString());
    // The selected row must not simply keep the background it has when it is not selected.
    EXPECT_NE(tloWlaczenia.name().toStdString(), KolorWlaczenia.name().toStdString());
    EXPECT_LT(tloWlaczenia.lightness(), 128);
    // The background was just found darker than 128, so a pixel lighter than 150 on this row has
    // to belong to the text.
    EXPECT_GT(tekstWlaczenia, 150) << "the digits are drawn light";
    EXPECT_GT(tekstZwykly, 150);
}

TEST_F(OknoGlowneQt, ModelTrzymaTylkoWypelnioneWiersze) {
    okno->UstawLiczbeWierszy(10'000'001);
    // The last scroll position is the one where the final row is at the bottom of the view, hence
    // the total less the visible rows.
    EXPECT_EQ(okno->Tabela()->Przewijanie()->maximum(),
              10'000'001 - okno->Model()->WidoczneWiersze());
    okno->UstawGornyWiersz(5'000'000);
    EXPECT_EQ(okno->GornyWiersz(), 5'000'000);
    // Both ends are included, so 5,000,000 to 5,000,050 makes 51 filled rows. The model must count
    // these and not the ten million it stands for.
    for (int r = 5'000'000; r <= 5'000'050; ++r)
        okno->UstawKomorke(r, 0, std::to_string(r));
    EXPECT_EQ(okno->Model()->WierszeZTekstem(), 51u);
    // Two rows are the header and row 1. The filled rows all lie beyond the new end, so their text
    // has to be dropped.
    okno->UstawLiczbeWierszy(2);
    EXPECT_EQ(okno->Model()->WierszeZTekstem(), 0u);
}

// A view of `n` records, record i logged at "hour" i, shown in the window's table.
void PokazTrase(TRTKontrlFrm& okno, int n) {
    // The records are written past the window's commands, straight into the file that the logic's
    // context names as its data file.
    Kontekst& k = DostepTestowy::K(okno.Logika());
    {
        PlikRekordow plik;
        // A failed ASSERT here leaves just this helper; the calling test goes on. The macro also
        // needs the function to return void.
        ASSERT_EQ(plik.Utworz(k.Trasa.PlikDanych), IO_OK);
        TPozycja p;
        p.Data.Ustaw("13/05/02");
        p.Szerokosc.Ustaw("5213.4567N");
        p.Dlugosc.Ustaw("2101.2345E");
        p.Predkosc.Ustaw("57");
        for (int i = 1; i <= n; ++i) {
            // The field that differs between records. Column 2 shows it, so a cell's text tells
            // which record was read into the row: row 50 must show "50".
            p.Godzina.Ustaw(std::to_string(i));
            ASSERT_EQ(plik.Zapisz(p), IO_OK);
        }
        // Closed before the view reads the same file, so that the records have reached it.
        ASSERT_EQ(plik.Zamknij(), IO_OK);
    }
    // Set by hand because the file was not loaded by a command; it has to agree with the number of
    // records written above.
    k.Trasa.IloscPozycji = n;
    WidokTrasy widok(k);
    widok.CzyscTabele();
    ASSERT_TRUE(widok.PokazPierwszaStrone());
    // Switched on last, when the first page is in place. The tests that scroll rely on rows being
    // read as the top row moves.
    k.Trasa.Doczytywanie = true;
}

TEST_F(OknoGlowneQt, PrzewiniecieTabeliDoczytujeWierszeOdNowejGory) {
    PokazTrase(*okno, 10'000);
    EXPECT_EQ(okno->Komorka(50, 2), "50");
    // The first page alone has been read, so a row near the end is still empty. Without this the
    // checks after scrolling would prove little.
    EXPECT_EQ(okno->Komorka(9'999, 2), "");

    QTableView* tabela = okno->Tabela()->Widok();
    tabela->setFocus();
    // Ctrl+End goes to the last row through the table's own key handling, so both the selection
    // and the reading of rows must follow it.
    QTest::keyClick(tabela, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(okno->Tabela()->ZaznaczonyWiersz(), 10'000);
    EXPECT_EQ(okno->Komorka(10'000, 2), "10000");
    EXPECT_EQ(okno->Komorka(10'000, 0), "10000");

    // Moves the scroll bar as a drag would. Its value is the window's row number of the top row,
    // not an index in the model.
    okno->Tabela()->Przewijanie()->setValue(5'000);
    EXPECT_EQ(okno->GornyWiersz(), 5'000);
    EXPECT_EQ(okno->Komorka(5'000, 2), "5000");
    EXPECT_EQ(okno->Komorka(5'050, 2), "5050");
    // The row just above the new top has no text: what is read starts at the top row.
    EXPECT_EQ(okno->Komorka(4'999, 2), "");
    // The model's index 0 always stands for the top row, here 5,000. Code that goes from a model
    // index to a record has to add the top row.
    EXPECT_EQ(tabela->model()->index(0, 2).data().toString(), "5000");
}

// The window opens at its least size and grows: the table shows as many rows as fit, each read
// from the view, its scroll bar paging by what it shows; the recorder panel keeps to the right
// edge. Maximised, and the place and size it was closed at, come back at the next start.
TEST_F(OknoGlowneQt, OknoRosnieTabelaPokazujeWiecejWierszyAMiejsceZostaje) {
    // Taken right after the start, before any resizing, as the measure for the sizes below.
    const QSize najmniejsze = okno->size();
    EXPECT_EQ(okno->minimumSize(), najmniejsze);
    EXPECT_EQ(okno->centralWidget()->width(), 669);
    EXPECT_TRUE(okno->windowFlags() & Qt::WindowMaximizeButtonHint);
    PokazTrase(*okno, 500);
    const int wierszy = okno->Model()->WidoczneWiersze();
    const QWidget* panel = okno->findChild<QWidget*>("GroupBox1");
    ASSERT_NE(panel, nullptr);
    // QRect::right() is the last pixel inside, x + width - 1. A margin of 3 in a width of 669
    // therefore puts it at 665.
    EXPECT_EQ(panel->geometry().right(), 669 - 3 - 1);

    okno->resize(najmniejsze + QSize(100, 60));
    // Lets the resize events through, so that the table has counted its rows again before it is
    // asked.
    QApplication::processEvents();
    const int wiecej = okno->Model()->WidoczneWiersze();
    // The 60 added pixels must bring at least three more rows.
    EXPECT_GT(wiecej, wierszy + 2);
    EXPECT_EQ(okno->Komorka(wiecej, 2), std::to_string(wiecej)) << "the rows that came in view";
    QScrollBar* przewijanie = okno->Tabela()->Przewijanie();
    EXPECT_EQ(przewijanie->pageStep(), wiecej);
    // If 20 rows fit, the last position is 500 + 1 - 20 = 481, and the view shows rows 481 to 500
    // with no empty row below them.
    EXPECT_EQ(przewijanie->maximum(), 500 + 1 - wiecej); // the header row with the records
    EXPECT_EQ(panel->geometry().right(), okno->centralWidget()->width() - 3 - 1);
    // The wider route group must stop short of the recorder panel.
    EXPECT_LT(okno->GrupaTrasy()->geometry().right(), panel->x());
    przewijanie->setValue(przewijanie->maximum());
    EXPECT_EQ(okno->Komorka(500, 2), "500");
    if (const QString zrzuty = qEnvironmentVariable("TRASOGRAF_ZRZUTY"); !zrzuty.isEmpty())
        okno->grab().save(QDir(zrzuty).filePath("okno-glowne-wieksze.png"));

    okno->showMaximized();
    // Maximising is up to the window system and may come later, so the state is waited for, up to
    // five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return okno->isMaximized(); }, 5000));
    QApplication::processEvents();
    EXPECT_GE(okno->width(), najmniejsze.width());
    EXPECT_EQ(panel->geometry().right(), okno->centralWidget()->width() - 3 - 1);

    const std::string folder = QDir(katalog.path()).filePath("").toStdString() + "/";
    // Closes the window and starts another over the same folder. The close comes first because the
    // assignment builds the new window before it lets the old one go. Pointers into the old
    // window, such as panel and przewijanie, must not be used afterwards.
    const auto Ponownie = [&] {
        okno->close();
        okno = OknoTestowe(folder);
        // Stubs belong to one window object, so the new window needs its own.
        okno->PodmianaKomunikatu = [](auto&&...) { return Odpowiedz::OK; };
        okno->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(okno.get()));
    };
    Ponownie();
    EXPECT_TRUE(okno->isMaximized());
    okno->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !okno->isMaximized(); }, 5000));
    // Larger than the least size in both directions, so the minimum cannot change it, and
    // different from the first geometry, so a default cannot pass for the stored place.
    const QRect miejsce(20, 50, najmniejsze.width() + 70, najmniejsze.height() + 30);
    okno->setGeometry(miejsce);
    QApplication::processEvents();
    Ponownie();
    EXPECT_FALSE(okno->isMaximized());
    EXPECT_EQ(okno->geometry(), miejsce);
}

// The real message box: Return presses the default the caller named; Escape too, unless
// there is a Cancel button.
TEST_F(OknoGlowneQt, KomunikatNaKlawiszZwracaPrzyciskDomyslny) {
    // Without the stub the window opens its real message box, which blocks until a key closes it.
    okno->PodmianaKomunikatu = nullptr;
    // One case: the buttons offered, the default named by the caller, the key pressed and the
    // answer expected.
    struct Przypadek {
        Przyciski przyciski;
        Odpowiedz domyslna;
        Qt::Key klawisz;
        Odpowiedz oczekiwana;
    };
    // The pairs with both defaults show that the key follows the caller's choice and not a fixed
    // button. In the last two cases the default is Tak: Return gives Tak, while Escape goes to
    // Anuluj.
    for (const Przypadek& p : {
             Przypadek{Przyciski::TakNie, Odpowiedz::Nie, Qt::Key_Return, Odpowiedz::Nie},
             Przypadek{Przyciski::TakNie, Odpowiedz::Tak, Qt::Key_Return, Odpowiedz::Tak},
             Przypadek{Przyciski::TakNie, Odpowiedz::Tak, Qt::Key_Escape, Odpowiedz::Tak},
             Przypadek{Przyciski::TakNie, Odpowiedz::Nie, Qt::Key_Escape, Odpowiedz::Nie},
             Przypadek{Przyciski::TakNieAnuluj, Odpowiedz::Tak, Qt::Key_Return, Odpowiedz::Tak},
             Przypadek{Przyciski::TakNieAnuluj, Odpowiedz::Tak, Qt::Key_Escape, Odpowiedz::Anuluj},
         }) {
        // Queued before the blocking call below and run by the message box's own event loop. The
        // references stay valid because Komunikat returns within the same pass of the loop.
        QTimer::singleShot(0, [&] {
            QWidget* pytanie = QApplication::activeModalWidget();
            ASSERT_NE(pytanie, nullptr);
            QTest::keyClick(pytanie, p.klawisz);
        });
        EXPECT_EQ(okno->Komunikat("Uwaga!", "Pytanie", Ikona::Ostrzezenie, p.przyciski, p.domyslna),
                  p.oczekiwana)
            << static_cast<int>(p.klawisz);
    }
}

// The real save dialog of the export: a read-only file is refused and the dialog asks again.
TEST_F(OknoGlowneQt, DialogEksportuOdrzucaPlikTylkoDoOdczytu) {
    // Without the stub the real file dialog opens, and its own check of the name is what this test
    // is about.
    okno->PodmianaDialoguPliku = nullptr;
    const QString chroniony = QDir(katalog.path()).filePath("chroniony.txt");
    const QString wolny = QDir(katalog.path()).filePath("wolny.txt");
    QFile plik(chroniony);
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    plik.close();
    // The file exists but gives nobody the right to write, which is what the dialog has to notice.
    ASSERT_TRUE(plik.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup));

    int ostrzezenia = 0;
    // A std::function, because the lambda calls itself by this name for the second choice.
    std::function<void(QString)> wybierz = [&](const QString& nazwa) {
        // The name is copied into the inner lambda: it runs later, from the dialog's event loop,
        // when the parameter of this call is gone.
        QTimer::singleShot(0, [&, nazwa] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // This timer has to be queued before accept() below, since accept() opens the warning
            // and does not return until the warning is closed.
            if (nazwa == chroniony) {
                // The warning about the read-only file opens over the dialog: close it, then
                // choose a writable file in the dialog that stays open.
                QTimer::singleShot(0, [&] {
                    auto* uwaga = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    ASSERT_NE(uwaga, nullptr);
                    if (uwaga->text().contains("tylko do odczytu"))
                        ++ostrzezenia;
                    // Once the warning is gone the file dialog is the active modal window again,
                    // so the next timer finds it and picks the writable file.
                    uwaga->reject();
                    wybierz(wolny);
                });
            }
            dialog->selectFile(nazwa);
            // QFileDialog makes accept() protected, QDialog has it public. The call is virtual, so
            // the file dialog's version with its checks runs.
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept checks the name
        });
    };
    // Queues the first choice; WybierzPlikDoZapisu below blocks until the dialog closes.
    wybierz(chroniony);
    const auto wynik = okno->WybierzPlikDoZapisu(
        {"Eksport danych", "AutoRoute Express (plik tekstowy)|*.txt", "txt", "", true});
    EXPECT_EQ(ostrzezenia, 1);
    EXPECT_EQ(wynik, QDir::toNativeSeparators(wolny).toStdString());
}

// "Przerwij odczyt" under "&Rejestrator" is there only while a download runs; Esc in the
// main window gives it.
TEST_F(OknoGlowneQt, PrzerwijOdczytTylkoWCzasieOdczytuIPodEsc) {
    QAction* przerwij = okno->Akcja(Kontrolka::PrzerwijOdczytMn);
    ASSERT_NE(przerwij, nullptr);
    EXPECT_EQ(przerwij->text(), "Prze&rwij odczyt"); // R: the menu's P is Połącz
    EXPECT_EQ(przerwij->shortcut(), QKeySequence(Qt::Key_Escape));
    const QMenu* menu = okno->findChild<QMenu*>(QStringLiteral("RejestratorMn"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().contains(przerwij));
    EXPECT_FALSE(przerwij->isVisible());
    EXPECT_FALSE(przerwij->isEnabled());
    // The command is disabled at this point, so its shortcut must have no effect.
    QTest::keyClick(okno.get(), Qt::Key_Escape); // nothing to stop: nothing happens

    Kontekst& k = DostepTestowy::K(okno->Logika());
    // Given by hand, as no recorder is connected in the test; the reading command is then expected
    // to enter the Odczyt state.
    k.Rejestrator.PamiecZajeta = "00100";
    okno->Logika().WczytajDaneMnClick();
    ASSERT_EQ(k.Rejestrator.Stan, StanLacza::Odczyt);
    EXPECT_TRUE(przerwij->isVisible());
    EXPECT_TRUE(przerwij->isEnabled());
    QTest::keyClick(okno.get(), Qt::Key_Escape);
    // Any state other than reading will do here; the panel and the connect command below tell that
    // the window is back where it started.
    EXPECT_NE(k.Rejestrator.Stan, StanLacza::Odczyt);
    EXPECT_FALSE(przerwij->isVisible());
    EXPECT_FALSE(przerwij->isEnabled());
    EXPECT_EQ(okno->PanelPaska(0)->text(), "Brak połączenia!");
    EXPECT_TRUE(okno->Akcja(Kontrolka::PolaczMn)->isEnabled());
}

// A GPX track of 20,000 points (over a megabyte: the import takes input several times).
bool ZapiszDlugiSlad(const std::string& plik) {
    std::string t = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\"><trk><trkseg>\n";
    // Each point takes 71 characters, so 20,000 of them make about 1.42 million.
    for (int i = 0; i < 20000; ++i)
        t += "<trkpt lat=\"52.1\" lon=\"21.1\"><time>2021-08-17T10:00:00Z</time></trkpt>\n";
    t += "</trkseg></trk></gpx>\n";
    QFile f(QString::fromStdString(plik));
    // True only when the file opened and took the whole text; a short write counts as a failure.
    // The QFile is closed when it goes out of scope.
    return f.open(QIODevice::WriteOnly) &&
           f.write(t.data(), static_cast<qint64>(t.size())) == static_cast<qint64>(t.size());
}

// Input waiting when the import's first piece is read: Esc stops it, a click on another command
// and a close of the window are dropped.
TEST_F(OknoGlowneQt, ImportPrzerywaEscInneWejscieCzeka) {
    const std::string plik = QDir(katalog.path()).filePath("slad.gpx").toStdString();
    ASSERT_TRUE(ZapiszDlugiSlad(plik));
    // Replaces the fixture's stub: the dialog is still recorded, but now answers with the track's
    // file.
    okno->PodmianaDialoguPliku = [&](const OpisDialoguPliku& o, bool) {
        dialogi.push_back(o);
        return std::optional<std::string>(plik);
    };
    QToolButton* stop = okno->Przycisk(Kontrolka::PrzerwijImportBtn);
    ASSERT_NE(stop, nullptr);
    EXPECT_FALSE(stop->isVisible());
    EXPECT_EQ(stop->text(), "Przerwij");
    QToolButton* otworz = okno->Przycisk(Kontrolka::OtworzSBtn);
    const QPoint srodek = otworz->rect().center();
    // Posted, not sent: the events wait in the queue until the import takes input. Qt owns a
    // posted event and deletes it, hence the bare new.
    QCoreApplication::postEvent(otworz, new QMouseEvent(QEvent::MouseButtonPress, srodek,
                                                        otworz->mapToGlobal(srodek), Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(otworz, new QMouseEvent(QEvent::MouseButtonRelease, srodek,
                                                        otworz->mapToGlobal(srodek), Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
    QCoreApplication::postEvent(okno.get(), new QCloseEvent);
    // Posted last, so the click and the close are met before the key that stops the import. It
    // goes to the table, as a key press would with the focus there.
    QCoreApplication::postEvent(okno->Tabela()->Widok(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    // Called directly, so nothing handles the waiting events before the import itself does.
    okno->Logika().ImportujMnClick();

    // The one dialog is the import's own; a click that got through to Otwórz would have made it
    // two.
    EXPECT_EQ(dialogi.size(), 1u) << "the click on Otwórz was dropped";
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(okno->PanelPaska(1)->text(), "Import danych przerwany");
    EXPECT_TRUE(DostepTestowy::K(okno->Logika()).Trasa.BrakTrasy);
    EXPECT_FALSE(stop->isVisible());
    EXPECT_FALSE(okno->Postep()->isVisible());
    // Input merely put off would act now and open a second dialog or close the window, so the same
    // checks are repeated.
    QCoreApplication::processEvents(); // nothing of the pass's input is left over
    EXPECT_EQ(dialogi.size(), 1u);
    EXPECT_TRUE(okno->isVisible());
}

// A file handed over by a second start while an import takes input in its midst waits for the
// import: nothing is opened inside the pass.
TEST_F(OknoGlowneQt, PlikOdDrugiegoStartuCzekaNaKoniecImportu) {
    const std::string slad = QDir(katalog.path()).filePath("slad.gpx").toStdString();
    const std::string trasa = QDir(katalog.path()).filePath("wtorek.trs").toStdString();
    ASSERT_TRUE(ZapiszDlugiSlad(slad));
    {
        QFile r(QString::fromStdString(trasa));
        ASSERT_TRUE(r.open(QIODevice::WriteOnly));
        // A route file of three records' length, filled with the character '0'. The write must
        // return the full length.
        ASSERT_EQ(r.write(std::string(3 * RozmiarPozycji, '0').data(), 3 * RozmiarPozycji),
                  3 * RozmiarPozycji);
    }
    okno->PodmianaDialoguPliku = [&](const OpisDialoguPliku&, bool) {
        return std::optional<std::string>(slad);
    };
    // Starts as true so that the test fails if the timer below never runs.
    bool otwartaWTrakcie = true;
    // Fires when the import takes input, that is in the middle of the import. The window as
    // context object cancels the call if the window is destroyed first.
    QTimer::singleShot(0, okno.get(), [&] {
        okno->OtworzZInnegoStartu(trasa);
        // Read straight after the handover: there must still be no route, neither from the file
        // handed over nor from the unfinished import.
        otwartaWTrakcie = !DostepTestowy::K(okno->Logika()).Trasa.BrakTrasy;
    });
    okno->Logika().ImportujMnClick();
    EXPECT_FALSE(otwartaWTrakcie);
    EXPECT_EQ(okno->PanelPaska(1)->text(), "Import danych zakończony");
}

// With TRASOGRAF_ZRZUTY set to a folder, saves a picture of the main window there.
TEST_F(OknoGlowneQt, Zrzut) {
    const QString folder = qEnvironmentVariable("TRASOGRAF_ZRZUTY");
    if (folder.isEmpty())
        GTEST_SKIP() << "TRASOGRAF_ZRZUTY not set";
    ASSERT_TRUE(okno->grab().save(QDir(folder).filePath("okno-glowne.png")));
}

} // namespace
} // namespace trasograf
