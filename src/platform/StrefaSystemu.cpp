/*
 * Gives the zone's offset in seconds at a UTC moment in Unix seconds.
 */
#include "platform/StrefaSystemu.h"

#include <QDateTime>

namespace trasograf {

int StrefaSystemu::PrzesuniecieSekund(std::int64_t utc) const {
    return strefa_.offsetFromUtc(QDateTime::fromSecsSinceEpoch(utc, Qt::UTC));
}

} // namespace trasograf
