/*
 * Builds the main window, with its menu, toolbar, route table, recorder panel and status bar, and
 * joins it to the program's logic in both directions. Clicks, timers, port bytes and dropped files
 * are passed to logika_, which gets the window itself as its interface and answers through the
 * setters further down. Menu actions and buttons lie in two arrays indexed by Kontrolka, so the
 * builders must fill those before anything is connected or enabled. Long passes call
 * ObsluzZdarzenia to let the window breathe behind a filter that admits just the stop, and the
 * zamkniete_ flag keeps the closing work from running twice.
 */
#include "ui/RTMain.h"

#include "app/PanelRejestratora.h"
#include "app/obliczenia/MiejsceOkna.h"
#include "app/stan/Teksty.h"
#include "platform/BazaSql.h"
#include "platform/DrukPdf.h"
#include "platform/PlikIni.h"
#include "platform/PortSzeregowy.h"
#include "platform/TimerQt.h"
#include "platform/WyborBazy.h"
#include "ui/About.h"
#include "ui/Glify.h"
#include "ui/ModelTrasy.h"
#include "ui/TabelaTrasy.h"
#include "ui/WskaznikPamieci.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <functional>

namespace trasograf {

namespace {

// While a long pass lets the window take input, only its stop gets through: Esc anywhere and
// the stop button's mouse events. Every other click, key, wheel turn, drop and close is
// dropped, so that no command starts in the middle of the pass.
class TylkoStop : public QObject {
public:
    // The button is borrowed, not owned; the filter itself belongs to the parent given here.
    TylkoStop(QToolButton* stop, QObject* rodzic) : QObject(rodzic), stop_(stop) {}

protected:
    // Returning true ends an event's delivery, false lets it go on. Installed on the application,
    // the filter sees an event before its receiver does; kinds not named here, such as paints and
    // timers, pass, so the window still redraws during the pass.
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            // Accepted as a key of its own, Esc starts no shortcut; its press is the stop.
            const auto* klawisz = static_cast<QKeyEvent*>(e);
            // Esc arrives first as ShortcutOverride and then as KeyPress; acting on the second
            // alone gives one click per press. A held key repeats its press, and the auto-repeat
            // test drops those repeats.
            if (klawisz->key() == Qt::Key_Escape && e->type() == QEvent::KeyPress &&
                !klawisz->isAutoRepeat() && stop_->isEnabled())
                stop_->click();
            // Done for other keys as well as Esc: an accepted ShortcutOverride keeps Qt from
            // looking for a shortcut, so Ctrl+O opens no file in mid-pass.
            e->accept();
            return true;
        }
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::StatusTip: // a hint would take the operation's place in the status bar
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return true;
        // A mouse event comes through here twice, first for the native window, which is no widget,
        // and then for the widget hit. Stopping it at the first would cut off the stop button too,
        // so it is dropped at the second, unless that widget is the button.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            // The native window hands the event on to the widget under the pointer.
            return o->isWidgetType() && o != stop_;
        case QEvent::Close:
            // The native window's close is let through because it leads to a close event for the
            // widget; that one is caught here, and ignoring it keeps the window open.
            if (!o->isWidgetType())
                return false;
            e->ignore();
            return true;
        default:
            return false;
        }
    }

private:
    QToolButton* stop_;
};

// The client area, which lays its controls out again whenever the window's size changes.
class ObszarOkna : public QWidget {
public:
    // The function is called for as long as this widget gets resize events, so what it captures
    // must live as long as the widget does.
    ObszarOkna(std::function<void(QSize)> rozmiesc, QWidget* rodzic)
        : QWidget(rodzic), rozmiesc_(std::move(rozmiesc)) {}

protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        // By the time a resize event is delivered size() is already the new one, so the layout
        // works from the size now in force.
        rozmiesc_(size());
    }

private:
    std::function<void(QSize)> rozmiesc_;
};

// The sizes below fit together: 669 - 3 - 145 puts the recorder panel at x = 521, and a route
// group from x = 4 with a gap of 4 before the panel is 513 wide, the figure ZbudujTabele starts
// with. In height, 514 - 22 for the status bar leaves 492, and 492 - 34 - 1 gives the group its
// 457.
constexpr int SzerokoscOkna = 669;
constexpr int WysokoscOkna = 514; // client area below the menu bar
constexpr int WysokoscPaskaNarzedzi = 32;
constexpr int WysokoscPaskaStanu = 22;
constexpr int SzerokoscPanelu = 145; // the recorder panel, 3 pixels from the right edge
constexpr int MarginesPanelu = 3;
constexpr int OdstepOtwarciaMs = 300; // a file handed over waits for a standing question

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Lewo is the button's x within the toolbar. Buttons are 25 wide, so 8 and 33 touch, while 58 and
// 89 leave a gap of 6 that parts two groups. A new entry also needs the array's size raised.
struct OpisPrzycisku {
    Kontrolka Id;
    int Lewo;
    const char* Podpowiedz;
    Glif Obraz;
};
constexpr std::array<OpisPrzycisku, 10> PrzyciskiNarzedzi = {{
    {Kontrolka::OtworzSBtn, 8, "Wczytanie trasy z dysku", Glif::Otworz},
    {Kontrolka::ZapiszSBtn, 33, "Zapis trasy na dysk", Glif::Zapisz},
    {Kontrolka::ExportSBtn, 58, "Eksport danych do pliku tekstowego", Glif::Eksport},
    {Kontrolka::SzukajSBtn, 89, "Wyszukiwanie danych spełniających określone kryteria",
     Glif::Szukaj},
    {Kontrolka::PolaczSBtn, 120, "Połącz z rejestratorem", Glif::Polacz},
    {Kontrolka::WczytajDaneSBtn, 154, "Odczyt danych z rejestratora", Glif::Wczytaj},
    {Kontrolka::RaportSBtn, 179, "Statystyka trasy", Glif::Raport},
    {Kontrolka::KasujPamSBtn, 204, "Kasowanie pamięci rejestratora", Glif::Kasuj},
    {Kontrolka::UstawSBtn, 242, "Ustawienia", Glif::Ustawienia},
    {Kontrolka::MapaSBtn, 273, "Pokaż trasę na mapie", Glif::Mapa},
}};
} // namespace

