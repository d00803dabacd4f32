/*
 * The window of the vehicle's mileage record: a form above, a table of entries below, and buttons
 * for adding a vehicle and for the exports. It decides nothing about the data: edits are gathered
 * into a FormularzEwidencji or a single entry and handed to ewidencja_, and the contents come back
 * through the Ustaw methods. While those fill the widgets, wypelnianie_ is set, so that the
 * program's own changes are not reported as the user's. Changes that may lead to a refill from
 * inside a widget's own signal are passed on through a zero timer, after that signal has ended.
 */
#include "ui/Ewidencja.h"

#include "app/EwidencjaPrzebiegu.h"
#include "ui/ElementyOkien.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace trasograf {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The table's columns from left to right; Kolumn, last, is their number, 7. A new column goes
// before it and needs its heading, width and cell too.
enum Kolumna { Nr, DataK, Cel, Trasa, Km, KierowcaK, Prywatny, Kolumn };

} // namespace

// The fields lose their focus while the window is taken apart and say so: nothing of this
// window, already gone by then, may hear it.
TEwidencjaFrm::~TEwidencjaFrm() {
    // The search goes down through all levels, so it also finds the line edit inside the combo
    // box.
    for (QObject* pole : findChildren<QObject*>())
        pole->disconnect(this);
}

