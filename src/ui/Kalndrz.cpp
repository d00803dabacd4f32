#include "ui/Kalndrz.h"

namespace trasograf {

TKalendarzFrm::TKalendarzFrm(QWidget* rodzic) : QDialog(rodzic) { setWindowTitle(QStringLiteral("Kalendarz")); }

} // namespace trasograf
