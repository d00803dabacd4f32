#pragma once
// The calendar dialog TKalendarzFrm as the program's behaviour sees it.

#include <array>
#include <string>

namespace trasograf {

// Day numbers of one month in weeks from Monday; 0 marks a cell outside the month.
using SiatkaMiesiaca = std::array<std::array<int, 7>, 6>;

class IOknoKalendarza {
public:
    virtual ~IOknoKalendarza() = default;

    // Shows the dialog modally; true when it was closed with OK.
    virtual bool PokazModalnie() = 0;
    // The month shown, its title and the day marked in it.
    virtual void PokazMiesiac(const std::string& tytul, const SiatkaMiesiaca& dni, int dzien) = 0;
};

} // namespace trasograf
