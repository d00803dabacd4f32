#pragma once
// What the program sets once for the whole process before it creates a window; the test
// programs call the same, so that they see the windows as a user does.

#include <QStringList>

class QTranslator;

namespace trasograf {

// Number formats, application name, icon, the face of every window's texts, and Qt's own
// texts in Polish.
void PrzygotujAplikacje();

// Qt's Polish translation as PrzygotujAplikacje installed it; none where it was not found.
const QTranslator* TlumaczenieQt();

// The faces the windows ask for, the first one found taken.
const QStringList& RodzinyCzcionki();

} // namespace trasograf
