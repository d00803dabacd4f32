/*
 * Shows a long route through a table view that holds only the lines in sight, with a separate
 * scroll bar that moves over the whole route. The model's top row is the shared position: the
 * scroll bar, wheel and keys change it, and its change signal then refits the number column, the
 * scroll bar and the highlight. The selection is kept as a route row number, with 0 for none, and
 * is turned into a view line only for display. Route rows that can be selected run from 1 to
 * LiczbaWierszy() - 1.
 */
#include "ui/TabelaTrasy.h"

#include "ui/ModelTrasy.h"
#include "ui/RysowanieTrasy.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

namespace trasograf {

namespace {
// In pixels. Rozmiesc divides by it to count the lines that fit, so the view's rows must have
// exactly this height.
constexpr int WysokoscWiersza = 17;
constexpr int WierszeNaKrokKolka = 3;
} // namespace

TabelaTrasy::TabelaTrasy(QWidget* rodzic)
    : QWidget(rodzic), model_(new ModelTrasy(this)), widok_(new QTableView(this)),
      przewijanie_(new QScrollBar(Qt::Vertical, this)) {
    setObjectName(QStringLiteral("TrasaStrGrid"));
    widok_->setObjectName(QStringLiteral("TrasaStrGridWidok"));
    widok_->setModel(model_);
    widok_->setItemDelegate(new RysowanieTrasy(widok_));
    widok_->setSelectionBehavior(QAbstractItemView::SelectRows);
    widok_->setSelectionMode(QAbstractItemView::SingleSelection);
    widok_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view's own bar would cover only the lines it holds; przewijanie_ covers the route.
    widok_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    widok_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    widok_->setShowGrid(false);
    widok_->setWordWrap(false);
    widok_->setCornerButtonEnabled(false);
    widok_->verticalHeader()->hide();
    widok_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The minimum is lowered before the default is set, as a larger minimum from the style would
    // keep the rows taller.
    widok_->verticalHeader()->setMinimumSectionSize(WysokoscWiersza);
    widok_->verticalHeader()->setDefaultSectionSize(WysokoscWiersza);
    widok_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    widok_->horizontalHeader()->setHighlightSections(false);
    widok_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    widok_->setStyleSheet(
        QStringLiteral("QTableView { background: white; color: black; font-size: 11px;"
                       " selection-background-color: #0a246a; selection-color: white; }"
                       "QTableView::item { border-bottom: 1px solid #d4d0c8; padding-left: 2px; }"
                       "QHeaderView::section { font-size: 11px; padding: 1px 2px; border: 0;"
                       " border-right: 1px solid #a0a0a0; border-bottom: 1px solid #a0a0a0;"
                       " background: #ececec; }"));
    // Keys arrive at the view and wheel turns at its viewport, so eventFilter has to watch both.
    widok_->installEventFilter(this);
    widok_->viewport()->installEventFilter(this);

    // The bar's value is the top route row itself, hence the start at 1.
    przewijanie_->setRange(1, 1);
    przewijanie_->setSingleStep(1);
    connect(przewijanie_, &QScrollBar::valueChanged, this,
            [this](int v) { model_->UstawGornyWiersz(v); });
    // The view's lines now stand for other route rows, so the highlight has to be placed anew;
    // listeners are told last, when everything agrees.
    connect(model_, &ModelTrasy::GornyWierszZmieniony, this, [this] {
        DopasujKolumneLp();
        DopasujPrzewijanie();
        PokazZaznaczenie();
        emit GornyLewyZmieniony();
    });
    // A reset clears the view's selection, so it is put back here. A row past the new end is
    // forgotten: with 10 rows the last is 9, and a selected 10 becomes 0.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        if (zaznaczony_ >= model_->LiczbaWierszy())
            zaznaczony_ = 0;
        PokazZaznaczenie();
    });
    connect(widok_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &TabelaTrasy::GornyLewyZmieniony);
    connect(widok_, &QTableView::pressed, this, [this](const QModelIndex& i) {
        zaznaczony_ = model_->GornyWiersz() + i.row();
        emit ZaznaczenieZmienione(zaznaczony_);
    });
    Rozmiesc();
}

