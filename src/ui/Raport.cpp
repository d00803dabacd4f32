#include "ui/Raport.h"

namespace trasograf {

TRaportFrm::TRaportFrm(QWidget* rodzic) : QDialog(rodzic) { setWindowTitle(QStringLiteral("Statystyka trasy")); }

} // namespace trasograf
