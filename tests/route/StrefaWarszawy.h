#pragma once
// The rules of Central European time as the EU has them since 1996: +1 hour, +2 from 01:00 UTC
// of March's last Sunday to 01:00 UTC of October's last Sunday. The same every run, whatever
// zone the machine is set to.

#include "route/StrefaCzasu.h"

namespace trasograf::testy {

class StrefaWarszawy : public IZasadyStrefy {
public:
    int PrzesuniecieSekund(std::int64_t utc) const override {
        const int rok = DataZDni(DobaSekundy(utc)).Rok;
        return utc >= ZmianaCzasu(rok, 3) && utc < ZmianaCzasu(rok, 10) ? 7200 : 3600;
    }

    // 01:00 UTC of the month's last Sunday.
    static std::int64_t ZmianaCzasu(int rok, int miesiac) {
        const std::int64_t ostatni = DniOdEpoki(rok, miesiac, 31);
        const std::int64_t dzienTygodnia = (ostatni + 4) % 7; // 1 January 1970 was a Thursday
        return (ostatni - dzienTygodnia) * 86400 + 3600;
    }
};

} // namespace trasograf::testy