// The steps stand in order of need: settings, port and timers before the logic that takes them by
// reference, widgets before FormCreate, and the column widths once the table exists.
TRTKontrlFrm::TRTKontrlFrm(const std::string& katalogRoboczy, const std::string& katalogKopii,
                           QWidget* rodzic)
    : QMainWindow(rodzic) {
    // The folder and the file name are joined as they are, so katalogRoboczy has to end with a
    // separator: "/dane/" gives "/dane/Rejestrator.ini".
    ini_ = std::make_unique<PlikIni>(katalogRoboczy + "Rejestrator.ini");
    // These callbacks read logika_ when they run, not now. It is still empty here, so the port
    // must deliver nothing before the logic is created below.
    port_ = std::make_unique<PortSzeregowy>(
        [this](int n) { return SciezkaPortu(ini_->Sciezka(), n); },
        [this](std::string_view bajty) { logika_->ComPortDane(bajty); },
        [this] { logika_->ComPortUtracony(); });
    zegar_ = std::make_unique<ZegarSystemowy>();
    // The timers are handed to Zegary by position, so an index here and its place in that list
    // must change together. Like the port's, their callbacks need logika_ to be set before the
    // first tick.
    timery_[0] =
        std::make_unique<TimerQt>(InterwalTimerWyswietl, [this] { logika_->TimerWyswietlTimer(); });
    timery_[1] =
        std::make_unique<TimerQt>(InterwalTimerPolacz, [this] { logika_->TimerPolaczTimer(); });
    timery_[2] =
        std::make_unique<TimerQt>(InterwalTimerPytanie, [this] { logika_->TimerPytanieTimer(); });
    timery_[3] =
        std::make_unique<TimerQt>(InterwalPasStanuTimer, [this] { logika_->PasStanuTimerTimer(); });
    timery_[4] = std::make_unique<TimerQt>(InterwalDataTimeOutTmr,
                                           [this] { logika_->DataTimeOutTmrTimer(); });
    // The logic receives the window before its widgets exist. Anything that fills a label or the
    // table has to wait for FormCreate, called when the builders are done.
    logika_ = std::make_unique<LogikaGlowna>(
        *this, Zegary{*timery_[0], *timery_[1], *timery_[2], *timery_[3], *timery_[4]}, *port_,
        *ini_, *zegar_);
    // The working folder's file, or the office's server that [Baza] of the settings names.
    baza_ = BazaZUstawien(*ini_, katalogRoboczy);
    druk_ = std::make_unique<DrukPdf>();
    // Raw pointers are passed and ownership stays with baza_ and druk_, so neither may be replaced
    // while the logic still uses the old object. The archive takes the same database object for
    // both of its parameters.
    logika_->Przejazdy().UstawBaze(baza_.get(), druk_.get());
    logika_->Archiwum().UstawBaze(baza_.get(), baza_.get());

    setObjectName(QStringLiteral("RTKontrlFrm"));
    setAcceptDrops(true);
    setWindowIcon(IkonaProgramu());
    // CustomizeWindowHint switches off the default title bar hints, so each button wanted has to
    // be named; one left out would be missing from the frame.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);

    setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid #a0a0a0; border-radius: 2px; margin-top: 7px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 7px; padding: 0 2px; }"));

    // The menu comes before the toolbar because ZbudujPasekNarzedzi ends by connecting the actions
    // made here; in the other order Polacz would find none.
    ZbudujMenu();
    // The client area can be resized before its controls are made; Rozmiesc notices this and
    // returns.
    auto* obszar = new ObszarOkna([this](QSize rozmiar) { Rozmiesc(rozmiar); }, this);
    // The window's first size is its least: it grows, and is maximised, from there.
    obszar->setMinimumSize(SzerokoscOkna, WysokoscOkna - WysokoscPaskaStanu);
    setCentralWidget(obszar);
    ZbudujPasekNarzedzi(obszar);
    ZbudujTabele(obszar);
    ZbudujPanelRejestratora(obszar);
    ZbudujPasekStanu();
    // The menu bar's height depends on style and font, so it is asked for once the menus are
    // filled and added to the 514 of the area below it.
    setMinimumSize(SzerokoscOkna, WysokoscOkna + menuBar()->sizeHint().height());
    resize(minimumSize());

    // First point at which the logic may write to the window: labels, table, status panels and
    // actions are in place.
    logika_->FormCreate(katalogKopii);
    PrzywrocMiejsce();

    const QScreen* ekran = screen();
    // Without a screen the width is passed on as 0.
    const auto szerokosci =
        SkalowaneSzerokosci(ekran ? ekran->geometry().width() : 0, logicalDpiX());
    for (int c = 0; c < KolumnyTabeli; ++c)
        tabela_->Widok()->setColumnWidth(c, szerokosci[static_cast<std::size_t>(c)]);
}

// Defined here and not in the header, because the members held by unique_ptr need their complete
// types to be deleted.
TRTKontrlFrm::~TRTKontrlFrm() = default;

// Gives a menu item and, where there is one, its toolbar button the same handler, passed as a
// pointer to a member of LogikaGlowna. Both must already be in their arrays. They share the
// handler but not their state: each has its own Kontrolka and is enabled by its own call to
// UstawDostepnosc.
void TRTKontrlFrm::Polacz(Kontrolka menu, std::optional<Kontrolka> przycisk,
                          void (LogikaGlowna::*obsluga)()) {
    connect(akcje_[static_cast<std::size_t>(menu)], &QAction::triggered, this,
            [this, obsluga] { (logika_.get()->*obsluga)(); });
    if (przycisk)
        connect(przyciski_[static_cast<std::size_t>(*przycisk)], &QToolButton::clicked, this,
                [this, obsluga] { (logika_.get()->*obsluga)(); });
}

