/*
 * Shows trips in a sortable table with a row of totals, and asks for new or edited places in two
 * modal dialogs. Podlacz links the window with PrzejazdyTrasy: clicks go there, and the tables to
 * show come in through Pokaz, ZmienPrzejazdy and Odswiez. Sorting moves rows, so column 0 of each
 * row carries the trip's index in the table last filled in, and that index, not the row number, is
 * what the window reports. The place dialogs keep their answer in their widgets, read by Wynik
 * once accepted.
 */
#include "ui/Przejazdy.h"

#include "app/PrzejazdyTrasy.h"
#include "route/Konwersje.h"
#include "route/Liczby.h"
#include "ui/ElementyOkien.h"
#include "ui/Ewidencja.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace trasograf {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The totals row takes the same widths, and their sum sets the window's first width.
constexpr std::array<int, KolumnyPrzejazdow> SzerokosciKolumnPrzejazdow = {
    50, 116, 116, 140, 140, 56, 58, 58, 92, 82, 68, 72};
constexpr int KolumnaSredniej = 8;

// A cell that sorts by its number, or by its text where it has none.
class KomorkaPrzejazdu : public QTableWidgetItem {
public:
    // A NaN key marks a cell without a number.
    KomorkaPrzejazdu(const QString& tekst, double klucz) : QTableWidgetItem(tekst), klucz_(klucz) {}
    // The table calls this when it sorts. Keys 9 and 10 come in that order, where their texts
    // would put "10" first.
    bool operator<(const QTableWidgetItem& inna) const override {
        const auto* k = dynamic_cast<const KomorkaPrzejazdu*>(&inna);
        if (!k || std::isnan(klucz_) || std::isnan(k->klucz_))
            return QString::localeAwareCompare(text(), inna.text()) < 0;
        return klucz_ < k->klucz_;
    }

private:
    double klucz_;
};

// Used for both the trips and the totals, so that their columns start out alike. The column count
// comes first, since a width can only be set on an existing column.
void UstawTabele(QTableWidget* t) {
    t->setColumnCount(KolumnyPrzejazdow);
    TabelaWierszy(t);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setWordWrap(false);
    for (int c = 0; c < KolumnyPrzejazdow; ++c)
        t->setColumnWidth(c, SzerokosciKolumnPrzejazdow[static_cast<std::size_t>(c)]);
}