TEwidencjaFrm::TEwidencjaFrm(QWidget* rodzic)
    : QDialog(rodzic), pojazd_(new QComboBox(this)), markaModel_(new QLineEdit(this)),
      kierowca_(new QLineEdit(this)), licznik_(new QLineEdit(this)), od_(new QDateEdit(this)),
      do_(new QDateEdit(this)), tabela_(new QTableWidget(this)), razem_(new QLabel(this)),
      licznikUwaga_(new QLabel(this)) {
    setObjectName(QStringLiteral("EwidencjaFrm"));
    setWindowTitle(QStringLiteral("Ewidencja przebiegu pojazdu"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setSizeGripEnabled(true);
    resize(900, 500);

    pojazd_->setObjectName(QStringLiteral("PojazdCBox"));
    pojazd_->setEditable(true);
    // Return in the field does not add the typed number to the list; a vehicle is added with the
    // button beside it.
    pojazd_->setInsertPolicy(QComboBox::NoInsert);
    pojazd_->lineEdit()->setMaxLength(NajdluzszyNumerRejestracyjny);
    pojazd_->setMinimumWidth(120);
    markaModel_->setObjectName(QStringLiteral("MarkaModelEdt"));
    markaModel_->setMaxLength(NajdluzszaMarkaModel);
    kierowca_->setObjectName(QStringLiteral("KierowcaEdt"));
    kierowca_->setMaxLength(NajdluzszyKierowca);
    licznik_->setObjectName(QStringLiteral("StanLicznikaEdt"));
    // At most 999999999, which still fits a 32-bit int.
    licznik_->setMaxLength(9);
    licznik_->setMaximumWidth(90);
    // Whole km only; a refused character says why, beside the field.
    licznik_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), licznik_));
    licznik_->setToolTip(QString::fromUtf8(StanLicznikaTylkoCyfry));
    licznikUwaga_->setObjectName(QStringLiteral("StanLicznikaUwagaLbl"));
    licznikUwaga_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    licznikUwaga_->setStyleSheet(QStringLiteral("color: #a00000"));
    // Its line is kept empty, so that the table does not move when the reason shows.
    licznikUwaga_->setMinimumHeight(licznikUwaga_->fontMetrics().height());
    connect(licznik_, &QLineEdit::inputRejected, licznikUwaga_,
            [this] { licznikUwaga_->setText(QString::fromUtf8(StanLicznikaTylkoCyfry)); });
    // textEdited comes from the user's edits and not from setText, so the reason goes with the
    // next change the field accepts.
    connect(licznik_, &QLineEdit::textEdited, licznikUwaga_, &QLabel::clear);
    for (QDateEdit* d : {od_, do_}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    od_->setObjectName(QStringLiteral("OdDniaEdt"));
    do_->setObjectName(QStringLiteral("DoDniaEdt"));

    auto* pola = new QGridLayout;
    const auto Podpis = [this](const char* tekst, QWidget* pole) {
        auto* l = new QLabel(QString::fromUtf8(tekst), this);
        l->setBuddy(pole);
        return l;
    };
    pola->addWidget(Podpis("Pojazd (nr rej.):", pojazd_), 0, 0);
    auto* dodajPojazd = Przycisk("&Dodaj pojazd", "DodajPojazdBtn", this);
    dodajPojazd->setToolTip(QStringLiteral("Zapisz w bazie pojazd o wpisanym numerze"));
    auto* pojazdWiersz = new QHBoxLayout;
    pojazdWiersz->addWidget(pojazd_, 1);
    pojazdWiersz->addWidget(dodajPojazd);
    pola->addLayout(pojazdWiersz, 0, 1);
    pola->addWidget(Podpis("Marka i model:", markaModel_), 0, 2);
    pola->addWidget(markaModel_, 0, 3);
    pola->addWidget(Podpis("Kierowca:", kierowca_), 0, 4);
    pola->addWidget(kierowca_, 0, 5);
    pola->addWidget(Podpis("Okres od:", od_), 1, 0);
    pola->addWidget(od_, 1, 1);
    pola->addWidget(Podpis("do:", do_), 1, 2);
    auto* doWiersz = new QHBoxLayout;
    doWiersz->addWidget(do_);
    doWiersz->addStretch(1);
    pola->addLayout(doWiersz, 1, 3);
    pola->addWidget(Podpis("Stan licznika na początku okresu (km):", licznik_), 1, 4);
    pola->addWidget(licznik_, 1, 5);
    // The reason has a row of its own across all six columns.
    pola->addWidget(licznikUwaga_, 2, 0, 1, 6);
    pola->setColumnStretch(3, 1);
    pola->setColumnStretch(5, 1);

    tabela_->setObjectName(QStringLiteral("EwidencjaStrGrid"));
    tabela_->setColumnCount(Kolumn);
    QStringList naglowki;
    // NaglowkiEwidencji has to follow the order of Kolumna up to KierowcaK; the heading of the
    // tick column is added after it.
    for (const char* n : NaglowkiEwidencji)
        naglowki << QString::fromUtf8(n);
    naglowki << QStringLiteral("Prywatny");
    tabela_->setHorizontalHeaderLabels(naglowki);
    TabelaWierszy(tabela_);
    // One click only selects. The triggers open an editor just in cells whose flags allow it,
    // which UstawPozycje sets.
    tabela_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    // Together 866 pixels, a little under the window's first width of 900.
    for (const auto& [c, w] : {std::pair{Nr, 34},
                               {DataK, 76},
                               {Cel, 210},
                               {Trasa, 300},
                               {Km, 56},
                               {KierowcaK, 130},
                               {Prywatny, 60}})
        tabela_->setColumnWidth(c, w);
    OgraniczDlugosc(tabela_, Cel, NajdluzszyCel);
    OgraniczDlugosc(tabela_, KierowcaK, NajdluzszyKierowca);
    razem_->setObjectName(QStringLiteral("RazemLbl"));
    QFont pogrubiona = razem_->font();
    pogrubiona.setBold(true);
    razem_->setFont(pogrubiona);

    auto* pdf = Przycisk("Eksport do &PDF ...", "EksportPdfBtn", this);
    auto* csv = Przycisk("Eksport do &CSV ...", "EksportCsvBtn", this);
    auto* zamknij = Przycisk("&Zamknij", "ZamknijBtn", this);
    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(razem_, 1);
    przyciski->addWidget(pdf);
    przyciski->addWidget(csv);
    przyciski->addWidget(zamknij);

    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(pola);
    uklad->addWidget(tabela_, 1);
    uklad->addLayout(przyciski);

    // The behaviour may fill the combo box and the table again: it hears of a change once
    // the widget that changed is done with it.
    connect(pojazd_, &QComboBox::activated, this,
            [this] { QTimer::singleShot(0, this, [this] { Zmieniono(); }); });
    // Texts are reported when an entry ends, by Return or by leaving the field, and not at each
    // key; the dates below at each change.
    for (QLineEdit* e : {pojazd_->lineEdit(), markaModel_, kierowca_, licznik_})
        connect(e, &QLineEdit::editingFinished, this, [this] { Zmieniono(); });
    for (QDateEdit* d : {od_, do_})
        connect(d, &QDateEdit::dateChanged, this, [this] { Zmieniono(); });
    // The signal comes for a changed text and for a changed tick, but also for cells the program
    // fills, hence the flag.
    connect(tabela_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* k) {
        if (!wypelnianie_)
            ZmienionoWpis(k->row());
    });
    // The form goes along with the click, so the number is taken as it stands in the field, in the
    // list or not.
    connect(dodajPojazd, &QPushButton::clicked, this, [this] {
        if (ewidencja_ && !wypelnianie_)
            ewidencja_->DodajPojazdClick(Formularz());
    });
    connect(pdf, &QPushButton::clicked, this, [this] {
        Zmieniono(); // a field still being typed in counts
        if (ewidencja_)
            ewidencja_->EksportPdfClick();
    });
    connect(csv, &QPushButton::clicked, this, [this] {
        Zmieniono();
        if (ewidencja_)
            ewidencja_->EksportCsvClick();
    });
    connect(zamknij, &QPushButton::clicked, this, &QDialog::accept);
}

// Texts are passed as they stand, the odometer too, which may be empty; only the dates are
// converted, to days.
FormularzEwidencji TEwidencjaFrm::Formularz() const {
    FormularzEwidencji f;
    f.NrRejestracyjny = pojazd_->currentText().toStdString();
    f.MarkaModel = markaModel_->text().toStdString();
    f.Kierowca = kierowca_->text().toStdString();
    f.StanLicznika = licznik_->text().toStdString();
    f.Od = DzienPola(od_->date());
    f.Do = DzienPola(do_->date());
    return f;
}

