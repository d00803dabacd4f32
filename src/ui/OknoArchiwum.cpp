/*
 * Shows the archive one month at a time and turns what the user does into calls on ArchiwumTras.
 * That object fills the window back through Pokaz, PokazMiesiac and UstawOkres. PokazMiesiac keeps
 * the month in miesiac_ and fills the list from it in the same order, so a row number in the list
 * is also an index into miesiac_.Dni. While wypelnianie_ is set, changes made by the code itself
 * are not reported as the user's choices; each method that fills the widgets sets it first and
 * clears it at the end.
 */
#include "ui/OknoArchiwum.h"

#include "app/ArchiwumTras.h"
#include "ui/ElementyOkien.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolTip>
#include <QVBoxLayout>

namespace trasograf {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The day under a cell of the calendar's grid: its number, and the month shown or the one
// before or after, whose days fill the first and last rows.
QDate DzienKomorki(const QCalendarWidget& k, const QModelIndex& i) {
    // The grid also has cells with weekday names. Those, and a point outside the cells, give an
    // invalid date.
    bool liczba = false;
    const int dzien = i.data(Qt::DisplayRole).toInt(&liczba);
    if (!i.isValid() || !liczba)
        return {};
    QDate miesiac(k.yearShown(), k.monthShown(), 1);
    // Row 0 holds the weekday names, the weeks start at row 1. For October 2026 with Monday first,
    // row 1 begins with 28, so that cell is 28 September, and row 5 ends with 1, which is 1
    // November. The limits cannot catch a day of the shown month: its days in rows 1 and 2 go no
    // higher than 8, and from row 4 on they start at 15 or later.
    if (i.row() <= 2 && dzien > 20)
        miesiac = miesiac.addMonths(-1);
    else if (i.row() >= 4 && dzien < 15)
        miesiac = miesiac.addMonths(1);
    return QDate(miesiac.year(), miesiac.month(), dzien);
}

} // namespace

// The fields lose their focus while the window is taken apart and say so: nothing of this
// window, already gone by then, may hear it.
TArchiwumFrm::~TArchiwumFrm() {
    // The search goes through the whole tree, so the calendar's inner widgets are cut off too. The
    // lambdas below have this window as their context, so disconnecting from it removes them as
    // well. It must happen here, before the base class deletes the children.
    for (QObject* pole : findChildren<QObject*>())
        pole->disconnect(this);
}