void TabelaTrasy::UstawGornyWiersz(qint64 wiersz) {
    model_->UstawGornyWiersz(wiersz);
}

qint64 TabelaTrasy::GornyWiersz() const {
    return model_->GornyWiersz();
}

// Lets the user select several rows and drag column widths. zaznaczony_ still holds a single row,
// the one last pressed or set by Zaznacz.
void TabelaTrasy::UstawOpcjePolaczenia() {
    widok_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    widok_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

void TabelaTrasy::resizeEvent(QResizeEvent* zdarzenie) {
    QWidget::resizeEvent(zdarzenie);
    Rozmiesc();
}

// Places the view and the bar side by side and tells the model how many lines fit. Room for the
// horizontal bar is kept whether or not it shows. With height 400, a header of 20 and a bar of 14,
// 364 pixels remain, which gives 21 lines; a tiny window still gets 1.
void TabelaTrasy::Rozmiesc() {
    const int szerokoscPaska = przewijanie_->sizeHint().width();
    widok_->setGeometry(0, 0, width() - szerokoscPaska, height());
    przewijanie_->setGeometry(width() - szerokoscPaska, 0, szerokoscPaska, height());
    const int naglowek = widok_->horizontalHeader()->sizeHint().height();
    const int pasek = widok_->horizontalScrollBar()->sizeHint().height();
    const int linie = std::max(1, (height() - naglowek - pasek - 2) / WysokoscWiersza);
    model_->UstawWidoczneWiersze(linie);
    // The page step and the highest top row depend on the line count, so the bar is refitted even
    // when the top row stays.
    DopasujPrzewijanie();
}

// The L.p. column grows to the widest number of the route with its power-on mark; it never
// gets narrower than it was set.
void TabelaTrasy::DopasujKolumneLp() {
    const qint64 ostatni = model_->LiczbaWierszy() - 1;
    // This runs at every change of the top row; measuring is needed only when the last row number
    // differs.
    if (ostatni == ostatniLp_)
        return;
    ostatniLp_ = ostatni;
    // Applies the style sheet first, so that its font is the one measured.
    widok_->ensurePolished();
    QStyleOptionViewItem opcje;
    opcje.initFrom(widok_);
    opcje.font = widok_->font();
    opcje.fontMetrics = QFontMetrics(opcje.font);
    opcje.features = QStyleOptionViewItem::HasDisplay;
    opcje.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // With 1500 rows the text measured is "1499 | Wł."; an empty route is measured as row 1.
    opcje.text = QString::number(std::max<qint64>(ostatni, 1)) + QStringLiteral(" | Wł.");
    const int potrzebna =
        widok_->style()->sizeFromContents(QStyle::CT_ItemViewItem, &opcje, QSize(), widok_).width();
    if (potrzebna > widok_->columnWidth(0))
        widok_->setColumnWidth(0, potrzebna);
}

// The scroll bar spans every top row the grid can take.
void TabelaTrasy::DopasujPrzewijanie() {
    // setRange and setValue can emit valueChanged, which sets the model's top row and leads back
    // here; the flag ends that circle.
    if (synchronizacja_)
        return;
    synchronizacja_ = true;
    // The bar works in int, so a larger row number is cut to the int maximum before the cast.
    const auto najwyzszy = static_cast<int>(
        std::min<qint64>(model_->NajwyzszyGornyWiersz(), std::numeric_limits<int>::max()));
    // The range comes before the value, because setValue clamps to the current range.
    przewijanie_->setRange(1, najwyzszy);
    przewijanie_->setPageStep(model_->WidoczneWiersze());
    przewijanie_->setValue(static_cast<int>(model_->GornyWiersz()));
    synchronizacja_ = false;
}

void TabelaTrasy::PokazZaznaczenie() {
    const qint64 linia = zaznaczony_ - model_->GornyWiersz();
    if (zaznaczony_ > 0 && linia >= 0 && linia < model_->rowCount())
        widok_->selectRow(static_cast<int>(linia));
    else
        widok_->clearSelection();
}

// Selects a route row, clamped to the existing ones, and scrolls just far enough to show it. With
// 20 lines and top row 40, row 65 makes 46 the top row and stands on the last line. Does nothing
// when there are no data rows, and does not emit ZaznaczenieZmienione.
void TabelaTrasy::Zaznacz(qint64 wiersz) {
    const qint64 ostatni = model_->LiczbaWierszy() - 1;
    if (ostatni < 1)
        return;
    zaznaczony_ = std::clamp<qint64>(wiersz, 1, ostatni);
    const qint64 gora = model_->GornyWiersz();
    const int linie = model_->WidoczneWiersze();
    if (zaznaczony_ < gora)
        model_->UstawGornyWiersz(zaznaczony_);
    else if (zaznaczony_ >= gora + linie)
        model_->UstawGornyWiersz(zaznaczony_ - linie + 1);
    // Needed for a row already in sight, where the top row does not change and no signal places
    // the highlight.
    PokazZaznaczenie();
}

// Emits only if the clamped row differs, so Down held on the last row sends nothing more.
void TabelaTrasy::ZaznaczKlawiszem(qint64 wiersz) {
    const qint64 byl = zaznaczony_;
    Zaznacz(wiersz);
    if (zaznaczony_ != byl)
        emit ZaznaczenieZmienione(zaznaczony_);
}

bool TabelaTrasy::eventFilter(QObject* obiekt, QEvent* zdarzenie) {
    if (obiekt == widok_->viewport() && zdarzenie->type() == QEvent::Wheel) {
        const auto* kolko = static_cast<QWheelEvent*>(zdarzenie);
        // One wheel notch is 120 units and positive away from the user: from top row 100 it leads
        // to 97. Limits are left to the model.
        const int kroki = kolko->angleDelta().y() / 120;
        if (kroki != 0)
            model_->UstawGornyWiersz(model_->GornyWiersz() - kroki * WierszeNaKrokKolka);
        return true;
    }
    if (obiekt == widok_ && zdarzenie->type() == QEvent::KeyPress) {
        const auto* klawisz = static_cast<QKeyEvent*>(zdarzenie);
        // With nothing selected, the keys count from the top row in sight.
        const qint64 biezacy = zaznaczony_ > 0 ? zaznaczony_ : model_->GornyWiersz();
        const int strona = model_->WidoczneWiersze();
        switch (klawisz->key()) {
        case Qt::Key_Down:
            // The first Down without a selection takes the top row itself instead of skipping it.
            // Steps past either end are clamped in Zaznacz.
            ZaznaczKlawiszem(biezacy + (zaznaczony_ > 0 ? 1 : 0));
            return true;
        case Qt::Key_Up:
            ZaznaczKlawiszem(biezacy - 1);
            return true;
        case Qt::Key_PageDown:
            ZaznaczKlawiszem(biezacy + strona);
            return true;
        case Qt::Key_PageUp:
            ZaznaczKlawiszem(biezacy - strona);
            return true;
        // Home and End move over the route only with Ctrl; without it they go on to the view.
        case Qt::Key_Home:
            if (klawisz->modifiers() & Qt::ControlModifier) {
                ZaznaczKlawiszem(1);
                return true;
            }
            break;
        case Qt::Key_End:
            if (klawisz->modifiers() & Qt::ControlModifier) {
                ZaznaczKlawiszem(model_->LiczbaWierszy() - 1);
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(obiekt, zdarzenie);
}

} // namespace trasograf
