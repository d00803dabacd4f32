#pragma once
// The CSV the program writes: ";" between fields (the decimal separator of a Polish
// spreadsheet is the comma), CR LF line ends, and a field holding ";", a quote or a line break
// quoted with its quotes doubled.

#include <span>
#include <string>

namespace trasograf {

// The byte order mark a spreadsheet needs to read a file as UTF-8.
inline constexpr const char* ZnacznikUtf8 = "\xEF\xBB\xBF";

// Appends one line of these fields to `wynik`.
void DopiszWierszCsv(std::string& wynik, std::span<const std::string> pola);

} // namespace trasograf
