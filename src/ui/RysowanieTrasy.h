#pragma once
// Draws the route table's cells; rows of a power-on position ("Wł.") get a silver background,
// and a greyed selection colour when selected.

#include <QStyledItemDelegate>

namespace trasograf {

// The silver of power-on rows.
inline const QColor KolorWlaczenia(192, 192, 192);
// The grey that lightens the selection's colour on a selected power-on row.
inline const QColor KolorZaznaczonegoWlaczenia(80, 80, 80);

bool WierszWlaczenia(const QString& tekstLp);

class RysowanieTrasy : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opcje,
               const QModelIndex& indeks) const override;
};

} // namespace trasograf