void TRTKontrlFrm::ZbudujMenu() {
    // Makes one item and files it under its id, which is how Akcja, Polacz and UstawDostepnosc
    // find it later. A null menu puts the item straight on the menu bar, as for the settings, and
    // a null shortcut leaves it without a key. The object name is the title with its ampersand, so
    // renaming an item also changes the name it is looked up by.
    const auto dodaj = [this](QMenu* menu, Kontrolka id, const char* tytul, const char* skrot,
                              const char* podpowiedz) {
        auto* a = menu ? menu->addAction(QString::fromUtf8(tytul))
                       : menuBar()->addAction(QString::fromUtf8(tytul));
        if (skrot)
            a->setShortcut(QKeySequence(QString::fromUtf8(skrot)));
        a->setStatusTip(QString::fromUtf8(podpowiedz));
        a->setObjectName(QString::fromUtf8(tytul));
        akcje_[static_cast<std::size_t>(id)] = a;
        return a;
    };
    QMenu* plik = menuBar()->addMenu(QStringLiteral("&Plik"));
    plik->setObjectName(QStringLiteral("PlikMn"));
    dodaj(plik, Kontrolka::WczytajTraseMn, "&Otwórz", "Ctrl+O", "Wczytaj trasę z dysku");
    dodaj(plik, Kontrolka::ZapiszTraseMn, "&Zapisz", "Ctrl+S", "Zapisz trasę na dysku");
    dodaj(plik, Kontrolka::ZapiszTraseJakoMn, "Z&apisz jako ...", nullptr, "Zapisz trasę jako ...");
    dodaj(plik, Kontrolka::EksportujDaneMn, "&Eksportuj", "Ctrl+E",
          "Eksportuj dane do pliku tekstowego");
    dodaj(plik, Kontrolka::ImportujMn, "&Importuj ...", "Ctrl+I",
          "Importuj trasę z pliku GPX, KML lub NMEA");
    plik->addSeparator();
    dodaj(plik, Kontrolka::WyszukDanMn, "&Szukaj danych", "Ctrl+F",
          "Wyszukiwanie danych spełniających określone kryteria");
    dodaj(plik, Kontrolka::RaportMn, "S&tatystyka trasy", "Ctrl+R", "Statystyka trasy");
    plik->addSeparator();
    // Called at this point because a menu shows its items in the order they are added: the recent
    // routes have to come between the separator and the exit item.
    ZbudujOstatnieTrasy(plik);
    dodaj(plik, Kontrolka::KoniecMn, "Za&kończ", "Alt+F4", "Zakończ działanie aplikacji");

    QMenu* rejestrator = menuBar()->addMenu(QStringLiteral("&Rejestrator"));
    rejestrator->setObjectName(QStringLiteral("RejestratorMn"));
    dodaj(rejestrator, Kontrolka::PolaczMn, "&Połącz", "Ctrl+N", "Połącz z rejestratorem");
    rejestrator->addSeparator();
    dodaj(rejestrator, Kontrolka::WczytajDaneMn, "&Wczytaj dane", "Ctrl+W",
          "Wczytaj dane z rejestratora");
    dodaj(rejestrator, Kontrolka::PrzerwijOdczytMn, "Prze&rwij odczyt", "Esc",
          "Przerwij odczyt danych z rejestratora");
    dodaj(rejestrator, Kontrolka::SkasujPamMn, "&Kasuj pamięć", "Ctrl+D",
          "Kasuj pamięć rejestratora");

    // The views of the route and of the recorder's work; shown once it holds an item.
    QMenu* widok = menuBar()->addMenu(QStringLiteral("&Widok"));
    widok->setObjectName(QStringLiteral("WidokMn"));
    dodaj(widok, Kontrolka::RaportOdczytuMn, "Raport &odczytu", nullptr,
          "Pokaż raport ostatniego odczytu danych z rejestratora");
    dodaj(widok, Kontrolka::PrzejazdyMn, "&Przejazdy", "Ctrl+J",
          "Podział trasy na przejazdy i ewidencja przebiegu");
    dodaj(widok, Kontrolka::MapaMn, "&Mapa trasy", "Ctrl+M", "Pokaż trasę na mapie");
    dodaj(widok, Kontrolka::ArchiwumMn, "&Archiwum tras", "Ctrl+H",
          "Trasy pojazdów z archiwum: dni, okresy i ewidencja przebiegu");

    dodaj(nullptr, Kontrolka::UstawieniaMn, "&Ustawienia", "Ctrl+U", "Zmień ustawienia");

    QMenu* pomoc = menuBar()->addMenu(QStringLiteral("P&omoc"));
    pomoc->setObjectName(QStringLiteral("Pomoc1"));
    pomoc->menuAction()->setStatusTip(QStringLiteral("Pokaż pomoc"));
    dodaj(pomoc, Kontrolka::InfoMn, "&O programie", nullptr, "Pokaż informacje o programie");

    widok->menuAction()->setVisible(!widok->isEmpty());
    // The shortcuts are the main window's (Qt's default context): in the map or another window
    // of its own a key acts there, and Alt+F4 closes that window, not the program. Esc in a
    // dialog cancels the dialog.
    QAction* przerwij = akcje_[static_cast<std::size_t>(Kontrolka::PrzerwijOdczytMn)];
    // Hidden until UstawDostepnosc shows it. Qt does not fire the shortcut of a hidden action, so
    // Esc stays free while there is no download to stop.
    przerwij->setVisible(false);
    addAction(przerwij);
    // Qt reaches a menu item's shortcut through the widgets that hold the menu's own action. With
    // the window among them, the shortcuts do not depend on the menu bar alone.
    addActions(menuBar()->actions());
}

// The recent list above the exit item, with a separator of its own; hidden while empty.
void TRTKontrlFrm::ZbudujOstatnieTrasy(QMenu* plik) {
    // The slots are made once, empty, and later refilled by UstawOstatnieTrasy. The loop variable
    // is a reference so that the array gets the pointer, while the lambda keeps a copy of it. The
    // path is read from the action's data at the click, so one connection serves whatever route
    // the slot holds then.
    for (QAction*& a : ostatnie_) {
        a = plik->addAction(QString());
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, a] {
            logika_->OtworzOstatniaTrase(QFile::encodeName(a->data().toString()).toStdString());
        });
    }
    separatorOstatnich_ = plik->addSeparator();
    separatorOstatnich_->setVisible(false);
}