// Creates the widgets, lays them out and connects them. The link to ArchiwumTras comes later, with
// Podlacz, which is why the handlers check archiwum_ before using it.
TArchiwumFrm::TArchiwumFrm(QWidget* rodzic)
    : QDialog(rodzic), powod_(new QLabel(this)), pojazd_(new QComboBox(this)),
      kalendarz_(new QCalendarWidget(this)), dni_(new QListWidget(this)), uwagi_(new QLabel(this)),
      od_(new QDateEdit(this)), do_(new QDateEdit(this)),
      otworz_(Przycisk("&Otwórz", "OtworzBtn", this)),
      ewidencja_(Przycisk("&Ewidencja przebiegu", "EwidencjaBtn", this)) {
    setObjectName(QStringLiteral("ArchiwumFrm"));
    setWindowTitle(QStringLiteral("Archiwum tras"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setSizeGripEnabled(true);

    powod_->setObjectName(QStringLiteral("PowodLbl"));
    powod_->setStyleSheet(QStringLiteral("color: maroon;"));
    powod_->setWordWrap(true);
    powod_->hide();
    pojazd_->setObjectName(QStringLiteral("PojazdCBox"));
    pojazd_->setMinimumWidth(160);
    kalendarz_->setObjectName(QStringLiteral("KalendarzArchiwum"));
    kalendarz_->setGridVisible(true);
    kalendarz_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    kalendarz_->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    kalendarz_->setFirstDayOfWeek(Qt::Monday);
    dni_->setObjectName(QStringLiteral("DniLBox"));
    dni_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    dni_->setToolTip(
        QStringLiteral("Dzień, a z klawiszem Shift lub Ctrl kilka dni: okres do otwarcia"));
    // "2026-11-30  1 234,5 km  81 234 poz." whole, beside the calendar.
    dni_->setMinimumWidth(dni_->fontMetrics().horizontalAdvance(
                              QStringLiteral("2026-11-30  1 234,5 km  81 234 poz.")) +
                          2 * dni_->frameWidth() + 24);
    uwagi_->setObjectName(QStringLiteral("UwagiLbl"));
    uwagi_->setWordWrap(true);
    for (QDateEdit* d : {od_, do_}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    od_->setObjectName(QStringLiteral("OdDniaEdt"));
    do_->setObjectName(QStringLiteral("DoDniaEdt"));
    otworz_->setToolTip(QStringLiteral("Pokaż zapisy okresu jako bieżącą trasę"));
    ewidencja_->setToolTip(
        QStringLiteral("Pokaż okres jako trasę, jej przejazdy i ewidencję przebiegu pojazdu"));
    auto* zamknij = Przycisk("&Zamknij", "ZamknijBtn", this);

    // The buddy lets the letter after & in the label move the focus to the field: Alt+P goes to
    // the vehicle, Alt+D to the first day.
    const auto Podpis = [this](const char* tekst, QWidget* pole) {
        auto* l = new QLabel(QString::fromUtf8(tekst), this);
        l->setBuddy(pole);
        return l;
    };
    auto* gora = new QHBoxLayout;
    gora->addWidget(Podpis("&Pojazd:", pojazd_));
    gora->addWidget(pojazd_);
    gora->addStretch(1);
    auto* srodek = new QGridLayout;
    srodek->addWidget(kalendarz_, 0, 0);
    srodek->addWidget(dni_, 0, 1);
    srodek->addWidget(uwagi_, 1, 0, 1, 2);
    srodek->setColumnStretch(1, 1);
    auto* okres = new QHBoxLayout;
    okres->addWidget(Podpis("O&d:", od_));
    okres->addWidget(od_);
    okres->addSpacing(8);
    okres->addWidget(Podpis("Do:", do_)); // its letters are taken: Od, Otwórz
    okres->addWidget(do_);
    okres->addStretch(1);
    okres->addWidget(otworz_);
    okres->addWidget(ewidencja_);
    okres->addWidget(zamknij);
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(powod_);
    uklad->addLayout(gora);
    uklad->addLayout(srodek, 1);
    uklad->addLayout(okres);
    setTabOrder(pojazd_, kalendarz_);
    setTabOrder(kalendarz_, dni_);
    setTabOrder(dni_, od_);
    setTabOrder(od_, do_);
    setTabOrder(do_, otworz_);
    setTabOrder(otworz_, ewidencja_);
    setTabOrder(ewidencja_, zamknij);

    // The hint over a day of the grid comes from the month's days.
    if (auto* siatka = kalendarz_->findChild<QTableView*>())
        siatka->viewport()->installEventFilter(this);

    // The index is the vehicle's place in the list given to Pokaz. An emptied box reports -1,
    // which must be stopped before the cast, where it would become a huge index.
    connect(pojazd_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!wypelnianie_ && archiwum_ && i >= 0)
            archiwum_->WybranoPojazd(static_cast<std::size_t>(i));
    });
    // PokazMiesiac turns the page too and so raises this signal; without the flag, showing a month
    // would ask for that month again.
    connect(kalendarz_, &QCalendarWidget::currentPageChanged, this, [this](int rok, int miesiac) {
        if (!wypelnianie_ && archiwum_)
            archiwum_->ZmienionoMiesiac(rok, miesiac);
    });
    // A day clicked is the span; its line in the list is selected with it.
    connect(kalendarz_, &QCalendarWidget::clicked, this, [this](QDate dzien) {
        // The list and both date fields change here one after another. Unmuted, with 1 to 3 May in
        // the fields, a click on 5 May would first report a span from 5 to 3 May. The flag has to
        // be cleared before ZmienionoOkres, which otherwise returns without reporting.
        wypelnianie_ = true;
        dni_->clearSelection();
        // A day without records matches no row: nothing is selected in the list, yet the day still
        // becomes the span.
        for (std::size_t i = 0; i < miesiac_.Dni.size(); ++i)
            if (DataPola(miesiac_.Dni[i].Data) == dzien)
                dni_->item(static_cast<int>(i))->setSelected(true);
        od_->setDate(dzien);
        do_->setDate(dzien);
        wypelnianie_ = false;
        ZmienionoOkres();
    });
    connect(dni_, &QListWidget::itemSelectionChanged, this, [this] {
        if (wypelnianie_ || !archiwum_)
            return;
        std::vector<std::size_t> wiersze;
        // The rows come in the selection's own order, not necessarily ascending. When the last
        // selected row is deselected, an empty list is sent.
        for (const QModelIndex& i : dni_->selectionModel()->selectedRows())
            wiersze.push_back(static_cast<std::size_t>(i.row()));
        archiwum_->ZaznaczonoDni(wiersze);
    });
    for (QDateEdit* d : {od_, do_})
        connect(d, &QDateEdit::dateChanged, this, [this] { ZmienionoOkres(); });
    connect(otworz_, &QPushButton::clicked, this, [this] {
        if (archiwum_)
            archiwum_->OtworzClick();
    });
    connect(ewidencja_, &QPushButton::clicked, this, [this] {
        if (archiwum_)
            archiwum_->EwidencjaClick();
    });
    connect(zamknij, &QPushButton::clicked, this, &QDialog::accept);
    // The close box, Esc and "Zamknij" all end here.
    connect(this, &QDialog::finished, this, [this] {
        if (archiwum_)
            archiwum_->OknoZamkniete();
    });
}

// The pointer is set first, so that anything the logic does to the widgets during the second call
// already finds it.
void TArchiwumFrm::Podlacz(ArchiwumTras& archiwum) {
    archiwum_ = &archiwum;
    archiwum.Podlacz(this);
}

// Sends both days whichever field changed, in the order of the fields and without comparing them.
void TArchiwumFrm::ZmienionoOkres() {
    if (!wypelnianie_ && archiwum_)
        archiwum_->ZmienionoOkres(DzienPola(od_->date()), DzienPola(do_->date()));
}

// The "Zamknij" button is not in the list, so the window can still be closed with it while the
// rest is disabled. The reason is visible exactly when the fields are disabled.
void TArchiwumFrm::Dostepne(bool dostepne) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{pojazd_, kalendarz_, dni_, od_, do_, otworz_, ewidencja_})
        w->setEnabled(dostepne);
    powod_->setVisible(!dostepne);
}

