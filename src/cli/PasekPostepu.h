#pragma once
// The download's progress on a terminal: one line redrawn in place, with the bar, the
// positions received of those announced and the time left, at most ten times a second.

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace trasograf::cli {

// The line for so many positions after so many seconds; the time left once it can be told.
std::string LiniaPostepu(std::uint32_t odebrane, std::uint32_t oczekiwane, double sekundy);

class PasekPostepu {
public:
    // zegar: seconds from any fixed moment, never going back.
    PasekPostepu(std::ostream& wyjscie, std::function<double()> zegar)
        : wyjscie_(wyjscie), zegar_(std::move(zegar)) {}

    void Pokaz(std::uint32_t odebrane, std::uint32_t oczekiwane);
    // Clears the line, so that a message or the shell's prompt starts at its beginning.
    void Ukryj();

private:
    std::ostream& wyjscie_;
    std::function<double()> zegar_;
    double start_ = -1, ostatni_ = -1;
    std::size_t szerokosc_ = 0; // of the line drawn, 0 when none is
};

} // namespace trasograf::cli