// Places the buttons from the table above and then connects the commands, which is why it needs
// the menu to exist already. A command without a button passes nullopt.
void TRTKontrlFrm::ZbudujPasekNarzedzi(QWidget* obszar) {
    auto* pasek = new QFrame(obszar);
    pasekNarzedzi_ = pasek;
    pasek->setObjectName(QStringLiteral("PasekNarzedzi"));
    pasek->setFrameShape(QFrame::Panel);
    pasek->setFrameShadow(QFrame::Raised);
    pasek->setGeometry(0, 0, SzerokoscOkna, WysokoscPaskaNarzedzi);
    for (const OpisPrzycisku& opis : PrzyciskiNarzedzi) {
        auto* b = new QToolButton(pasek);
        b->setGeometry(opis.Lewo, 3, 25, 25);
        b->setAutoRaise(true);
        b->setIcon(IkonaGlifu(opis.Obraz));
        b->setIconSize(QSize(18, 18));
        b->setToolTip(QString::fromUtf8(opis.Podpowiedz));
        b->setStatusTip(QString::fromUtf8(opis.Podpowiedz));
        przyciski_[static_cast<std::size_t>(opis.Id)] = b;
    }
    Polacz(Kontrolka::WczytajTraseMn, Kontrolka::OtworzSBtn, &LogikaGlowna::WczytajTraseMnClick);
    Polacz(Kontrolka::ZapiszTraseMn, Kontrolka::ZapiszSBtn, &LogikaGlowna::ZapiszTraseMnClick);
    Polacz(Kontrolka::ZapiszTraseJakoMn, std::nullopt, &LogikaGlowna::ZapiszTraseJakoMnClick);
    Polacz(Kontrolka::EksportujDaneMn, Kontrolka::ExportSBtn, &LogikaGlowna::EksportujDaneMnClick);
    Polacz(Kontrolka::ImportujMn, std::nullopt, &LogikaGlowna::ImportujMnClick);
    Polacz(Kontrolka::WyszukDanMn, Kontrolka::SzukajSBtn, &LogikaGlowna::SzukajSBtnClick);
    Polacz(Kontrolka::RaportMn, Kontrolka::RaportSBtn, &LogikaGlowna::RaportMnClick);
    Polacz(Kontrolka::PrzejazdyMn, std::nullopt, &LogikaGlowna::PrzejazdyMnClick);
    Polacz(Kontrolka::PolaczMn, Kontrolka::PolaczSBtn, &LogikaGlowna::PolaczMnClick);
    Polacz(Kontrolka::WczytajDaneMn, Kontrolka::WczytajDaneSBtn, &LogikaGlowna::WczytajDaneMnClick);
    Polacz(Kontrolka::PrzerwijOdczytMn, std::nullopt, &LogikaGlowna::PrzerwijOdczytMnClick);
    Polacz(Kontrolka::SkasujPamMn, Kontrolka::KasujPamSBtn, &LogikaGlowna::SkasujPamMnClick);
    Polacz(Kontrolka::UstawieniaMn, Kontrolka::UstawSBtn, &LogikaGlowna::UstawieniaMnClick);
    Polacz(Kontrolka::RaportOdczytuMn, std::nullopt, &LogikaGlowna::RaportOdczytuMnClick);
    Polacz(Kontrolka::MapaMn, Kontrolka::MapaSBtn, &LogikaGlowna::MapaMnClick);
    Polacz(Kontrolka::ArchiwumMn, std::nullopt, &LogikaGlowna::ArchiwumMnClick);
    connect(akcje_[static_cast<std::size_t>(Kontrolka::InfoMn)], &QAction::triggered, this, [this] {
        // Without an About window set, the item does nothing.
        if (oProgramie_)
            oProgramie_->exec();
    });
    connect(akcje_[static_cast<std::size_t>(Kontrolka::KoniecMn)], &QAction::triggered, this,
            [this] {
                // The logic is told first; close() then leads to closeEvent, where the window's
                // place is saved and FormClose runs.
                logika_->KoniecMnClick();
                close();
            });
}

// The sizes here are those of the smallest window. Rozmiesc repeats the same insets (5 and 18 from
// the corner, 10 and 24 off the size), so a change to one place must be made in the other as well.
void TRTKontrlFrm::ZbudujTabele(QWidget* obszar) {
    grupaTrasy_ = new QGroupBox(QString::fromUtf8(teksty::TrasaPojazdu), obszar);
    grupaTrasy_->setObjectName(QStringLiteral("TrasaPojGrpBox"));
    grupaTrasy_->setGeometry(4, WysokoscPaskaNarzedzi + 2, 513, 457);
    tabela_ = new TabelaTrasy(grupaTrasy_);
    tabela_->setGeometry(5, 18, 513 - 10, 457 - 24);
    model_ = tabela_->Model();
    connect(tabela_, &TabelaTrasy::GornyLewyZmieniony, this,
            [this] { logika_->TrasaStrGridTopLeftChanged(); });
    connect(tabela_, &TabelaTrasy::ZaznaczenieZmienione, this,
            [this](qint64 wiersz) { logika_->TrasaStrGridZaznaczenie(wiersz); });
}

void TRTKontrlFrm::ZbudujPanelRejestratora(QWidget* obszar) {
    auto* grupa = new QGroupBox(QStringLiteral("Rejestrator:"), obszar);
    grupa->setObjectName(QStringLiteral("GroupBox1"));
    panelRejestratora_ = grupa;
    grupa->setGeometry(SzerokoscOkna - MarginesPanelu - SzerokoscPanelu, WysokoscPaskaNarzedzi + 2,
                       SzerokoscPanelu, 289);
    // Indexed by the label's id, not by its place in PodpisyPanelu, so the captions may be
    // reordered on the screen without changing which label UstawEtykiete fills. The names must
    // follow the order of the ids.
    static constexpr std::array<const char*, 5> nazwy = {"SrZasLbl", "CzasIntrLbl", "SrOkresRejLbl",
                                                         "PojPamLbl", "ZajPamLbl"};
    // The captions are long for the panel's width: a pixel smaller font keeps them whole.
    const auto Podpis = [grupa](const QString& tekst, int y) {
        auto* podpis = new QLabel(tekst, grupa);
        podpis->setGeometry(5, y, 139, 16);
        QFont drobna = podpis->font();
        drobna.setPixelSize(10);
        podpis->setFont(drobna);
    };
    // Each caption with its value takes 44 pixels. Five of them start at 20, 64, 108, 152 and 196,
    // which puts the gauge's caption at 240 and the gauge from 257 to 276, inside the group's 289.
    // A sixth would push the gauge out of the group.
    int y = 20;
    for (const auto& [id, opis] : PodpisyPanelu) {
        Podpis(QString::fromUtf8(opis), y);
        auto* wartosc = new QLabel(grupa);
        wartosc->setObjectName(QString::fromLatin1(nazwy[static_cast<std::size_t>(id)]));
        wartosc->setGeometry(8, y + 17, 129, 19);
        wartosc->setAlignment(Qt::AlignCenter);
        wartosc->setStyleSheet(
            QStringLiteral("background: navy; color: white; font-weight: bold;"));
        etykiety_[static_cast<std::size_t>(id)] = wartosc;
        y += 44;
    }
    Podpis(QString::fromUtf8(PodpisWskaznika), y);
    wskaznik_ = new WskaznikPamieci(grupa);
    wskaznik_->setObjectName(QStringLiteral("StanPamGauge"));
    wskaznik_->setGeometry(8, y + 17, 129, 19);
}

