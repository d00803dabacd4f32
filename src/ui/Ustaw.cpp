#include "ui/Ustaw.h"

namespace trasograf {

TUstawFrm::TUstawFrm(QWidget* rodzic) : QDialog(rodzic) { setWindowTitle(QStringLiteral("Ustawienia")); }

} // namespace trasograf
