/*
 * Builds the dialogs' push buttons and gives their tables a common row height and whole-row
 * selection.
 */
#include "ui/ElementyOkien.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

namespace trasograf {

QPushButton* Przycisk(const char* tekst, const char* nazwa, QWidget* rodzic) {
    auto* b = new QPushButton(QString::fromUtf8(tekst), rodzic);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setAutoDefault(false);
    // The "&" marks the shortcut letter and takes no room of its own, so it is dropped before
    // measuring: "&Zamknij" is measured as "Zamknij".
    const int margines = b->style()->pixelMetric(QStyle::PM_ButtonMargin);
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

} // namespace trasograf
