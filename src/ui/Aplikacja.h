#pragma once
// What the program sets once for the whole process before it creates a window; the test
// programs call the same, so that they see the windows as a user does.

#include <QStringList>

namespace trasograf {

// Number formats, application name, icon and the face of every window's texts.
void PrzygotujAplikacje();

// The faces the windows ask for, the first one found taken.
const QStringList& RodzinyCzcionki();

} // namespace trasograf
