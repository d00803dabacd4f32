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
    // Unselected: silver under the dark text. Selected: the selection's light text over its
    // colour greyed, so that the row reads as selected and is still told from a plain one.
    // The text keeps its place and the row lines stay visible.
    const bool zaznaczony = opcje.state & QStyle::State_Selected;
    QStyleOptionViewItem wlaczenie(opcje);
    if (!zaznaczony)
        wlaczenie.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    QStyledItemDelegate::paint(p, wlaczenie, indeks);
    const QRect r = opcje.rect;
    p->save();
    p->setCompositionMode(zaznaczony ? QPainter::CompositionMode_Lighten
                                     : QPainter::CompositionMode_Darken);
    p->fillRect(QRect(QPoint(r.left(), r.top() + 1), QPoint(r.right(), r.bottom() - 1)),
                zaznaczony ? KolorZaznaczonegoWlaczenia : KolorWlaczenia);
    p->restore();
}

} // namespace trasograf
