#include "ui/RysowanieTrasy.h"

#include <QPainter>

namespace trasograf {

bool WierszWlaczenia(const QString& tekstLp) {
    return tekstLp.endsWith(QStringLiteral("Wł."));
}

void RysowanieTrasy::paint(QPainter* p, const QStyleOptionViewItem& opcje,
                           const QModelIndex& indeks) const {
    const QString lp = indeks.sibling(indeks.row(), 0).data().toString();
    if (!WierszWlaczenia(lp)) {
        QStyledItemDelegate::paint(p, opcje, indeks);
        return;
    }
    // Silver also over a selected row; the text keeps its place and the row lines stay visible.
    QStyleOptionViewItem srebrna(opcje);
    srebrna.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    QStyledItemDelegate::paint(p, srebrna, indeks);
    const QRect r = opcje.rect;
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_Darken);
    p->fillRect(QRect(QPoint(r.left(), r.top() + 1), QPoint(r.right(), r.bottom() - 1)),
                KolorWlaczenia);
    p->restore();
}

} // namespace trasograf
