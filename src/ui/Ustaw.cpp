/*
 * Builds the settings dialog at fixed pixel positions and carries one Ustawienia through it. Pokaz
 * fills the controls with Wczytaj, runs the dialog modally and calls Pobierz only after OK, which
 * accepts only once the fuel and database checks pass. The device choice of each COMn lives in
 * mapowania_ until then, while pozycje_ mirrors the rows of the device list. OdswiezUrzadzenia
 * renews those rows, then PokazUrzadzenie selects the checked port's row and PokazMapowanie writes
 * the line below. A timer repeats this while the dialog is shown and has a device source.
 */
#include "ui/Ustaw.h"

#include "app/UstawieniaProgramu.h"
#include "app/stan/Teksty.h"
#include "platform/WyborBazy.h"
#include "ui/HasloBazy.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

namespace trasograf {

namespace {
constexpr int Szerokosc = 456;
// The buttons end at 244 + 30 + 139 + 25 = 438, which leaves 6 pixels below them.
constexpr int Wysokosc = 444; // with the device list's row and the database group
// How far the device row pushes down everything under it: the UTC group starts at 96 + 30 = 126.
constexpr int NizejOUrzadzenie = 30;
// The database group's height of 132 and a gap of 7; it moves only what lies below that group.
constexpr int NizejOBaze = 139;
constexpr const char* TytulBazy = "Baza danych"; // the answer of "Sprawdź połączenie"
// Devices plugged in or out while the dialog is shown appear in its list within this time.
constexpr int OdswiezanieUrzadzenMs = 1500;
// In characters, the decimal separator included.
constexpr int NajdluzszaWartoscPaliwa = 6;

constexpr const char* PodpowiedzPortu =
    "Port szeregowy komputera, do którego\r\npodłączony jest rejestrator.";
constexpr const char* PodpowiedzOkresu = "Okres rejestracji pozycji pojazdu";
constexpr const char* PodpowiedzOffsetu = "Przesunięcie względem czasu UTC";
constexpr const char* PodpowiedzSerwera =
    "Nazwa komputera z serwerem albo folder jego gniazda (zaczyna się od /)";
constexpr const char* PodpowiedzHasla =
    "Hasło podaje plik ~/.pgpass (lub wskazany przez PGPASSFILE) albo program pyta o nie\r\n"
    "przy połączeniu i pamięta je tylko do zamknięcia.";
constexpr const char* TekstUwagi = "UWAGA! Na terenie Polski przesunięcie\r\nwzględem czasu UTC "
                                   "wynosi:\r\n +1 godzinę dla czasu zimowego oraz\r\n +2 "
                                   "godziny dla czasu letniego.";

// Qt breaks lines at LF alone; the CR of a CR LF pair would show as a stray character.
QString Wiersze(const char* tekst) {
    return QString::fromUtf8(tekst).remove(QLatin1Char('\r'));
}

// The parent owns the label, so a caller that never changes it may drop the pointer.
QLabel* Podpis(const char* tekst, QWidget* rodzic, int x, int y, int w, int h) {
    auto* l = new QLabel(QString::fromUtf8(tekst), rodzic);
    l->setGeometry(x, y, w, h);
    return l;
}

QLineEdit* PoleTekstu(const char* nazwa, QWidget* rodzic, int x, int y, int w) {
    auto* e = new QLineEdit(rodzic);
    e->setObjectName(QString::fromLatin1(nazwa));
    e->setGeometry(x, y, w, 21);
    return e;
}

QLineEdit* PoleLiczby(const char* nazwa, QWidget* rodzic, int x, int y) {
    auto* e = new QLineEdit(rodzic);
    e->setObjectName(QString::fromLatin1(nazwa));
    e->setGeometry(x, y, 52, 21);
    e->setMaxLength(NajdluzszaWartoscPaliwa);
    QFont f = e->font();
    f.setBold(true);
    e->setFont(f);
    return e;
}
} // namespace

// Signals are connected while later controls are still null, so nothing here may check a port or
// fill a field before FormCreate, the last step.
TUstawFrm::TUstawFrm(QWidget* rodzic) : QDialog(rodzic) {
    setObjectName(QStringLiteral("UstawFrm"));
    setWindowTitle(QStringLiteral("Ustawienia"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(Szerokosc, Wysokosc);
    setModal(true);

    comGrpBox_ = new QGroupBox(QStringLiteral("Port szeregowy:"), this);
    comGrpBox_->setObjectName(QStringLiteral("COMGrpBox"));
    comGrpBox_->setGeometry(8, 8, 161, 81);
    auto* grupaPortow = new QButtonGroup(this);
    for (int n = 1; n <= 4; ++n) {
        auto* b = new QRadioButton(QStringLiteral("COM%1").arg(n), comGrpBox_);
        b->setObjectName(QStringLiteral("COM%1RdBtn").arg(n));
        // Two columns: COM1 above COM2, COM3 above COM4.
        b->setGeometry(n <= 2 ? 16 : 88, n % 2 == 1 ? 24 : 50, 64, 20);
        // The id is the COM number itself, which WybranyPort reads back; ids assigned by Qt would
        // be negative.
        grupaPortow->addButton(b, n);
        com_[static_cast<std::size_t>(n - 1)] = b;
    }
    // A change of port fires this for the button going off and for the one going on, so the
    // handler takes no argument and reads the group's state instead.
    connect(grupaPortow, &QButtonGroup::idToggled, this, [this] { PokazUrzadzenie(); });

    auto* okres = new QGroupBox(QStringLiteral("Okres rejestracji:"), this);
    okres->setObjectName(QStringLiteral("OkresGrpBox"));
    okres->setGeometry(177, 8, 271, 81);
    Podpis("Rejestrowanie pozycji pojazdu:", okres, 12, 22, 250, 16);
    czasIntrCCBox_ = new QComboBox(okres);
    czasIntrCCBox_->setObjectName(QStringLiteral("CzasIntrCCBox"));
    czasIntrCCBox_->setGeometry(12, 44, 145, 22);
    czasIntrCCBox_->setEditable(false);
    // The row number is what Ustawienia::CzasInterwal holds, so the rows must keep the order of
    // ListaOkresow.
    for (const PozycjaOkresu& p : ListaOkresow)
        czasIntrCCBox_->addItem(QString::fromUtf8(p.Tekst));
    czasIntrCCBox_->setToolTip(QString::fromUtf8(PodpowiedzOkresu));

    // The device the selected COMn stands for, below the port group.
    Podpis("Urządzenie:", this, 10, 99, 72, 16);
    urzadzenieCBox_ = new QComboBox(this);
    urzadzenieCBox_->setObjectName(QStringLiteral("UrzadzenieCBox"));
    urzadzenieCBox_->setGeometry(84, 96, 281, 22);
    urzadzenieCBox_->setEditable(false);
    urzadzenieCBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // activated comes only from the user's choice, not from setCurrentIndex, so showing a port's
    // device never writes a mapping.
    connect(urzadzenieCBox_, &QComboBox::activated, this, &TUstawFrm::UrzadzenieWybrane);
    odswiezBtn_ = new QPushButton(QStringLiteral("Odśwież"), this);
    odswiezBtn_->setObjectName(QStringLiteral("OdswiezBtn"));
    odswiezBtn_->setGeometry(373, 95, 75, 24);
    // Buttons in a QDialog are auto-default: with the focus here, Enter would press this one
    // instead of OK.
    odswiezBtn_->setAutoDefault(false);
    connect(odswiezBtn_, &QPushButton::clicked, this, &TUstawFrm::OdswiezUrzadzenia);
    // Not started here: showEvent starts it, or UstawListeUrzadzen when the dialog is already
    // shown, and hideEvent stops it.
    timerUrzadzen_ = new QTimer(this);
    timerUrzadzen_->setInterval(OdswiezanieUrzadzenMs);
    connect(timerUrzadzen_, &QTimer::timeout, this, [this] {
        // An open list is not rebuilt under the user's pointer.
        if (!urzadzenieCBox_->view()->isVisible())
            OdswiezUrzadzenia();
    });

    auto* utc = new QGroupBox(QStringLiteral("Offset czasu UTC:"), this);
    utc->setObjectName(QStringLiteral("OffsetGrpBox"));
    utc->setGeometry(8, 96 + NizejOUrzadzenie, 440, 89);
    offsetUTCCBox_ = new QComboBox(utc);
    offsetUTCCBox_->setObjectName(QStringLiteral("OffsetUTCCBox"));
    offsetUTCCBox_->setGeometry(12, 24, 160, 22); // "strefa czasowa systemu" whole
    offsetUTCCBox_->setEditable(false);
    // Rows keep the table's order, since Wczytaj and Pobierz exchange the offset as a row number
    // through Pozycja and ZPozycji.
    for (const WpisOffsetuUTC& w : TabelaOffsetowUTC)
        offsetUTCCBox_->addItem(QString::fromUtf8(w.Etykieta));
    offsetUTCCBox_->setToolTip(QString::fromUtf8(PodpowiedzOffsetu));
    uwaga_ = new QLabel(utc);
    uwaga_->setObjectName(QStringLiteral("UwagaLbl"));
    uwaga_->setGeometry(176, 14, 256, 70);
    uwaga_->setStyleSheet(QStringLiteral("color: maroon;"));
    uwaga_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* paliwo = new QGroupBox(QStringLiteral("Paliwo:"), this);
    paliwo->setObjectName(QStringLiteral("PaliwoGrpBox"));
    paliwo->setGeometry(8, 192 + NizejOUrzadzenie, 440, 45);
    Podpis("Norma zużycia:", paliwo, 12, 20, 94, 16);
    normZuzPaliwaEdt_ = PoleLiczby("NormZuzPaliwaEdt", paliwo, 106, 17);
    Podpis("litrów / 100 km", paliwo, 162, 20, 90, 16);
    Podpis("Cena:", paliwo, 262, 20, 36, 16);
    cenaPaliwaEdt_ = PoleLiczby("CenaPaliwaEdt", paliwo, 298, 17);
    Podpis("zł za 1 litr", paliwo, 356, 20, 80, 16);

    // The fuel group ends at 222 + 45 = 267; the database group starts 7 pixels lower, at 274.
    ZbudujBaze(192 + NizejOUrzadzenie + 52);

    // Which device the chosen COMn stands for; the radio buttons keep the group's hint.
    mapowanie_ = new QLabel(this);
    mapowanie_->setObjectName(QStringLiteral("MapowanieLbl"));
    mapowanie_->setGeometry(10, 248 + NizejOUrzadzenie + NizejOBaze, 268, 16);
    mapowanie_->setStyleSheet(QStringLiteral("color: gray;"));

    okBtn_ = new QPushButton(QStringLiteral("&OK"), this);
    okBtn_->setObjectName(QStringLiteral("OKBtn"));
    okBtn_->setGeometry(286, 244 + NizejOUrzadzenie + NizejOBaze, 75, 25);
    okBtn_->setDefault(true);
    anulujBtn_ = new QPushButton(QStringLiteral("&Anuluj"), this);
    anulujBtn_->setObjectName(QStringLiteral("AnulujBtn"));
    anulujBtn_->setGeometry(373, 244 + NizejOUrzadzenie + NizejOBaze, 75, 25);
    // Not wired to accept directly, so that a failed check leaves the dialog open.
    connect(okBtn_, &QPushButton::clicked, this, &TUstawFrm::OKBtnClick);
    connect(anulujBtn_, &QPushButton::clicked, this, &QDialog::reject); // Esc as well

    // Last, because it checks a port and so runs PokazUrzadzenie, which needs the device list and
    // the mapping label.
    FormCreate();
}

// The database: the working folder's file or an office's server, and the server's fields.
void TUstawFrm::ZbudujBaze(int y) {
    bazaGrpBox_ = new QGroupBox(QStringLiteral("Baza danych:"), this);
    bazaGrpBox_->setObjectName(QStringLiteral("BazaGrpBox"));
    bazaGrpBox_->setGeometry(8, y, 440, 132);
    bazaGrpBox_->setToolTip(Wiersze(PodpowiedzHasla));
    auto* rodzaj = new QButtonGroup(this);
    sqliteRdBtn_ = new QRadioButton(QStringLiteral("Plik na tym komputerze (SQLite)"), bazaGrpBox_);
    sqliteRdBtn_->setObjectName(QStringLiteral("SqliteRdBtn"));
    sqliteRdBtn_->setGeometry(12, 22, 216, 20);
    serwerRdBtn_ = new QRadioButton(QStringLiteral("Serwer PostgreSQL"), bazaGrpBox_);
    serwerRdBtn_->setObjectName(QStringLiteral("SerwerRdBtn"));
    serwerRdBtn_->setGeometry(236, 22, 192, 20);
    rodzaj->addButton(sqliteRdBtn_);
    rodzaj->addButton(serwerRdBtn_);
    sqliteRdBtn_->setChecked(true);
    // The two buttons exclude each other, so each change of choice toggles this one and a single
    // connection is enough.
    connect(serwerRdBtn_, &QRadioButton::toggled, this, [this] { PokazRodzajBazy(); });

    serwerLbl_ = Podpis("Serwer:", bazaGrpBox_, 12, 52, 70, 16);
    serwerBazyEdt_ = PoleTekstu("SerwerBazyEdt", bazaGrpBox_, 86, 49, 230);
    serwerBazyEdt_->setToolTip(QString::fromUtf8(PodpowiedzSerwera));
    portLbl_ = Podpis("Port:", bazaGrpBox_, 326, 52, 34, 16);
    portBazyEdt_ = PoleTekstu("PortBazyEdt", bazaGrpBox_, 362, 49, 66);
    // Enough for the highest TCP port, 65535.
    portBazyEdt_->setMaxLength(5);
    nazwaLbl_ = Podpis("Baza:", bazaGrpBox_, 12, 80, 70, 16);
    nazwaBazyEdt_ = PoleTekstu("NazwaBazyEdt", bazaGrpBox_, 86, 77, 120);
    uzytkownikLbl_ = Podpis("Użytkownik:", bazaGrpBox_, 216, 80, 74, 16);
    uzytkownikBazyEdt_ = PoleTekstu("UzytkownikBazyEdt", bazaGrpBox_, 292, 77, 136);
    sprawdzBtn_ = new QPushButton(QString::fromUtf8("Sprawdź połączenie"), bazaGrpBox_);
    sprawdzBtn_->setObjectName(QStringLiteral("SprawdzBtn"));
    sprawdzBtn_->setGeometry(292, 102, 136, 24);
    sprawdzBtn_->setAutoDefault(false);
    connect(sprawdzBtn_, &QPushButton::clicked, this, &TUstawFrm::SprawdzBtnClick);
    // Only the default: the member is public and may be replaced after construction, as
    // SprawdzBtnClick reads it at each click.
    PytanieHasla = PytanieOknem(this);
    // Called by hand, since no toggled signal has come yet and the server's fields would otherwise
    // stay enabled beside the chosen file.
    PokazRodzajBazy();
}

// Fields are disabled, not cleared: what was typed survives a switch to the file and back, and
// Baza still returns it.
void TUstawFrm::PokazRodzajBazy() {
    const bool serwer = serwerRdBtn_->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{
             serwerLbl_, serwerBazyEdt_, portLbl_, portBazyEdt_, nazwaLbl_, nazwaBazyEdt_,
             uzytkownikLbl_, uzytkownikBazyEdt_, sprawdzBtn_})
        w->setEnabled(serwer);
}

// The one reading of the database controls, shared by the connection check, the OK check and
// Pobierz, so all three see the same trimmed values. The server's texts are filled in even when
// the file is chosen.
UstawieniaBazy TUstawFrm::Baza() const {
    UstawieniaBazy b;
    b.NaSerwerze = serwerRdBtn_->isChecked();
    b.Serwer = serwerBazyEdt_->text().trimmed().toStdString();
    b.Port = portBazyEdt_->text().trimmed().toStdString();
    b.Nazwa = nazwaBazyEdt_->text().trimmed().toStdString();
    b.Uzytkownik = uzytkownikBazyEdt_->text().trimmed().toStdString();
    return b;
}

// With PodmianaKomunikatu set no box opens and blad has no effect; otherwise the call returns only
// after the user closes the box.
void TUstawFrm::Komunikat(const char* tytul, const std::string& tekst, bool blad) {
    if (PodmianaKomunikatu)
        PodmianaKomunikatu(tytul, tekst);
    else if (blad)
        QMessageBox::critical(this, QString::fromUtf8(tytul), QString::fromStdString(tekst));
    else
        QMessageBox::information(this, QString::fromUtf8(tytul), QString::fromStdString(tekst));
}

// Tries the values now in the controls, not the stored ones, and saves nothing.
void TUstawFrm::SprawdzBtnClick() {
    const UstawieniaBazy b = Baza();
    // SprawdzBaze returns null when there is nothing to object to; a bad port ends here, before
    // any connection is tried.
    if (const char* bladPortu = SprawdzBaze(b)) {
        Komunikat(teksty::TytulUwaga, bladPortu, true);
        portBazyEdt_->setFocus();
        return;
    }
    // Override cursors stack, so this needs its restore below, done before the result is shown to
    // give the message box a normal pointer.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const WynikSprawdzenia w = SprawdzPolaczenieBazy(b, PytanieHasla);
    QGuiApplication::restoreOverrideCursor();
    Komunikat(TytulBazy, w.Tekst, !w.Polaczono);
}

// Starting values for a dialog not yet given settings; Wczytaj replaces the choices and the fuel
// texts.
void TUstawFrm::FormCreate() {
    czasIntrCCBox_->setCurrentIndex(1);
    offsetUTCCBox_->setCurrentIndex(0);
    // Index 1 is COM2. This toggles the group and so already runs PokazUrzadzenie.
    com_[1]->setChecked(true);
    uwaga_->setText(Wiersze(TekstUwagi));
    comGrpBox_->setToolTip(Wiersze(PodpowiedzPortu));
    normZuzPaliwaEdt_->setText(QString::fromUtf8(klucze::DomyslnaNorma));
    cenaPaliwaEdt_->setText(QString::fromUtf8(klucze::DomyslnaCena));
    OdswiezUrzadzenia();
}

// An empty function is allowed: a port without a mapping then shows no line at all.
void TUstawFrm::UstawSciezkiPortow(std::function<std::string(int)> sciezka) {
    sciezkaPortu_ = std::move(sciezka);
    PokazMapowanie();
}

// The list is borrowed, not owned: it must outlive the dialog or be replaced first, as the timer
// keeps asking it. Null is accepted.
void TUstawFrm::UstawListeUrzadzen(const IListaUrzadzen* lista) {
    lista_ = lista;
    OdswiezUrzadzenia();
    // A dialog already on screen has had its showEvent, so the timer has to be started here.
    if (isVisible() && lista_)
        timerUrzadzen_->start();
}

// Returns 1 to 4, or 0 when no port is checked, where checkedId gives -1. Callers must test for 0
// before using n - 1 as an index.
int TUstawFrm::WybranyPort() const {
    const int n = com_[0]->group()->checkedId();
    return n >= 1 && n <= 4 ? n : 0;
}

void TUstawFrm::OdswiezUrzadzenia() {
    // Without a list nothing is known of a mapped device: it is taken as present.
    auto nowe = PozycjeUrzadzen(
        lista_ ? lista_->Urzadzenia() : std::vector<UrzadzenieSzeregowe>{}, mapowania_,
        [this](const std::string& sciezka) { return !lista_ || lista_->Istnieje(sciezka); });
    const auto rowne = [](const PozycjaUrzadzenia& a, const PozycjaUrzadzenia& b) {
        return a.Tekst == b.Tekst && a.Sciezka == b.Sciezka;
    };
    // The form with four iterators also compares lengths, so going from two devices to three
    // counts as a change. An unchanged list is left alone, which spares the user a rebuild at
    // every tick.
    if (!std::equal(nowe.begin(), nowe.end(), pozycje_.begin(), pozycje_.end(), rowne)) {
        pozycje_ = std::move(nowe);
        // clear and the first addItem move the current row; PokazUrzadzenie sets the right one
        // afterwards.
        const QSignalBlocker cisza(urzadzenieCBox_);
        urzadzenieCBox_->clear();
        for (const PozycjaUrzadzenia& p : pozycje_) {
            urzadzenieCBox_->addItem(QString::fromStdString(p.Tekst));
            urzadzenieCBox_->setItemData(urzadzenieCBox_->count() - 1,
                                         QString::fromStdString(p.Sciezka), Qt::ToolTipRole);
        }
        // The open list shows the whole texts, however narrow the field.
        urzadzenieCBox_->view()->setMinimumWidth(urzadzenieCBox_->view()->sizeHintForColumn(0) +
                                                 24);
    }
    // Needed even when the rows are unchanged, because Wczytaj may have just replaced the
    // mappings.
    PokazUrzadzenie();
}

void TUstawFrm::PokazUrzadzenie() {
    const int n = WybranyPort();
    urzadzenieCBox_->setEnabled(n != 0);
    {
        const QSignalBlocker cisza(urzadzenieCBox_);
        // COM3 looks up mapowania_[2]; with no port the row is -1, which leaves the field empty.
        urzadzenieCBox_->setCurrentIndex(
            n == 0 ? -1 : PozycjaSciezki(pozycje_, mapowania_[static_cast<std::size_t>(n - 1)]));
    }
    urzadzenieCBox_->setToolTip(urzadzenieCBox_->currentText());
    PokazMapowanie();
}

// The row number indexes pozycje_, which is filled in the same order as the list. Only the
// dialog's copy changes, so Cancel drops the choice.
void TUstawFrm::UrzadzenieWybrane(int pozycja) {
    const int n = WybranyPort();
    if (n == 0 || pozycja < 0 || pozycja >= static_cast<int>(pozycje_.size()))
        return;
    mapowania_[static_cast<std::size_t>(n - 1)] =
        pozycje_[static_cast<std::size_t>(pozycja)].Sciezka;
    urzadzenieCBox_->setToolTip(urzadzenieCBox_->currentText());
    PokazMapowanie();
}

void TUstawFrm::PokazMapowanie() {
    const int n = WybranyPort();
    // The conditional yields a temporary copy, which the reference keeps alive until the method
    // ends.
    const std::string& wybrane = n ? mapowania_[static_cast<std::size_t>(n - 1)] : std::string();
    if (n == 0 || (wybrane.empty() && !sciezkaPortu_)) {
        mapowanie_->clear();
        mapowanie_->setToolTip({});
        return;
    }
    // A chosen device wins over the port's default path. The test above ensures sciezkaPortu_ is
    // set whenever it is called here.
    const QString tekst =
        QStringLiteral("COM%1: %2")
            .arg(n)
            .arg(QString::fromStdString(wybrane.empty() ? sciezkaPortu_(n) : wybrane));
    // A by-id name is long: its middle gives way, the whole of it is in the hint.
    mapowanie_->setText(
        mapowanie_->fontMetrics().elidedText(tekst, Qt::ElideMiddle, mapowanie_->width()));
    mapowanie_->setToolTip(tekst);
}

void TUstawFrm::Wczytaj(const Ustawienia& u) {
    // With no port chosen, none of the four is checked.
    auto* grupa = com_[0]->group();
    // An exclusive group refuses to uncheck its checked button, so Port 0 would leave the previous
    // choice standing.
    grupa->setExclusive(false);
    for (int n = 1; n <= 4; ++n) {
        COMRdBtn(n)->setChecked(u.Port == n);
        // A stored port that is not available stays checked though greyed out, and Pobierz returns
        // it unchanged.
        COMRdBtn(n)->setEnabled(u.PortDostepny[static_cast<std::size_t>(n - 1)]);
    }
    grupa->setExclusive(true);
    // An index outside the list becomes -1, no selection: with 5 rows, 4 is kept and 5 is not.
    const auto pozycja = [](int p, int dlugosc) { return p >= 0 && p < dlugosc ? p : -1; };
    czasIntrCCBox_->setCurrentIndex(pozycja(u.CzasInterwal, czasIntrCCBox_->count()));
    offsetUTCCBox_->setCurrentIndex(u.Offset.Pozycja());
    normZuzPaliwaEdt_->setText(QString::fromStdString(u.NormaZuzPaliwa));
    cenaPaliwaEdt_->setText(QString::fromStdString(u.CenaPaliwa));
    // Must precede the refresh, which builds the rows and picks the current one from these
    // mappings.
    mapowania_ = u.Urzadzenia;
    OdswiezUrzadzenia();
    (u.Baza.NaSerwerze ? serwerRdBtn_ : sqliteRdBtn_)->setChecked(true);
    serwerBazyEdt_->setText(QString::fromStdString(u.Baza.Serwer));
    portBazyEdt_->setText(QString::fromStdString(u.Baza.Port));
    nazwaBazyEdt_->setText(QString::fromStdString(u.Baza.Nazwa));
    uzytkownikBazyEdt_->setText(QString::fromStdString(u.Baza.Uzytkownik));
    // setChecked emits nothing when the choice is the same as before, so the fields are set
    // explicitly.
    PokazRodzajBazy();
}

// Copies the fuel texts as typed, without checking them; in Pokaz the checks have passed by then.
// Fields with no control here, such as PortDostepny, keep their values.
void TUstawFrm::Pobierz(Ustawienia& u) const {
    u.Port = 0;
    for (int n = 1; n <= 4; ++n)
        if (COMRdBtn(n)->isChecked())
            u.Port = n;
    u.CzasInterwal = czasIntrCCBox_->currentIndex();
    u.Offset = OffsetUTC::ZPozycji(offsetUTCCBox_->currentIndex());
    u.NormaZuzPaliwa = normZuzPaliwaEdt_->text().toStdString();
    u.CenaPaliwa = cenaPaliwaEdt_->text().toStdString();
    u.Urzadzenia = mapowania_;
    u.Baza = Baza();
}

// On false the caller's settings are untouched. Each call reloads the controls, so edits cancelled
// earlier do not return.
bool TUstawFrm::Pokaz(Ustawienia& ustawienia) {
    Wczytaj(ustawienia);
    if (exec() != QDialog::Accepted)
        return false;
    Pobierz(ustawienia);
    return true;
}

// Reports every objection in one click instead of stopping at the first. The focus ends on the
// last field at fault: with a bad norm and a bad port, on the port.
void TUstawFrm::OKBtnClick() {
    const auto bledy = SprawdzPaliwo(normZuzPaliwaEdt_->text().toStdString(),
                                     cenaPaliwaEdt_->text().toStdString());
    for (const BladPaliwa& b : bledy) {
        Komunikat(teksty::TytulUwaga, b.Komunikat, true);
        (b.Pole == PolePaliwa::Norma ? normZuzPaliwaEdt_ : cenaPaliwaEdt_)->setFocus();
    }
    const char* bladBazy = SprawdzBaze(Baza());
    if (bladBazy) {
        Komunikat(teksty::TytulUwaga, bladBazy, true);
        portBazyEdt_->setFocus();
    }
    if (bledy.empty() && !bladBazy)
        accept();
}

// Reached however the dialog closes, so devices are not polled while it is hidden.
void TUstawFrm::hideEvent(QHideEvent* e) {
    timerUrzadzen_->stop();
    QDialog::hideEvent(e);
}

void TUstawFrm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (lista_)
        timerUrzadzen_->start();
    // Centred anew at each show: on a free area of 1920 x 1040 at the origin, 959 - 227 and 519 -
    // 221 put the corner at (732, 298).
    if (const QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen())
        move(ekran->availableGeometry().center() - rect().center());
}

} // namespace trasograf
