/*
 * Shows one month as a table of days and passes the user's choices to a Kalendarz object. The
 * constructor lays out the widgets and Podlacz then ties in the Kalendarz; until that call the
 * month and today buttons do nothing. The way back is PokazMiesiac, which stores the grid and the
 * marked day and refills the cells from them. Wybrano and the double click look a cell up in that
 * stored grid, so the table and dni_ must change together.
 */
#include "ui/Kalndrz.h"

#include "app/Kalendarz.h"
#include "app/LogikaGlowna.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace trasograf {

namespace {
constexpr int SzerokoscKomorki = 34;
constexpr int WysokoscKomorki = 22;
} // namespace

TKalendarzFrm::TKalendarzFrm(QWidget* rodzic) : QDialog(rodzic) {
    setObjectName(QStringLiteral("KalendarzFrm"));
    setWindowTitle(QStringLiteral("Kalendarz"));
    // CustomizeWindowHint turns the default decorations off, so the title bar keeps just the title
    // and the close button named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    porzedMies_ = new QToolButton(this);
    porzedMies_->setObjectName(QStringLiteral("PorzedMiesBtn"));
    porzedMies_->setArrowType(Qt::LeftArrow);
    porzedMies_->setToolTip(QStringLiteral("Poprzedni miesiąc"));
    porzedMies_->setFixedSize(24, 22);
    nastMies_ = new QToolButton(this);
    nastMies_->setObjectName(QStringLiteral("NastMiesBtn"));
    nastMies_->setArrowType(Qt::RightArrow);
    nastMies_->setToolTip(QStringLiteral("Następny miesiąc"));
    nastMies_->setFixedSize(24, 22);
    dataLbl_ = new QLabel(this);
    dataLbl_->setObjectName(QStringLiteral("DataLbl"));
    dataLbl_->setAlignment(Qt::AlignCenter);
    QFont pogrubiona = dataLbl_->font();
    pogrubiona.setBold(true);
    dataLbl_->setFont(pogrubiona);

    // Row 0 holds the day names and rows 1 to 6 the weeks, so table row w stands for dni_[w - 1].
    // Six weeks are enough: 31 days starting on a Sunday take 6 + 31 = 37 of the 42 cells.
    siatka_ = new QTableWidget(7, 7, this);
    siatka_->setObjectName(QStringLiteral("Calendar1"));
    siatka_->horizontalHeader()->hide();
    siatka_->verticalHeader()->hide();
    siatka_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    siatka_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    siatka_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    siatka_->setSelectionMode(QAbstractItemView::SingleSelection);
    siatka_->setFont(pogrubiona);
    siatka_->setStyleSheet(QStringLiteral("QTableWidget { background: rgb(201, 252, 202); "
                                          "gridline-color: rgb(150, 200, 150); }"));
    for (int c = 0; c < 7; ++c)
        siatka_->setColumnWidth(c, SzerokoscKomorki);
    for (int w = 0; w < 7; ++w)
        siatka_->setRowHeight(w, WysokoscKomorki);
    // The cells take 7 * 34 = 238 by 7 * 22 = 154 pixels, and the frame is added on both sides.
    // With the scroll bars off, a smaller table would cut off its last column or row.
    siatka_->setFixedSize(7 * SzerokoscKomorki + 2 * siatka_->frameWidth(),
                          7 * WysokoscKomorki + 2 * siatka_->frameWidth());
    // The header row: the short Polish day names, from Monday.
    static constexpr const char* Dni[7] = {"Pn", "Wt", "Śr", "Cz", "Pt", "So", "Nd"};
    for (int c = 0; c < 7; ++c) {
        auto* naglowek = new QTableWidgetItem(QString::fromUtf8(Dni[c]));
        naglowek->setTextAlignment(Qt::AlignCenter);
        // Enabled but not selectable, so that a day name cannot be marked like a day.
        naglowek->setFlags(Qt::ItemIsEnabled);
        naglowek->setForeground(c == 6 ? QColor(170, 0, 0) : QColor(0, 0, 120));
        siatka_->setItem(0, c, naglowek);
    }
    for (int w = 1; w < 7; ++w)
        for (int c = 0; c < 7; ++c) {
            // The items are made once and owned by the table. PokazMiesiac uses item(w, c) without
            // a check, so no cell may be left without one.
            auto* komorka = new QTableWidgetItem;
            komorka->setTextAlignment(Qt::AlignCenter);
            siatka_->setItem(w, c, komorka);
        }

    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setObjectName(QStringLiteral("OKBtn"));
    ok_->setDefault(true);
    anuluj_ = new QPushButton(QStringLiteral("&Anuluj"), this);
    anuluj_->setObjectName(QStringLiteral("AnulujBtn"));
    // With auto-default off here and on the today button, OK stays the button that Enter presses
    // even while one of these has the focus.
    anuluj_->setAutoDefault(false);
    dzis_ = new QPushButton(QStringLiteral("&Dzisiaj"), this);
    dzis_->setObjectName(QStringLiteral("DzisBtn"));
    dzis_->setToolTip(QStringLiteral("Przejdź do dnia dzisiejszego"));
    dzis_->setAutoDefault(false);

    auto* naglowek = new QHBoxLayout;
    naglowek->addWidget(porzedMies_);
    naglowek->addWidget(dataLbl_, 1);
    naglowek->addWidget(nastMies_);
    auto* przyciski = new QHBoxLayout;
    przyciski->setSpacing(6);
    przyciski->addWidget(ok_);
    przyciski->addWidget(anuluj_);
    przyciski->addStretch();
    przyciski->addWidget(dzis_);
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(8, 6, 8, 8);
    uklad->setSpacing(6);
    uklad->addLayout(naglowek);
    uklad->addWidget(siatka_);
    uklad->addLayout(przyciski);
    uklad->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(anuluj_, &QPushButton::clicked, this, &QDialog::reject);
    connect(porzedMies_, &QToolButton::clicked, this, [this] {
        if (kalendarz_)
            kalendarz_->PorzedMiesBtnClick();
    });
    connect(nastMies_, &QToolButton::clicked, this, [this] {
        if (kalendarz_)
            kalendarz_->NastMiesBtnClick();
    });
    connect(dzis_, &QPushButton::clicked, this, [this] {
        if (kalendarz_)
            kalendarz_->DzisBtnClick();
    });
    // Moves by the arrow keys arrive through this signal. cellClicked is needed besides, since a
    // click on the cell already current changes nothing here; a click on another day can bring
    // both, so Calendar1Click may get one day twice.
    connect(siatka_, &QTableWidget::currentCellChanged, this,
            [this](int w, int c, int, int) { Wybrano(w, c); });
    connect(siatka_, &QTableWidget::cellClicked, this, &TKalendarzFrm::Wybrano);
    // A double click picks the day and closes, as a month view usually does.
    connect(siatka_, &QTableWidget::cellDoubleClicked, this, [this](int w, int c) {
        // The header row is ruled out first, as w - 1 would index before the grid.
        if (w >= 1 && dni_[static_cast<std::size_t>(w - 1)][static_cast<std::size_t>(c)] > 0)
            accept();
    });
}

