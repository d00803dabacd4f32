#include "analysis/DniTrasy.h"

#include "route/Konwersje.h"

namespace trasograf {

void DniTrasy::Dodaj(std::int64_t chwila, const TPozycja& p) {
    const std::int64_t dzien = chwila / 1000000;
    if (dni_.empty() || dni_.back().Dzien != dzien) {
        dni_.push_back({dzien, 0, 0});
        odcinki_ = OdcinkiDrogi();
    }
    DzienTrasy& d = dni_.back();
    ++d.Rekordow;
    std::int64_t v = 0;
    const auto szer = StopnieLiczba(p.Szerokosc.Widok());
    const auto dlug = StopnieLiczba(p.Dlugosc.Widok());
    // A record without a speed or a position adds no segment and ends the one before it.
    if (!PredkoscRekordu(p.Predkosc, v) || !szer || !dlug) {
        odcinki_ = OdcinkiDrogi();
        return;
    }
    d.Km = DodajOdcinek(d.Km, odcinki_.Dalej(v, *szer, *dlug, p.Wlaczenie != 0));
}

} // namespace trasograf
