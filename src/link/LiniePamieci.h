#pragma once
// The recorder's status reply lines, kept as the texts that arrived.

#include <string>
#include <string_view>

namespace trasograf {

struct StanPamieci {
    std::string Zajeta;    // positions stored
    std::string Pojemnosc; // positions the recorder can store
};

// No reply line of the recorder is longer than a few dozen characters: a line without its
// CR LF keeps only its first ones, so that a stream of garbage cannot fill the memory.
inline constexpr std::size_t NajdluzszaLinia = 256;

// Appends received bytes to the reply line so far, without CR and LF, up to NajdluzszaLinia.
void DopiszDoLinii(std::string& linia, std::string_view bajty);

// "00123, 16000": the first five characters, and the five after the character that follows
// the first comma (read from the second character when there is no comma).
StanPamieci CzytajLiniePamieci(std::string_view linia);

// Both counts as a recorder writes them (LiczbaPieciuCyfr), the positions stored at most the
// capacity.
bool LiczbyRejestratora(const StanPamieci& stan);

// The interval line: its whole text, cut to 20 characters.
std::string CzytajLinieOkresu(std::string_view linia);

} // namespace trasograf