// Columns 1 to 4 align left, column 0 and those from 5 on align right, in the trips and the totals
// alike.
Qt::Alignment Wyrownanie(int kolumna) {
    return (kolumna == 0 || kolumna >= 5 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

} // namespace

// Podlacz sets przejazdy_ only after construction, so the handlers connected here test it before
// each call.
TPrzejazdyFrm::TPrzejazdyFrm(QWidget* rodzic)
    : QDialog(rodzic), tabela_(new QTableWidget(this)), suma_(new QTableWidget(this)),
      uwagi_(new QLabel(this)) {
    setObjectName(QStringLiteral("PrzejazdyFrm"));
    setWindowTitle(QStringLiteral("Przejazdy"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setSizeGripEnabled(true);
    // Wide enough for every column: no sideways scrolling to the cost at the first look.
    int szerokoscTabeli = 0;
    for (const int w : SzerokosciKolumnPrzejazdow)
        szerokoscTabeli += w;
    // The widths add up to 1048, so the window opens 1108 pixels wide.
    resize(szerokoscTabeli + 60, 460);

    tabela_->setObjectName(QStringLiteral("PrzejazdyStrGrid"));
    UstawTabele(tabela_);
    QStringList naglowki;
    for (const char* n : NaglowkiPrzejazdow)
        naglowki << QString::fromUtf8(n);
    tabela_->setHorizontalHeaderLabels(naglowki);
    // The statistics' average runs over the whole period; this one over the driving time only.
    tabela_->horizontalHeaderItem(KolumnaSredniej)->setText(QStringLiteral("Śr. km/h jazdy"));
    tabela_->horizontalHeaderItem(KolumnaSredniej)
        ->setToolTip(QStringLiteral("Prędkość średnia w czasie jazdy, bez postojów"));
    // Enabling sorting sorts at once by the current indicator, so the indicator is set to column 0
    // before that.
    tabela_->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    tabela_->horizontalHeader()->setSortIndicatorShown(true);
    tabela_->setSortingEnabled(true);
    tabela_->setContextMenuPolicy(Qt::CustomContextMenu);

    // The totals: one row under the table, its columns following the table's.
    suma_->setObjectName(QStringLiteral("SumaStrGrid"));
    UstawTabele(suma_);
    suma_->setRowCount(1);
    suma_->horizontalHeader()->hide();
    suma_->setSelectionMode(QAbstractItemView::NoSelection);
    suma_->setFocusPolicy(Qt::NoFocus);
    suma_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    suma_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    suma_->setFixedHeight(WysokoscWierszaTabeli + 2 * suma_->frameWidth());
    QFont pogrubiona = suma_->font();
    pogrubiona.setBold(true);
    suma_->setFont(pogrubiona);
    // The totals' header is hidden and cannot be dragged, so widths need to pass in this one
    // direction only.
    connect(tabela_->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int c, int, int szerokosc) { suma_->setColumnWidth(c, szerokosc); });
    // The totals' own scroll bar is hidden but still sets its offset, and so it can follow the
    // table's.
    connect(tabela_->horizontalScrollBar(), &QScrollBar::valueChanged, suma_->horizontalScrollBar(),
            &QScrollBar::setValue);

    uwagi_->setObjectName(QStringLiteral("UwagiLbl"));
    uwagi_->setStyleSheet(QStringLiteral("color: maroon;"));

    auto* kopiuj = Przycisk("&Kopiuj", "KopiujBtn", this);
    kopiuj->setToolTip(QStringLiteral("Kopiuj tabelę do schowka jako tekst z tabulatorami"));
    auto* miejsca = Przycisk("&Miejsca ...", "MiejscaBtn", this);
    auto* ewidencja = Przycisk("&Ewidencja przebiegu ...", "EwidencjaBtn", this);
    auto* zamknij = Przycisk("&Zamknij", "ZamknijBtn", this);

    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(uwagi_, 1);
    przyciski->addWidget(kopiuj);
    przyciski->addWidget(miejsca);
    przyciski->addWidget(ewidencja);
    przyciski->addWidget(zamknij);
    auto* uklad = new QVBoxLayout(this);
    uklad->setSpacing(0);
    uklad->addWidget(tabela_, 1);
    uklad->addWidget(suma_);
    uklad->addSpacing(8);
    uklad->addLayout(przyciski);

    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PrzejazdyMenu"));
    QAction* dodaj = menu->addAction(QStringLiteral("Dodaj miejsce ..."));
    dodaj->setObjectName(QStringLiteral("DodajMiejsceMn"));

    // The order goes along, so that the copy can follow the rows as the user sorted them.
    connect(kopiuj, &QPushButton::clicked, this, [this] {
        if (przejazdy_)
            przejazdy_->KopiujClick(Kolejnosc());
    });
    auto* skrot = new QShortcut(QKeySequence::Copy, this);
    connect(skrot, &QShortcut::activated, kopiuj, &QPushButton::click);
    connect(miejsca, &QPushButton::clicked, this, [this] {
        if (przejazdy_)
            przejazdy_->MiejscaClick();
    });
    connect(ewidencja, &QPushButton::clicked, this, [this] {
        if (przejazdy_)
            przejazdy_->EwidencjaClick();
    });
    connect(zamknij, &QPushButton::clicked, this, &QDialog::accept);
    // The close box, Esc and "Zamknij" all end here.
    connect(this, &QDialog::finished, this, [this] {
        // Closing only hides the window object; the rows are dropped here and Pokaz fills them in
        // again at the next opening.
        tabela_->setRowCount(0);
        if (przejazdy_)
            przejazdy_->OknoZamkniete();
    });
    connect(tabela_, &QTableWidget::itemSelectionChanged, this, [this] {
        // While Wypelnij rebuilds the rows and puts the selection back, nothing is reported, since
        // the user chose nothing.
        if (const auto p = Zaznaczony(); p && przejazdy_ && !wypelnianie_)
            przejazdy_->Zaznaczono(*p);
    });
    connect(tabela_, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint& gdzie) {
        const QTableWidgetItem* komorka = tabela_->itemAt(gdzie);
        if (!komorka)
            return;
        // The menu's action asks Zaznaczony for the trip, so the clicked row has to be selected
        // before the menu opens.
        tabela_->selectRow(komorka->row());
        const bool naKoncu = komorka->column() == KolumnaDokad || komorka->column() == KolumnaKonca;
        // popup returns at once and the action fires later, so the menu itself carries which end
        // of the trip was clicked.
        menu->setProperty("naKoncu", naKoncu);
        menu->popup(tabela_->viewport()->mapToGlobal(gdzie));
    });
    connect(dodaj, &QAction::triggered, this, [this, menu] {
        if (const auto p = Zaznaczony(); p && przejazdy_)
            przejazdy_->DodajMiejsceClick(*p, menu->property("naKoncu").toBool());
    });
}

// Only the address of przejazdy is kept, so it has to outlive the use of this window. The
// Ewidencja window gets its own logic before both windows are handed over.
void TPrzejazdyFrm::Podlacz(PrzejazdyTrasy& przejazdy, TEwidencjaFrm& ewidencja) {
    przejazdy_ = &przejazdy;
    ewidencja.Podlacz(przejazdy.Ewidencja());
    przejazdy.Podlacz(this, &ewidencja);
}

// Returns the trip's index, not its row: trip 5 sorted to the top gives 5, not 0. With nothing
// selected, or no cell in column 0 of that row, there is no value.
std::optional<std::size_t> TPrzejazdyFrm::Zaznaczony() const {
    const QList<QTableWidgetItem*> wybrane = tabela_->selectedItems();
    if (wybrane.isEmpty())
        return std::nullopt;
    const QTableWidgetItem* pierwsza = tabela_->item(wybrane.front()->row(), 0);
    return pierwsza ? std::optional<std::size_t>(pierwsza->data(Qt::UserRole).toULongLong())
                    : std::nullopt;
}

// The trips' indices from the top row down: with trip 2 shown first, then 0 and 1, the result is
// {2, 0, 1}.
std::vector<std::size_t> TPrzejazdyFrm::Kolejnosc() const {
    std::vector<std::size_t> w;
    for (int r = 0; r < tabela_->rowCount(); ++r)
        if (const QTableWidgetItem* k = tabela_->item(r, 0))
            w.push_back(k->data(Qt::UserRole).toULongLong());
    return w;
}

// Rebuilds all rows and the totals, keeping the user's sorting and, by trip index, the selection.
// That index means the same trip only if the new table lists the same trips in the same order;
// otherwise the caller clears the selection first.
void TPrzejazdyFrm::Wypelnij(const TabelaPrzejazdow& t) {
    wypelnianie_ = true;
    // Read before clearContents, which deletes the cells that hold the index.
    const auto wybrany = Zaznaczony();
    // With sorting on, setting a cell in the sorted column could move its row at once, and the
    // rest of the row's cells would land in another one.
    tabela_->setSortingEnabled(false);
    tabela_->clearContents();
    tabela_->setRowCount(static_cast<int>(t.Wiersze.size()));
    for (std::size_t r = 0; r < t.Wiersze.size(); ++r) {
        const WierszPrzejazdu& w = t.Wiersze[r];
        for (int c = 0; c < KolumnyPrzejazdow; ++c) {
            const auto i = static_cast<std::size_t>(c);
            auto* k = new KomorkaPrzejazdu(Q(TekstKomorki(w, c)), w.Klucze[i]);
            k->setTextAlignment(Wyrownanie(c));
            // Column 0 carries the index that Zaznaczony, Kolejnosc and the search below read
            // back.
            if (c == 0)
                k->setData(Qt::UserRole, static_cast<qulonglong>(r));
            // The table takes ownership of the cell.
            tabela_->setItem(static_cast<int>(r), c, k);
        }
    }
    tabela_->setSortingEnabled(true); // sorts again by the column the user chose
    for (int c = 0; c < KolumnyPrzejazdow; ++c) {
        // A plain item is enough here, for the totals are never sorted.
        auto* k = new QTableWidgetItem(Q(TekstKomorki(t.Razem, c)));
        k->setTextAlignment(Wyrownanie(c));
        suma_->setItem(0, c, k);
    }
    uwagi_->setText(Q(t.Uwagi));
    // Sorting may have moved the trip, so it is looked up by index over all rows. If the new table
    // is shorter and lacks that index, nothing is selected.
    if (wybrany)
        for (int r = 0; r < tabela_->rowCount(); ++r)
            if (tabela_->item(r, 0)->data(Qt::UserRole).toULongLong() == *wybrany)
                tabela_->selectRow(r);
    wypelnianie_ = false;
}

// Fills the table only when the window is hidden. An already visible one ignores the argument,
// keeps its rows, sorting and selection, and just comes to the front.
void TPrzejazdyFrm::Pokaz(const TabelaPrzejazdow& tabela) {
    if (!isVisible()) {
        // Cleared before Wypelnij, which would otherwise carry an old selection over to the new
        // trips.
        tabela_->clearSelection();
        tabela_->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
        Wypelnij(tabela);
        PostawObok(this, parentWidget() ? parentWidget()->window() : nullptr);
    }
    show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) // it has no stacking
        raise();
    activateWindow();
}

