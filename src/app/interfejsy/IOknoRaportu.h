#pragma once
// The statistics window TRaportFrm as the program's behaviour sees it.

#include "analysis/Statystyka.h"

#include <array>
#include <string>

namespace trasograf {

// The captions of the window's rows: the two moments share the first row, then one value each
// (DlugOkresuLbl, DlugTrasyLbl, ZuzPaliwaLbl, KosztPrzejLbl, SrPredkZPostojLbl, MaxPredkLbl).
inline constexpr const char* PodpisOkresuOd = "Za okres od:";
inline constexpr const char* PodpisOkresuDo = "do:";
inline constexpr std::array<const char*, 6> PodpisyRaportu = {
    "Długość okresu:",  "Przybliżona długość trasy:",    "Przybliżone zużycie paliwa:",
    "Koszt przejazdu:", "Prędkość średnia z postojami:", "Prędkość maksymalna :",
};

class IOknoRaportu {
public:
    virtual ~IOknoRaportu() = default;
    // The separator between groups of three digits of the user's regional settings.
    virtual std::string SeparatorTysiecy() const = 0;
    // Fills the value labels and shows the window modally; returns when it is closed.
    virtual void Pokaz(const TekstyRaportu& teksty) = 0;
};

} // namespace trasograf
