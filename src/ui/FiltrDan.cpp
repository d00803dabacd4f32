#include "ui/FiltrDan.h"

namespace trasograf {

TFiltrFrm::TFiltrFrm(QWidget* rodzic) : QDialog(rodzic) { setWindowTitle(QStringLiteral("Wyszukiwanie określonych danych")); }

} // namespace trasograf