// For a different set of trips: an old index would point to some other trip, so the selection
// goes, while the chosen sorting stays.
void TPrzejazdyFrm::ZmienPrzejazdy(const TabelaPrzejazdow& tabela) {
    tabela_->clearSelection();
    Wypelnij(tabela);
}

// For the same trips with changed contents: the selected index is kept and selected again.
void TPrzejazdyFrm::Odswiez(const TabelaPrzejazdow& tabela) {
    Wypelnij(tabela);
}

void TPrzejazdyFrm::DoSchowka(const std::string& tekst) {
    QApplication::clipboard()->setText(Q(tekst));
}

// No value means that the user cancelled. PodmianaPytaniaOMiejsce, when set, answers in place of
// the dialog, so no modal window opens.
std::optional<NoweMiejsce> TPrzejazdyFrm::PytajOMiejsce(const PropozycjaMiejsca& propozycja) {
    if (PodmianaPytaniaOMiejsce)
        return PodmianaPytaniaOMiejsce(propozycja);
    TNoweMiejsceFrm okno(propozycja, this);
    if (okno.exec() != QDialog::Accepted)
        return std::nullopt;
    return okno.Wynik();
}

// The dialog runs sprawdz each time OK is pressed, so a list returned from it has passed the
// check. PodmianaEdycjiMiejsc, when set, receives sprawdz and decides itself whether to call it.
std::optional<std::vector<Miejsce>> TPrzejazdyFrm::EdytujMiejsca(
    const std::vector<Miejsce>& miejsca,
    const std::function<std::string(const std::vector<Miejsce>&)>& sprawdz) {
    if (PodmianaEdycjiMiejsc)
        return PodmianaEdycjiMiejsc(miejsca, sprawdz);
    TMiejscaFrm okno(miejsca, sprawdz, this);
    if (okno.exec() != QDialog::Accepted)
        return std::nullopt;
    return okno.Wynik();
}

