#pragma once
// The statistics window TRaportFrm as the program's behaviour sees it.

#include "analysis/Statystyka.h"

#include <string>

namespace trasograf {

class IOknoRaportu {
public:
    virtual ~IOknoRaportu() = default;
    // The separator between groups of three digits of the user's regional settings.
    virtual std::string SeparatorTysiecy() const = 0;
    // Fills the value labels and shows the window modally; returns when it is closed.
    virtual void Pokaz(const TekstyRaportu& teksty) = 0;
};

} // namespace trasograf
