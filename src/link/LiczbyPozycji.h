#pragma once
// The recorder's position counts as the memory line carries them: at most five decimal
// digits, as the status panel shows them. Anything else did not come from a recorder.

#include <cstdint>
#include <optional>
#include <string_view>

namespace trasograf {

// 1 to 5 digits and nothing else ("00123" is 123); empty for any other text, such as
// "1e308", "-0001", " 12" or "".
std::optional<std::uint32_t> LiczbaPozycji(std::string_view tekst);

} // namespace trasograf
