#include "platform/KonsolaRodzica.h"

namespace trasograf {

// A POSIX program keeps the terminal it was started from.
void PiszDoKonsoliRodzica() {}

} // namespace trasograf
