/*
 * Small helpers for the dialogs: they turn a field's date into the program's day and back, place a
 * new window beside another, and give buttons and tables a common look. They keep no state; what
 * they create belongs to the parent or table passed in.
 */
#include "ui/ElementyOkien.h"

#include "app/obliczenia/MiejsceOkna.h"
#include "route/DataCzas.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace trasograf {

QDate DataPola(TDataCzas dzien) {
    const RozbitaData d = DekodujDate(dzien);
    return QDate(d.Rok, d.Miesiac, d.Dzien);
}

TDataCzas DzienPola(const QDate& data) {
    // A date that KodujDate refuses becomes day 0.
    return KodujDate(data.year(), data.month(), data.day()).value_or(0);
}

void PostawObok(QWidget* okno, const QWidget* obok) {
    const QScreen* ekran = obok ? obok->screen() : okno->screen();
    // With no window to stand beside, or no screen known, the place is left to the desktop.
    if (!obok || !ekran)
        return;
    const QRect g = obok->frameGeometry();
    const QRect e = ekran->availableGeometry();
    // The frame the desktop draws, known before this window is shown from the other's.
    const QSize ramka = g.size() - obok->geometry().size();
    const GeometriaOkna m =
        MiejsceObok({g.x(), g.y(), g.width(), g.height()}, {e.x(), e.y(), e.width(), e.height()},
                    okno->width() + ramka.width(), okno->height() + ramka.height());
    // MiejsceObok reckons with the frame, resize without it: a 900 wide window in a 2 wide frame
    // asks for 902, and 902 - 2 gives 900 again. The move takes the frame's corner, so nothing is
    // taken off there.
    okno->resize(m.Szerokosc - ramka.width(), m.Wysokosc - ramka.height());
    okno->move(m.Lewo, m.Gora);
}

QPushButton* Przycisk(const char* tekst, const char* nazwa, QWidget* rodzic) {
    auto* b = new QPushButton(QString::fromUtf8(tekst), rodzic);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setAutoDefault(false);
    const int margines = b->style()->pixelMetric(QStyle::PM_ButtonMargin);
    // The ampersand only marks the shortcut letter and takes no room in the drawn caption.
    b->setMinimumWidth(
        b->fontMetrics().horizontalAdvance(QString::fromUtf8(tekst).remove(QLatin1Char('&'))) +
        2 * margines + 8);
    return b;
}

void TabelaWierszy(QTableWidget* tabela) {
    tabela->verticalHeader()->hide();
    tabela->verticalHeader()->setDefaultSectionSize(WysokoscWierszaTabeli);
    tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabela->setSelectionMode(QAbstractItemView::SingleSelection);
}

namespace {
class PoleOgraniczone : public QStyledItemDelegate {
public:
    PoleOgraniczone(int znaki, QObject* rodzic) : QStyledItemDelegate(rodzic), znaki_(znaki) {}
    QWidget* createEditor(QWidget* rodzic, const QStyleOptionViewItem& opcje,
                          const QModelIndex& indeks) const override {
        QWidget* edytor = QStyledItemDelegate::createEditor(rodzic, opcje, indeks);
        if (auto* pole = qobject_cast<QLineEdit*>(edytor))
            pole->setMaxLength(znaki_);
        return edytor;
    }

private:
    int znaki_;
};
} // namespace

void OgraniczDlugosc(QTableWidget* tabela, int kolumna, int znaki) {
    // A view does not own its delegate; the table as parent deletes it.
    tabela->setItemDelegateForColumn(kolumna, new PoleOgraniczone(znaki, tabela));
}

} // namespace trasograf