void TKalendarzFrm::Podlacz(LogikaGlowna& logika) {
    // The pointer is borrowed, so the Kalendarz has to outlive the dialog's use of it.
    kalendarz_ = &logika.KalendarzFiltru();
    kalendarz_->FormCreate();
}

// Takes a table position, not a grid one. The header row and the -1 that Qt sends for no current
// cell are dropped.
void TKalendarzFrm::Wybrano(int wiersz, int kolumna) {
    if (!kalendarz_ || wiersz < 1 || kolumna < 0)
        return;
    const int dzien = dni_[static_cast<std::size_t>(wiersz - 1)][static_cast<std::size_t>(kolumna)];
    if (dzien > 0)
        kalendarz_->Calendar1Click(dzien);
    else
        PokazMiesiac(dataLbl_->text().toStdString(), dni_, dzien_); // the mark stays where it was
}

bool TKalendarzFrm::PokazModalnie() {
    // The size is settled before centring, as rect() is used in it: on a work area of 1920 by 1040
    // at (0, 0) a dialog of 260 by 220 moves to (959 - 129, 519 - 109) = (830, 410).
    if (const QScreen* ekran = (parentWidget() ? parentWidget()->screen() : screen())) {
        adjustSize();
        move(ekran->availableGeometry().center() - rect().center());
    }
    siatka_->setFocus();
    return exec() == QDialog::Accepted;
}

void TKalendarzFrm::PokazMiesiac(const std::string& tytul, const SiatkaMiesiaca& dni, int dzien) {
    // dni may be dni_ itself, when Wybrano calls, so dni_ must not be cleared before this copy.
    dni_ = dni;
    dzien_ = dzien;
    dataLbl_->setText(QString::fromStdString(tytul));
    // Without the block setCurrentItem would emit currentCellChanged, and Wybrano would report the
    // day just shown as if the user had picked it.
    const QSignalBlocker blokada(siatka_);
    siatka_->clearSelection();
    for (int w = 1; w < 7; ++w)
        for (int c = 0; c < 7; ++c) {
            const int d = dni[static_cast<std::size_t>(w - 1)][static_cast<std::size_t>(c)];
            QTableWidgetItem* komorka = siatka_->item(w, c);
            komorka->setText(d > 0 ? QString::number(d) : QString());
            komorka->setFlags(d > 0 ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
            komorka->setForeground(c == 6 ? QColor(170, 0, 0) : QColor(0, 0, 0));
            // A dzien of 0, or one that is not in the grid, leaves no day selected, because the
            // selection was cleared above.
            if (d > 0 && d == dzien) {
                siatka_->setCurrentItem(komorka);
                komorka->setSelected(true);
            }
        }
}

} // namespace trasograf
