#include "ui/RysowanieTrasy.h"

#include <QPainter>

namespace trasograf {

bool WierszWlaczenia(const QString& tekstLp) { return tekstLp.endsWith(QStringLiteral("Wł.")); }

void RysowanieTrasy::paint(QPainter* p, const QStyleOptionViewItem& opcje,
                           const QModelIndex& indeks) const {
    QStyledItemDelegate::paint(p, opcje, indeks);
    const QString lp = indeks.sibling(indeks.row(), 0).data().toString();
    if (!WierszWlaczenia(lp))
        return;
    // Also over a selected row, leaving the horizontal lines visible.
    const QRect r = opcje.rect;
    p->save();
    p->fillRect(QRect(QPoint(r.left(), r.top() + 1), QPoint(r.right(), r.bottom() - 1)), KolorWlaczenia);
    p->setPen(Qt::black);
    p->setFont(opcje.font);
    p->drawText(r.adjusted(1 + 2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, indeks.data().toString());
    p->restore();
}

} // namespace trasograf