void TRTKontrlFrm::ZbudujPasekStanu() {
    auto* pasek = statusBar();
    pasek->setSizeGripEnabled(false);
    pasek->setFixedHeight(WysokoscPaskaStanu);
    pasek->setStyleSheet(QStringLiteral(
        "QStatusBar::item { border: none; } QStatusBar QLabel { color: maroon; font-size: 11px;"
        " border: 1px solid #a0a0a0; padding-left: 2px; }"));
    // The number of widths, the loop's limit and the range checked by UstawPanel and Panel all say
    // four panels; they have to be changed together.
    static constexpr std::array<int, 4> szerokosci = {130, 385, 100, 50};
    for (int i = 0; i < 4; ++i) {
        auto* panel = new QLabel(pasek);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setFixedWidth(szerokosci[static_cast<std::size_t>(i)]);
        panel->setAlignment(i >= 2 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        pasek->addWidget(panel);
        panele_[static_cast<std::size_t>(i)] = panel;
    }
    // Placed by hand instead of through addWidget, so that it lies over the second panel without
    // pushing the others aside: it ends at 286 + 225 = 511, before the third panel begins.
    postep_ = new QProgressBar(pasek);
    postep_->setObjectName(QStringLiteral("OdczytPrgsBar"));
    postep_->setRange(0, 100);
    postep_->setTextVisible(false);
    postep_->setGeometry(286, 4, 225, 16);
    postep_->hide();
    // Over the UTC panel, which has nothing to tell while an import runs.
    auto* stop = new QToolButton(pasek);
    stop->setObjectName(QStringLiteral("PrzerwijImportBtn"));
    stop->setText(QStringLiteral("Przerwij"));
    stop->setToolTip(QStringLiteral("Przerwij import (Esc)"));
    stop->setGeometry(515, 2, 100, 18);
    stop->hide();
    // Disabled as well as hidden, because TylkoStop asks whether the button is enabled before it
    // lets Esc click it. UstawDostepnosc turns both on together.
    stop->setEnabled(false);
    przyciski_[static_cast<std::size_t>(Kontrolka::PrzerwijImportBtn)] = stop;
    connect(stop, &QToolButton::clicked, this, [this] { logika_->PrzerwijImportBtnClick(); });
    // Only created here; it takes effect while ObsluzZdarzenia has it installed on the
    // application.
    tylkoStop_ = new TylkoStop(stop, this);
}

// A control may have a button and no menu item, as PrzerwijImportBtn has, or the reverse, so users
// of this and of Przycisk test for null.
QAction* TRTKontrlFrm::Akcja(Kontrolka k) const {
    return akcje_[static_cast<std::size_t>(k)];
}

QToolButton* TRTKontrlFrm::Przycisk(Kontrolka k) const {
    return przyciski_[static_cast<std::size_t>(k)];
}

bool TRTKontrlFrm::event(QEvent* e) {
    // The hint of the control under the mouse or of the highlighted menu item.
    if (e->type() == QEvent::StatusTip) {
        // Handled here and not passed on, since QMainWindow would show the tip as a message of the
        // status bar over the panels. An empty tip, sent when the mouse leaves a control, goes to
        // the logic too.
        logika_->PokazPodpowiedz(static_cast<QStatusTipEvent*>(e)->tip().toStdString());
        return true;
    }
    return QMainWindow::event(e);
}

// The close is always accepted. The flag makes the saving and FormClose happen once, even when
// another close event follows or ZamknijBezPytan came first.
void TRTKontrlFrm::closeEvent(QCloseEvent* e) {
    if (!zamkniete_) {
        ZapiszMiejsce();
        logika_->FormClose();
    }
    zamkniete_ = true;
    e->accept();
}

// Does the closing work with FormClose(false) but leaves the window itself standing. As the flag
// is then set, a later closeEvent does nothing but accept.
void TRTKontrlFrm::ZamknijBezPytan() {
    if (!zamkniete_) {
        ZapiszMiejsce();
        logika_->FormClose(false);
    }
    zamkniete_ = true;
}

// Extra width and height go to the route table; the recorder panel keeps its size and moves with
// the right edge. At the least size, 669 by 492, the panel starts at 521 and the group is 513 by
// 457; at a width of 869 these become 721 and 713.
void TRTKontrlFrm::Rozmiesc(QSize obszar) {
    // The group is not tested because ZbudujTabele makes it before the table, so a table implies a
    // group.
    if (!pasekNarzedzi_ || !panelRejestratora_ || !tabela_)
        return; // still being built
    const int w = obszar.width(), h = obszar.height();
    const int gora = WysokoscPaskaNarzedzi + 2;
    pasekNarzedzi_->setGeometry(0, 0, w, WysokoscPaskaNarzedzi);
    const int lewoPanelu = w - MarginesPanelu - SzerokoscPanelu;
    panelRejestratora_->move(lewoPanelu, gora);
    grupaTrasy_->setGeometry(4, gora, lewoPanelu - 4 - 4, h - gora - 1);
    tabela_->setGeometry(5, 18, grupaTrasy_->width() - 10, grupaTrasy_->height() - 24);
}

// Where the window was last closed, when a screen still shows that place; else the middle of
// its screen.
void TRTKontrlFrm::PrzywrocMiejsce() {
    // Available areas leave out taskbars and docks, so a place hidden behind one does not count as
    // shown.
    std::vector<GeometriaOkna> ekrany;
    for (const QScreen* e : QGuiApplication::screens()) {
        const QRect r = e->availableGeometry();
        ekrany.push_back({r.x(), r.y(), r.width(), r.height()});
    }
    const auto m = CzytajMiejsceGlownego(*ini_);
    if (!m || !NaEkranie(m->Geometria, ekrany)) {
        // Centre minus half the window gives its top left corner: on a free area of 1920 by 1040
        // at the origin, a window of 669 by 540 goes to 959 - 334 = 625 and 519 - 269 = 250.
        if (const QScreen* ekran = screen())
            move(ekran->availableGeometry().center() - rect().center());
        return;
    }
    const GeometriaOkna& g = m->Geometria;
    // Set before maximising, so that the window returns to this size when it is restored.
    setGeometry(g.Lewo, g.Gora, g.Szerokosc, g.Wysokosc);
    if (m->Zmaksymalizowane)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TRTKontrlFrm::ZapiszMiejsce() {
    // A maximised or full-screen window reports the screen's size, so its normal geometry is
    // stored instead, with the maximised state beside it. Otherwise restoring it next time would
    // give a window as large as the screen.
    const QRect g = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    ZapiszMiejsceGlownego(*ini_, {{g.x(), g.y(), g.width(), g.height()}, isMaximized()});
}

// Brings the window forward in any case; an empty path asks for nothing more. After the closing
// work has run, a file is no longer opened.
void TRTKontrlFrm::OtworzZInnegoStartu(const std::string& plik) {
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    if (plik.empty() || zamkniete_)
        return;
    // A question standing (as nothing can be dropped then), or a long pass taking input in
    // its midst, ends first.
    if (QApplication::activeModalWidget() || wPrzebiegu_) {
        // Calls itself again with its own copy of the path until neither condition holds, so a
        // question left standing for a second means about three more tries. With the window as the
        // timer's context, a pending try is dropped if the window is destroyed.
        QTimer::singleShot(OdstepOtwarciaMs, this, [this, plik] { OtworzZInnegoStartu(plik); });
        return;
    }
    // From here on the file takes the same way as one dropped on the window.
    logika_->UpuszczonePliki({plik});
}

// The decision is made here because Qt sends no drop to a window that did not accept the drag;
// dropEvent does not ask again.
void TRTKontrlFrm::dragEnterEvent(QDragEnterEvent* e) {
    // Files only, and only while the open command could be given.
    if (e->mimeData()->hasUrls() && Dostepna(Kontrolka::WczytajTraseMn))
        e->acceptProposedAction();
}

void TRTKontrlFrm::dropEvent(QDropEvent* e) {
    // An address that is not a local file becomes an empty string and is not skipped, so the logic
    // still sees how many things were dropped.
    std::vector<std::string> pliki;
    for (const QUrl& url : e->mimeData()->urls())
        pliki.push_back(url.isLocalFile() ? QFile::encodeName(url.toLocalFile()).toStdString()
                                          : std::string());
    e->acceptProposedAction();
    // After the drop has ended: the file manager is not kept waiting by the open's messages.
    QTimer::singleShot(0, this, [this, pliki] { logika_->UpuszczonePliki(pliki); });
}

// Works on whatever the id has: an action, a button, or both. Menu item and toolbar button have
// ids of their own, so a command is switched off completely by one call for each of them.
void TRTKontrlFrm::UstawDostepnosc(Kontrolka k, bool dostepna) {
    if (QAction* a = Akcja(k)) {
        a->setEnabled(dostepna);
        // The stop item is there only while there is a download to stop.
        if (k == Kontrolka::PrzerwijOdczytMn)
            a->setVisible(dostepna);
    }
    if (QToolButton* b = Przycisk(k)) {
        b->setEnabled(dostepna);
        if (k == Kontrolka::PrzerwijImportBtn)
            b->setVisible(dostepna);
    }
    // The recent routes open as the open command does, so they are there when it is.
    if (k == Kontrolka::WczytajTraseMn)
        for (QAction* a : ostatnie_)
            if (a)
                a->setEnabled(dostepna);
}

// The action is asked first, the button when there is no action; an id with neither counts as
// unavailable.
bool TRTKontrlFrm::Dostepna(Kontrolka k) const {
    if (const QAction* a = Akcja(k))
        return a->isEnabled();
    if (const QToolButton* b = Przycisk(k))
        return b->isEnabled();
    return false;
}

void TRTKontrlFrm::UstawTytul(const std::string& tytul) {
    setWindowTitle(Q(tytul));
}

void TRTKontrlFrm::UstawTytulTrasy(const std::string& tytul) {
    grupaTrasy_->setTitle(Q(tytul));
}

// Panels are numbered 0 to 3; a number outside this is ignored here and read as an empty text by
// Panel.
void TRTKontrlFrm::UstawPanel(int panel, const std::string& tekst) {
    if (panel < 0 || panel > 3)
        return;
    const QString nowy = Q(tekst);
    QLabel* p = panele_[static_cast<std::size_t>(panel)];
    if (p->text() != nowy) // repaint only what shows something new
        p->setText(nowy);
}

std::string TRTKontrlFrm::Panel(int panel) const {
    if (panel < 0 || panel > 3)
        return {};
    return panele_[static_cast<std::size_t>(panel)]->text().toStdString();
}

// Paints at once and does not wait for the event loop, so a text set in the middle of a long
// operation is seen while it still runs.
void TRTKontrlFrm::OdswiezPasekStanu() {
    statusBar()->repaint();
}

void TRTKontrlFrm::PokazPostep(bool widoczny) {
    postep_->setVisible(widoczny);
}

void TRTKontrlFrm::UstawPostep(int procent) {
    // An unchanged value costs nothing: a pass that reports a thousand steps in whole percents
    // repaints about a hundred times.
    if (postep_->value() == procent)
        return;
    postep_->setValue(procent);
    if (postep_->isVisible())
        postep_->repaint();
}

// Called from inside a long pass to handle the events that have piled up. The filter is there just
// for this one round and must come off again, or the program would stay deaf to input. Timers and
// port data are not filtered, so their handlers can enter the logic while the pass is still on the
// stack. wPrzebiegu_ makes OtworzZInnegoStartu put off a file that arrives meanwhile.
void TRTKontrlFrm::ObsluzZdarzenia() {
    qApp->installEventFilter(tylkoStop_);
    wPrzebiegu_ = true;
    QCoreApplication::processEvents();
    wPrzebiegu_ = false;
    qApp->removeEventFilter(tylkoStop_);
}

void TRTKontrlFrm::UstawEtykiete(Etykieta e, const std::string& tekst) {
    QLabel* l = EtykietaPanelu(e);
    if (l->text() != Q(tekst))
        l->setText(Q(tekst));
}

void TRTKontrlFrm::UstawWskaznik(int procent) {
    // Values outside the scale are cut to its ends: 130 shows as 100, -5 as 0.
    wskaznik_->setValue(std::clamp(procent, 0, 100));
}

void TRTKontrlFrm::UstawPodpowiedzWskaznika(const std::string& tekst) {
    wskaznik_->setToolTip(Q(tekst));
}

void TRTKontrlFrm::KursorZajety(bool zajety) {
    // Qt keeps override cursors on a stack, where two settings need two restores. Passing on
    // changes alone leaves at most one entry from this window, so a single false brings the
    // pointer back.
    if (zajety == zajety_)
        return;
    zajety_ = zajety;
    if (zajety)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TRTKontrlFrm::Sygnal() {
    QApplication::beep();
}

namespace {
// Turns the logic's answer into Qt's button, for naming the default one; Komunikat translates the
// other way after the box closes.
QMessageBox::StandardButton PrzyciskQt(Odpowiedz o) {
    switch (o) {
    case Odpowiedz::Tak:
        return QMessageBox::Yes;
    case Odpowiedz::Nie:
        return QMessageBox::No;
    case Odpowiedz::Anuluj:
        return QMessageBox::Cancel;
    case Odpowiedz::OK:
        break;
    }
    return QMessageBox::Ok;
}
} // namespace

Odpowiedz TRTKontrlFrm::Komunikat(const std::string& tytul, const std::string& tekst, Ikona ikona,
                                  Przyciski przyciski, Odpowiedz domyslna) {
    // A replacement, when set, answers instead of the box, and neither the default button nor the
    // cursor is touched.
    if (PodmianaKomunikatu)
        return PodmianaKomunikatu(tytul, tekst, ikona, przyciski);
    QMessageBox okno(ikona == Ikona::Blad          ? QMessageBox::Critical
                     : ikona == Ikona::Ostrzezenie ? QMessageBox::Warning
                                                   : QMessageBox::Information,
                     Q(tytul), Q(tekst), QMessageBox::NoButton, this);
    switch (przyciski) {
    case Przyciski::OK:
        okno.setStandardButtons(QMessageBox::Ok);
        break;
    case Przyciski::TakNie:
        okno.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Przyciski::TakNieAnuluj:
        okno.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // Named explicitly: Qt's own choice follows the desktop's button layout.
    okno.setDefaultButton(PrzyciskQt(domyslna));
    // Qt finds the escape button itself when there is a Cancel or a single button, but not between
    // Yes and No, where Esc and the close box would do nothing. Here they give the default answer.
    if (przyciski == Przyciski::TakNie)
        okno.setEscapeButton(PrzyciskQt(domyslna));
    // The message shows as it stands; the busy cursor must not hide the pointer over it.
    const bool byl = zajety_;
    // The earlier state is remembered, not assumed, so a message shown outside a long operation
    // does not leave the busy cursor behind.
    KursorZajety(false);
    const int wynik = okno.exec();
    KursorZajety(byl);
    // A result that is none of the three buttons depends on the box: OK where OK was the one
    // choice, otherwise Anuluj, so that an unexpected end is never taken for a yes.
    switch (wynik) {
    case QMessageBox::Yes:
        return Odpowiedz::Tak;
    case QMessageBox::No:
        return Odpowiedz::Nie;
    case QMessageBox::Cancel:
        return Odpowiedz::Anuluj;
    default:
        return przyciski == Przyciski::OK ? Odpowiedz::OK : Odpowiedz::Anuluj;
    }
}

namespace {
// Read-only by its permission bits too, so that the answer does not depend on running as root.
bool TylkoDoOdczytu(const QString& plik) {
    // A name not yet on the disk is not read-only. For a file with mode 0444, root is told it is
    // writable, yet the owner's write bit is missing, so the answer is still true.
    const QFileInfo info(plik);
    return info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner));
}

// A save dialog that can refuse a read-only file before asking about overwriting it; the
// dialog stays open for another name.
class DialogWyboruPliku final : public QFileDialog {
public:
    DialogWyboruPliku(QWidget* rodzic, const QString& tytul, bool bezTylkoDoOdczytu)
        : QFileDialog(rodzic, tytul), bezTylkoDoOdczytu_(bezTylkoDoOdczytu) {}

    // Qt calls this when the accept button is pressed, and the base version asks about
    // overwriting. The check therefore comes first, and returning without the base call leaves the
    // dialog open.
    void accept() override {
        if (bezTylkoDoOdczytu_ && acceptMode() == AcceptSave && !selectedFiles().isEmpty()) {
            const QString plik = selectedFiles().constFirst();
            if (TylkoDoOdczytu(plik)) {
                QMessageBox::warning(this, windowTitle(),
                                     QDir::toNativeSeparators(plik) +
                                         QStringLiteral("\nTen plik jest tylko do odczytu.\n"
                                                        "Użyj innej nazwy pliku."));
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    bool bezTylkoDoOdczytu_;
};

QString KatalogDokumentow() {
    // The system may name a documents folder that does not exist, so it is used only when it is
    // really a folder; the home folder stands in otherwise.
    const QString dokumenty = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !dokumenty.isEmpty() && QFileInfo(dokumenty).isDir() ? dokumenty : QDir::homePath();
}
} // namespace

std::optional<std::string> TRTKontrlFrm::DialogPliku(const OpisDialoguPliku& opis, bool zapis) {
    // Reset first, so that the filter of an earlier dialog is not reported when a replacement
    // answers. 0 is the main filter, and n is the n-th entry of InneFiltry.
    ostatniFiltr_ = 0;
    if (PodmianaDialoguPliku)
        return PodmianaDialoguPliku(opis, zapis);
    DialogWyboruPliku okno(this, Q(opis.Tytul), opis.BezTylkoDoOdczytu);
    // A filter is text of the form "label|masks". The label alone goes to Qt, which reads the
    // masks from the parentheses inside it. filtry and rozszerzenia run in parallel, one extension
    // for each filter, and must grow together.
    QStringList filtry{Q(opis.Filtr).section(QLatin1Char('|'), 0, 0)};
    QStringList rozszerzenia{Q(opis.Rozszerzenie)};
    for (const std::string& inny : opis.InneFiltry) {
        const QString f = Q(inny);
        filtry << f.section(QLatin1Char('|'), 0, 0);
        // The first mask gives the extension: "GPX (*.gpx)|*.gpx;*.xml" yields "*.gpx" and then
        // "gpx". A mask that does not begin with "*." yields an empty one, and choosing that
        // filter leaves the suffix as it was.
        const QString maska = f.section(QLatin1Char('|'), 1, 1).section(QLatin1Char(';'), 0, 0);
        rozszerzenia << (maska.startsWith(QLatin1String("*.")) ? maska.mid(2) : QString());
    }
    okno.setNameFilters(filtry);
    okno.setDefaultSuffix(Q(opis.Rozszerzenie));
    // A name typed without an extension takes the one of the filter chosen.
    connect(&okno, &QFileDialog::filterSelected, &okno, [&](const QString& f) {
        const qsizetype i = filtry.indexOf(f);
        if (i >= 0 && !rozszerzenia[i].isEmpty())
            okno.setDefaultSuffix(rozszerzenia[i]);
    });
    okno.setOption(QFileDialog::ReadOnly, false);
    // The accept button says what the menu item said ("Zapisz", not Qt's "Zachowaj").
    if (zapis) {
        okno.setAcceptMode(QFileDialog::AcceptSave);
        okno.setFileMode(QFileDialog::AnyFile);
        okno.setLabelText(QFileDialog::Accept, QStringLiteral("Zapisz"));
    } else {
        okno.setAcceptMode(QFileDialog::AcceptOpen);
        okno.setFileMode(QFileDialog::ExistingFile);
        okno.setLabelText(QFileDialog::Accept, QStringLiteral("Otwórz"));
    }
    // The folder this kind of file was used in last, else the user's documents; a proposed
    // name with a folder of its own keeps it when no folder is remembered.
    QString nazwa = Q(opis.Nazwa);
    const QString katalog = Q(opis.Katalog);
    // A remembered folder that still exists wins over the one in the name: "/a/b.txt" with the
    // folder "/c" is proposed as b.txt in "/c". Without one, a bare or relative name goes to the
    // documents, and a full path brings its own folder through selectFile.
    if (!katalog.isEmpty() && QFileInfo(katalog).isDir()) {
        okno.setDirectory(katalog);
        nazwa = QFileInfo(nazwa).fileName();
    } else if (nazwa.isEmpty() || QFileInfo(nazwa).isRelative()) {
        okno.setDirectory(KatalogDokumentow());
    }
    if (!nazwa.isEmpty())
        okno.selectFile(nazwa);
    const bool byl = zajety_;
    KursorZajety(false);
    const bool wybrany = okno.exec() == QDialog::Accepted && !okno.selectedFiles().isEmpty();
    KursorZajety(byl);
    // Taken even when the dialog was cancelled. A filter not found gives -1, which is stored as 0,
    // the main one.
    const qsizetype filtr = filtry.indexOf(okno.selectedNameFilter());
    ostatniFiltr_ = filtr > 0 ? static_cast<int>(filtr) : 0;
    if (!wybrany)
        return std::nullopt;
    return QDir::toNativeSeparators(okno.selectedFiles().constFirst()).toStdString();
}

std::optional<std::string> TRTKontrlFrm::WybierzPlikDoOdczytu(const OpisDialoguPliku& opis) {
    return DialogPliku(opis, false);
}

std::optional<std::string> TRTKontrlFrm::WybierzPlikDoZapisu(const OpisDialoguPliku& opis) {
    return DialogPliku(opis, true);
}

// Fills the slots made by ZbudujOstatnieTrasy in the order given. Slots without a path are hidden,
// and paths beyond the last slot are not shown.
void TRTKontrlFrm::UstawOstatnieTrasy(const std::vector<std::string>& sciezki) {
    for (std::size_t i = 0; i < ostatnie_.size(); ++i) {
        QAction* a = ostatnie_[i];
        if (i >= sciezki.size()) {
            a->setVisible(false);
            continue;
        }
        // The path comes as bytes in the file system's encoding and is decoded for display; the
        // click handler encodes it back before opening.
        const QString sciezka = QFile::decodeName(QByteArray::fromStdString(sciezki[i]));
        QString nazwa = QFileInfo(sciezka).fileName();
        // A single ampersand in a menu text marks an access key and is not drawn, so it is
        // doubled: "A&B" in the first slot reads "&1 A&&B", shown as "1 A&B".
        nazwa.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The name is put in last, so a "%1" inside a file name is left as it is and not replaced
        // by the number.
        a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(nazwa));
        a->setStatusTip(QDir::toNativeSeparators(sciezka));
        // The click opens this path; the text shows just the file name, which two routes in
        // different folders may share.
        a->setData(sciezka);
        a->setVisible(true);
    }
    separatorOstatnich_->setVisible(!sciezki.empty());
}

// Row counts and cell texts go to the model, the top row and the selection to the table that shows
// it. Rows are 64-bit on both ways.
void TRTKontrlFrm::UstawLiczbeWierszy(std::int64_t wiersze) {
    model_->UstawLiczbeWierszy(wiersze);
}

std::int64_t TRTKontrlFrm::LiczbaWierszy() const {
    return model_->LiczbaWierszy();
}

void TRTKontrlFrm::UstawKomorke(std::int64_t wiersz, int kolumna, const std::string& tekst) {
    model_->UstawKomorke(wiersz, kolumna, Q(tekst));
}

std::string TRTKontrlFrm::Komorka(std::int64_t wiersz, int kolumna) const {
    return model_->Komorka(wiersz, kolumna).toStdString();
}

void TRTKontrlFrm::UstawGornyWiersz(std::int64_t wiersz) {
    tabela_->UstawGornyWiersz(wiersz);
}

std::int64_t TRTKontrlFrm::GornyWiersz() const {
    return tabela_->GornyWiersz();
}

void TRTKontrlFrm::UstawOpcjeTabeliPolaczenia() {
    tabela_->UstawOpcjePolaczenia();
}

void TRTKontrlFrm::ZaznaczWiersz(std::int64_t wiersz) {
    tabela_->ZaznaczWiersz(wiersz);
}

} // namespace trasograf
