#pragma once
// The recorder's status reply lines, kept as the texts that arrived.

#include <string>
#include <string_view>

namespace trasograf {

struct StanPamieci {
    std::string Zajeta;    // positions stored
    std::string Pojemnosc; // positions the recorder can store
};

// "00123, 16000": the first five characters, and the five after the character that follows
// the first comma (read from the second character when there is no comma).
StanPamieci CzytajLiniePamieci(std::string_view linia);

// The interval line: its whole text, cut to 20 characters.
std::string CzytajLinieOkresu(std::string_view linia);

} // namespace trasograf