// Fields and export buttons report the form through here. Nothing is sent while the program fills
// the widgets or before ewidencja_ is set.
void TEwidencjaFrm::Zmieniono() {
    if (!wypelnianie_ && ewidencja_)
        ewidencja_->ZmienionoFormularz(Formularz());
}

// The entry as it stands now; the behaviour hears of it once the table is done with the edit.
void TEwidencjaFrm::ZmienionoWpis(int wiersz) {
    // A cell that is no longer in the table gives row -1.
    if (!ewidencja_ || wiersz < 0)
        return;
    // A cell not created yet reads as an empty text.
    const auto Tekst = [this, wiersz](int c) {
        const QTableWidgetItem* k = tabela_->item(wiersz, c);
        return k ? k->text().toStdString() : std::string();
    };
    const QTableWidgetItem* p = tabela_->item(wiersz, Prywatny);
    const bool prywatny = p && p->checkState() == Qt::Checked;
    // The values are copied now, because the table may be filled again before the timer fires. The
    // delay also keeps a refill, which deletes the cells, from removing the one whose signal is
    // still running. With `this` as context, the call is dropped if the window goes first.
    QTimer::singleShot(
        0, this, [this, wiersz, cel = Tekst(Cel), kierowca = Tekst(KierowcaK), prywatny] {
            ewidencja_->ZmienionoWpis(static_cast<std::size_t>(wiersz), cel, kierowca, prywatny);
        });
}

void TEwidencjaFrm::Pokaz(const std::vector<std::string>& pojazdy,
                          const FormularzEwidencji& formularz) {
    // A window already open stays where the user put it.
    if (!isVisible())
        PostawObok(this, parentWidget() ? parentWidget()->window() : nullptr);
    // The list comes first and keeps the number in the field; the form then puts its own number
    // there.
    UstawPojazdy(pojazdy);
    UstawFormularz(formularz);
    show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) // it has no stacking
        raise();
    activateWindow();
}

void TEwidencjaFrm::UstawPojazdy(const std::vector<std::string>& pojazdy) {
    wypelnianie_ = true;
    // clear() empties the field as well, so the number is kept aside and put back, even when no
    // vehicle on the list has it.
    const QString biezacy = pojazd_->currentText();
    pojazd_->clear();
    for (const std::string& p : pojazdy)
        pojazd_->addItem(Q(p));
    pojazd_->setCurrentText(biezacy);
    wypelnianie_ = false;
}

void TEwidencjaFrm::UstawFormularz(const FormularzEwidencji& f) {
    // Without the flag, setting od_ would already report a form with the new first day and the old
    // last one. It is a plain flag and no counter: a filling method called from within another
    // would end the silence too early.
    wypelnianie_ = true;
    pojazd_->setCurrentText(Q(f.NrRejestracyjny));
    markaModel_->setText(Q(f.MarkaModel));
    kierowca_->setText(Q(f.Kierowca));
    licznik_->setText(Q(f.StanLicznika));
    od_->setDate(DataPola(f.Od));
    do_->setDate(DataPola(f.Do));
    wypelnianie_ = false;
}

// Builds all cells anew. Row i shows pozycje[i], and ZmienionoWpis gives the row back as that
// index, so the rows must keep this order and not be sorted in the table.
void TEwidencjaFrm::UstawPozycje(const std::vector<PozycjaEwidencji>& pozycje,
                                 const std::string& razem) {
    wypelnianie_ = true;
    // Deletes the old cells but keeps the headings; an empty list leaves no rows.
    tabela_->clearContents();
    tabela_->setRowCount(static_cast<int>(pozycje.size()));
    for (std::size_t i = 0; i < pozycje.size(); ++i) {
        const PozycjaEwidencji& p = pozycje[i];
        const int r = static_cast<int>(i);
        // Pointers to the entry's texts, valid as long as `pozycje` is, which covers this pass.
        const std::array<std::pair<int, const std::string*>, 6> teksty = {
            {{Nr, &p.Nr},
             {DataK, &p.Data},
             {Cel, &p.Cel},
             {Trasa, &p.Trasa},
             {Km, &p.Km},
             {KierowcaK, &p.Kierowca}}};
        for (const auto& [c, t] : teksty) {
            auto* k = new QTableWidgetItem(Q(*t));
            // Only the purpose and the driver can be typed over; the other texts are for reading.
            if (c != Cel && c != KierowcaK)
                k->setFlags(k->flags() & ~Qt::ItemIsEditable);
            if (c == Nr || c == Km)
                k->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // A private trip is greyed in every text column.
            if (p.Prywatny)
                k->setForeground(QColor(128, 128, 128));
            // The table takes the cell over and deletes it.
            tabela_->setItem(r, c, k);
        }
        auto* prywatny = new QTableWidgetItem;
        // Without ItemIsEditable no text editor opens here; a click on the box changes just the
        // tick.
        prywatny->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        prywatny->setCheckState(p.Prywatny ? Qt::Checked : Qt::Unchecked);
        tabela_->setItem(r, Prywatny, prywatny);
    }
    razem_->setText(Q(razem));
    wypelnianie_ = false;
}

} // namespace trasograf
