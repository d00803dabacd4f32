#include "platform/ProsbaZakonczenia.h"

#include <QSocketNotifier>

namespace trasograf {

// Windows has no SIGTERM for a window program; the end of its session comes as the
// application's commitDataRequest.
ProsbaZakonczenia::ProsbaZakonczenia(std::function<void()> obsluga)
    : obsluga_(std::move(obsluga)) {}

ProsbaZakonczenia::~ProsbaZakonczenia() = default;

} // namespace trasograf
