#pragma once
// Numbers as the windows show them: the Polish decimal comma and a space between groups of
// three digits. The statistics window and the files the program writes keep their own forms.

#include <string>

namespace trasograf {

// One decimal ("61 760,3"), or none when `miejsca` is 0 ("1 234"); rounded as the statistics
// round.
std::string LiczbaOkna(double x, int miejsca);

} // namespace trasograf