void TArchiwumFrm::Pokaz(const std::vector<std::string>& pojazdy, std::size_t wybrany) {
    // A window already open is only brought to the front: its vehicle, days and span stay, and the
    // arguments are not used. A hidden one is filled anew and its list emptied, so PokazMiesiac
    // has to come after this call.
    if (!isVisible()) {
        // Adding the first item to an empty box already selects it, which would be reported as a
        // choice of vehicle 0 before the wanted one is set.
        wypelnianie_ = true;
        pojazd_->clear();
        for (const std::string& p : pojazdy)
            pojazd_->addItem(Q(p));
        pojazd_->setCurrentIndex(static_cast<int>(wybrany));
        dni_->clear();
        uwagi_->clear();
        wypelnianie_ = false;
        Dostepne(true);
        adjustSize(); // its size known before it is placed
        PostawObok(this, parentWidget() ? parentWidget()->window() : nullptr);
    }
    show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) // it has no stacking
        raise();
    activateWindow();
}

void TArchiwumFrm::Niedostepne(const std::string& powod) {
    // What the fields hold is left as it was. They stay disabled until Pokaz opens the window from
    // hidden again.
    powod_->setText(Q(powod));
    Dostepne(false);
}

void TArchiwumFrm::PokazMiesiac(const MiesiacArchiwum& m) {
    wypelnianie_ = true;
    // A copy is kept because calendar clicks and hints look the days up long after this call has
    // ended.
    miesiac_ = m;
    kalendarz_->setCurrentPage(m.Rok, m.Miesiac);
    // An invalid date stands for all days here, so one call removes every mark.
    kalendarz_->setDateTextFormat(QDate(), QTextCharFormat()); // the marks of the month before
    QTextCharFormat zapisany;
    zapisany.setFontWeight(QFont::Bold);
    zapisany.setForeground(QColor(0, 0, 128));
    zapisany.setBackground(QColor(0xd6, 0xe4, 0xf7));
    dni_->clear();
    for (const DzienArchiwum& d : m.Dni) {
        kalendarz_->setDateTextFormat(DataPola(d.Data), zapisany);
        // Creating the item with the list as its parent appends it and gives the list its
        // ownership. The list must stay unsorted, or its rows would no longer match the indices of
        // miesiac_.Dni.
        auto* w = new QListWidgetItem(Q(d.Wiersz), dni_);
        w->setToolTip(Q(d.Podpowiedz));
    }
    uwagi_->setText(Q(m.Uwagi));
    wypelnianie_ = false;
}

// Both fields are set with reports muted, so the logic does not get its own span back half
// changed. Selecting a day also turns the calendar to that day's month, hence the check below: a
// span starting on 28 September leaves an October page where it is.
void TArchiwumFrm::UstawOkres(TDataCzas od, TDataCzas doDnia) {
    wypelnianie_ = true;
    od_->setDate(DataPola(od));
    do_->setDate(DataPola(doDnia));
    // The calendar shows the span's first day where it lies in the month shown.
    if (const QDate d = DataPola(od);
        d.year() == kalendarz_->yearShown() && d.month() == kalendarz_->monthShown())
        kalendarz_->setSelectedDate(d);
    wypelnianie_ = false;
}

QString TArchiwumFrm::Podpowiedz(const QDate& dzien) const {
    for (const DzienArchiwum& d : miesiac_.Dni)
        if (DataPola(d.Data) == dzien)
            return Q(d.Podpowiedz);
    return {};
}

bool TArchiwumFrm::eventFilter(QObject* obiekt, QEvent* zdarzenie) {
    if (zdarzenie->type() == QEvent::ToolTip) {
        auto* siatka = kalendarz_->findChild<QTableView*>();
        // The filter sits on the grid's viewport, which receives the hint event; its position is
        // therefore already in the coordinates indexAt expects.
        if (siatka && obiekt == siatka->viewport()) {
            const auto* pomoc = static_cast<QHelpEvent*>(zdarzenie);
            const QString tekst =
                Podpowiedz(DzienKomorki(*kalendarz_, siatka->indexAt(pomoc->pos())));
            // Moving from a day with records to one without must take the earlier hint away.
            if (tekst.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(pomoc->globalPos(), tekst, siatka->viewport());
            // The event ends here, so the grid does not go on to handle the hint in its own way.
            return true;
        }
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

} // namespace trasograf
