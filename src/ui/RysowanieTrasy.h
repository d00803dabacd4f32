#pragma once
// Draws the route table's cells; rows of a power-on position ("Wł.") get a silver background.

#include <QStyledItemDelegate>

namespace trasograf {

// The silver of power-on rows.
inline const QColor KolorWlaczenia(192, 192, 192);

bool WierszWlaczenia(const QString& tekstLp);

class RysowanieTrasy : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opcje,
               const QModelIndex& indeks) const override;
};

} // namespace trasograf
