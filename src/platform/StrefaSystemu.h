#pragma once
// The system's time-zone rules through QTimeZone, summer time included.

#include "route/StrefaCzasu.h"

#include <QTimeZone>

namespace trasograf {

class StrefaSystemu : public IZasadyStrefy {
public:
    // The zone the system is set to now (on Linux TZ first, then /etc/localtime).
    StrefaSystemu() : strefa_(QTimeZone::systemTimeZone()) {}
    int PrzesuniecieSekund(std::int64_t utc) const override;

private:
    QTimeZone strefa_;
};

} // namespace trasograf
