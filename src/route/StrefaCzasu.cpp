#include "route/StrefaCzasu.h"

#include <chrono>

namespace trasograf {

namespace {
constexpr std::int64_t SekundDoby = 86400;
} // namespace

std::int64_t DobaSekundy(std::int64_t sekundy) {
    return sekundy >= 0 ? sekundy / SekundDoby : (sekundy - (SekundDoby - 1)) / SekundDoby;
}

std::int64_t DniOdEpoki(int rok, int miesiac, int dzien) {
    using namespace std::chrono;
    const year_month_day d{year{rok}, month{static_cast<unsigned>(miesiac)},
                           day{static_cast<unsigned>(dzien)}};
    return sys_days{d}.time_since_epoch().count();
}

DataKalendarza DataZDni(std::int64_t dni) {
    using namespace std::chrono;
    const year_month_day d{sys_days{days{dni}}};
    return {static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
            static_cast<int>(static_cast<unsigned>(d.day()))};
}

int StrefaCzasu::PrzesuniecieSekund(std::int64_t utc) const {
    if (!zasady_)
        return staleSekundy_;
    const std::int64_t numer = DobaSekundy(utc);
    if (dobaUtc_ && dobaUtc_->Numer == numer)
        return dobaUtc_->Przesuniecie;
    const int p = zasady_->PrzesuniecieSekund(utc);
    // No zone changes twice in one day: the same offset at both ends holds all day.
    if (zasady_->PrzesuniecieSekund(numer * SekundDoby) == p &&
        zasady_->PrzesuniecieSekund(numer * SekundDoby + SekundDoby - 1) == p)
        dobaUtc_ = Doba{numer, p};
    return p;
}

ChwilaUtc StrefaCzasu::NaUtc(std::int64_t lokalny) const {
    if (!zasady_)
        return {lokalny - staleSekundy_, staleSekundy_, false};
    const std::int64_t numer = DobaSekundy(lokalny);
    if (dobaLokalna_ && dobaLokalna_->Numer == numer)
        return {lokalny - dobaLokalna_->Przesuniecie, dobaLokalna_->Przesuniecie, false};
    const ChwilaUtc c = NaUtcBezPamieci(lokalny);
    const ChwilaUtc poczatek = NaUtcBezPamieci(numer * SekundDoby);
    const ChwilaUtc koniec = NaUtcBezPamieci(numer * SekundDoby + SekundDoby - 1);
    if (!c.Dwuznaczna && !poczatek.Dwuznaczna && !koniec.Dwuznaczna &&
        poczatek.Przesuniecie == c.Przesuniecie && koniec.Przesuniecie == c.Przesuniecie &&
        poczatek.Utc + SekundDoby - 1 == koniec.Utc)
        dobaLokalna_ = Doba{numer, c.Przesuniecie};
    return c;
}

// A local time is read with the offset before and the offset after any change near it: each
// that the rules confirm at the moment it gives is a reading. Two readings are the repeated
// hour; none is the hour skipped in spring, read with the offset before it.
ChwilaUtc StrefaCzasu::NaUtcBezPamieci(std::int64_t lokalny) const {
    const int przed = zasady_->PrzesuniecieSekund(lokalny - SekundDoby);
    const int po = zasady_->PrzesuniecieSekund(lokalny + SekundDoby);
    const bool przedPasuje = zasady_->PrzesuniecieSekund(lokalny - przed) == przed;
    const bool poPasuje = zasady_->PrzesuniecieSekund(lokalny - po) == po;
    if (przedPasuje && poPasuje && przed != po) {
        const int wczesniejsze = przed > po ? przed : po;
        return {lokalny - wczesniejsze, wczesniejsze, true};
    }
    if (poPasuje && !przedPasuje)
        return {lokalny - po, po, false};
    return {lokalny - przed, przed, false};
}

} // namespace trasograf