TNoweMiejsceFrm::TNoweMiejsceFrm(const PropozycjaMiejsca& p, QWidget* rodzic)
    : QDialog(rodzic), nazwa_(new QLineEdit(this)), promien_(new QSpinBox(this)),
      koniec_(new QRadioButton(QStringLiteral("Koniec przejazdu: ") + Q(p.Koniec), this)) {
    setObjectName(QStringLiteral("NoweMiejsceFrm"));
    setWindowTitle(QStringLiteral("Dodaj miejsce"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    nazwa_->setObjectName(QStringLiteral("NazwaEdt"));
    nazwa_->setMaxLength(NajdluzszaNazwaMiejsca);
    nazwa_->setMinimumWidth(220);
    promien_->setObjectName(QStringLiteral("PromienEdt"));
    // The range comes before the value: a new spin box allows 0 to 99, and setValue cuts its
    // argument to the range in force.
    promien_->setRange(1, NajwiekszyPromien);
    promien_->setValue(DomyslnyPromien);
    promien_->setSuffix(QStringLiteral(" m"));
    // Radio buttons with one parent exclude each other, so Wynik needs only koniec_ and this one
    // can stay local.
    auto* poczatek = new QRadioButton(QStringLiteral("Początek przejazdu: ") + Q(p.Poczatek), this);
    poczatek->setObjectName(QStringLiteral("PoczatekRBtn"));
    koniec_->setObjectName(QStringLiteral("KoniecRBtn"));
    (p.NaKoncu ? koniec_ : poczatek)->setChecked(true);

    auto* pola = new QFormLayout;
    pola->addRow(QStringLiteral("Nazwa:"), nazwa_);
    pola->addRow(QStringLiteral("Promień:"), promien_);
    auto* przyciski = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    przyciski->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    przyciski->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Anuluj"));
    connect(przyciski, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(przyciski, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(poczatek);
    uklad->addWidget(koniec_);
    uklad->addLayout(pola);
    uklad->addWidget(przyciski);
}

// The name is returned as typed, neither trimmed nor checked for being empty; the radius is
// already held within the spin box's range.
NoweMiejsce TNoweMiejsceFrm::Wynik() const {
    return {nazwa_->text().toStdString(), promien_->value(), koniec_->isChecked()};
}

namespace {
// The values are the table's column numbers. The header labels follow this order, and the width
// sum runs from SzerokoscMiejsca to PromienMiejsca.
enum KolumnaMiejsca { NazwaMiejsca, SzerokoscMiejsca, DlugoscMiejsca, PromienMiejsca };
} // namespace

// Edits live in the table cells alone; miejsca_ keeps the list as it was given, and Wynik joins
// the two.
TMiejscaFrm::TMiejscaFrm(const std::vector<Miejsce>& miejsca,
                         std::function<std::string(const std::vector<Miejsce>&)> sprawdz,
                         QWidget* rodzic)
    : QDialog(rodzic), miejsca_(miejsca), sprawdz_(std::move(sprawdz)),
      tabela_(new QTableWidget(this)) {
    setObjectName(QStringLiteral("MiejscaFrm"));
    setWindowTitle(QStringLiteral("Miejsca"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setSizeGripEnabled(true);
    tabela_->setObjectName(QStringLiteral("MiejscaStrGrid"));
    tabela_->setColumnCount(4);
    tabela_->setHorizontalHeaderLabels({QStringLiteral("Nazwa"), QStringLiteral("Szerokość"),
                                        QStringLiteral("Długość"), QStringLiteral("Promień (m)")});
    TabelaWierszy(tabela_);
    OgraniczDlugosc(tabela_, NazwaMiejsca, NajdluzszaNazwaMiejsca);
    tabela_->setRowCount(static_cast<int>(miejsca_.size()));
    for (std::size_t i = 0; i < miejsca_.size(); ++i) {
        const Miejsce& m = miejsca_[i];
        const int r = static_cast<int>(i);
        auto* nazwa = new QTableWidgetItem(Q(m.Nazwa));
        // The index into miejsca_ travels with the row: after row 0 is removed, the new row 0
        // still carries 1.
        nazwa->setData(Qt::UserRole, static_cast<qulonglong>(i));
        tabela_->setItem(r, NazwaMiejsca, nazwa);
        // A stored place keeps its position: it is where a trip ended.
        for (const auto& [c, tekst] :
             {std::pair{SzerokoscMiejsca, StopnieMinutySekundyZLiczby(m.Szerokosc, true)},
              std::pair{DlugoscMiejsca, StopnieMinutySekundyZLiczby(m.Dlugosc, false)}}) {
            auto* k = new QTableWidgetItem(Q(tekst));
            // Wynik takes a stored position from miejsca_ and not from this text, so an edit here
            // would be lost.
            k->setFlags(k->flags() & ~Qt::ItemIsEditable);
            tabela_->setItem(r, c, k);
        }
        auto* promien = new QTableWidgetItem(QString::number(m.Promien));
        promien->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tabela_->setItem(r, PromienMiejsca, promien);
    }
    // The name takes the room left; the other columns are as wide as the widest position, so
    // that every column shows whole without scrolling sideways.
    QHeaderView* naglowek = tabela_->horizontalHeader();
    naglowek->setSectionResizeMode(NazwaMiejsca, QHeaderView::Stretch);
    const QFontMetrics miara(tabela_->font());
    // The style's text margin on both sides of a cell, plus 8 pixels to spare: a metric of 2 gives
    // 2 * 3 + 8 = 14.
    const int margines =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tabela_) + 1) + 8;
    for (const auto& [c, najszerszy] :
         {std::pair{SzerokoscMiejsca, "90°00'00\"S"}, std::pair{DlugoscMiejsca, "180°00'00\"W"},
          std::pair{PromienMiejsca, "100000"}}) {
        // Fitting to the contents comes first, and the widest sample can then only widen the
        // column.
        tabela_->resizeColumnToContents(c); // its header and its cells
        tabela_->setColumnWidth(
            c, std::max(tabela_->columnWidth(c),
                        miara.horizontalAdvance(QString::fromUtf8(najszerszy)) + margines));
    }
    // The name column stretches with the window, so its width is not known yet and a fixed 220
    // stands in for it.
    int szerokosc = 220; // the name's own
    for (int c = SzerokoscMiejsca; c <= PromienMiejsca; ++c)
        szerokosc += tabela_->columnWidth(c);
    resize(szerokosc + 2 * tabela_->frameWidth() + 40, 320);

    auto* dodaj = new QPushButton(QStringLiteral("&Dodaj"), this);
    dodaj->setObjectName(QStringLiteral("DodajBtn"));
    dodaj->setToolTip(QStringLiteral("Nowe miejsce: nazwa, położenie i promień"));
    // In a dialog a push button is auto-default, so Enter could press this one instead of OK.
    dodaj->setAutoDefault(false);
    connect(dodaj, &QPushButton::clicked, this, &TMiejscaFrm::Dodaj);
    auto* usun = new QPushButton(QStringLiteral("&Usuń"), this);
    usun->setObjectName(QStringLiteral("UsunBtn"));
    usun->setAutoDefault(false);
    connect(usun, &QPushButton::clicked, this, [this] {
        // With no current cell the row is -1 and nothing happens. The removal touches only the
        // table, so Cancel still drops it.
        if (const int r = tabela_->currentRow(); r >= 0)
            tabela_->removeRow(r);
    });
    auto* przyciski = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    przyciski->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    przyciski->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Anuluj"));
    przyciski->addButton(dodaj, QDialogButtonBox::ActionRole);
    przyciski->addButton(usun, QDialogButtonBox::ActionRole);
    // accept is virtual, so OK reaches TMiejscaFrm::accept and its check first.
    connect(przyciski, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(przyciski, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(tabela_, 1);
    uklad->addWidget(przyciski);
}

// A new row to type the place in, its name edited first; it has no stored place behind it.
void TMiejscaFrm::Dodaj() {
    const int r = tabela_->rowCount();
    tabela_->insertRow(r);
    // No index is stored under Qt::UserRole, which is how Wynik tells a new row from a stored
    // place.
    tabela_->setItem(r, NazwaMiejsca, new QTableWidgetItem);
    // These cells stay editable, unlike those of stored places. They have to exist even when
    // empty, since Wynik reads every cell without testing for null.
    for (const int c : {SzerokoscMiejsca, DlugoscMiejsca})
        tabela_->setItem(r, c, new QTableWidgetItem);
    auto* promien = new QTableWidgetItem(QString::number(DomyslnyPromien));
    promien->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tabela_->setItem(r, PromienMiejsca, promien);
    tabela_->setCurrentCell(r, NazwaMiejsca);
    tabela_->editItem(tabela_->item(r, NazwaMiejsca));
}

// Builds the list in row order, leaving out removed places. Also called by accept before the
// dialog closes, so it has to cope with half-typed rows.
std::vector<Miejsce> TMiejscaFrm::Wynik() const {
    std::vector<Miejsce> w;
    const auto Tekst = [this](int r, int c) { return tabela_->item(r, c)->text().toStdString(); };
    for (int r = 0; r < tabela_->rowCount(); ++r) {
        const QVariant indeks = tabela_->item(r, NazwaMiejsca)->data(Qt::UserRole);
        Miejsce m;
        if (indeks.isValid()) {
            // The whole stored place is copied and only its name and radius are replaced below, so
            // its position stays exact.
            m = miejsca_[indeks.toULongLong()];
        } else {
            // A position that cannot be read is NaN, which the check names for the user.
            const double brak = std::nan("");
            m.Szerokosc = LiczbaStopni(Tekst(r, SzerokoscMiejsca), true).value_or(brak);
            m.Dlugosc = LiczbaStopni(Tekst(r, DlugoscMiejsca), false).value_or(brak);
        }
        m.Nazwa = Tekst(r, NazwaMiejsca);
        const QString promien = tabela_->item(r, PromienMiejsca)->text().trimmed();
        // A radius that does not read as a whole number becomes 0, which is left to sprawdz_ to
        // judge.
        m.Promien = LiczbaScisleInt(promien.toStdString()).value_or(0);
        w.push_back(std::move(m));
    }
    return w;
}

// A non-empty text from sprawdz_ is shown as a warning and the dialog stays open with all that was
// typed. Without a sprawdz_ the list is accepted as it is.
void TMiejscaFrm::accept() {
    if (const std::string blad = sprawdz_ ? sprawdz_(Wynik()) : std::string(); !blad.empty()) {
        QMessageBox::warning(this, QStringLiteral("Uwaga!"), Q(blad));
        return;
    }
    QDialog::accept();
}

} // namespace trasograf
