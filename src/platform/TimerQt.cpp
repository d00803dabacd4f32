/*
 * Reads the system clock as local date-time days or as whole UTC seconds.
 */
#include "platform/TimerQt.h"

#include "route/DataCzas.h"

#include <QDateTime>

namespace trasograf {

double ZegarSystemowy::Teraz() const {
    // Read once, so midnight cannot fall between date and time.
    const QDateTime teraz = QDateTime::currentDateTime();
    const QDate d = teraz.date();
    const QTime t = teraz.time();
    return *KodujDate(d.year(), d.month(), d.day()) +
           *KodujCzas(t.hour(), t.minute(), t.second(), t.msec());
}

std::int64_t ZegarSystemowy::TerazUtc() const {
    return QDateTime::currentSecsSinceEpoch();
}

} // namespace trasograf
