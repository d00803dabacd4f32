#pragma once
// Where the working files and the settings file live: $XDG_DATA_HOME/Trasograf/, on Windows
// %APPDATA%\Trasograf\.

#include <string>

namespace trasograf {

// The folder with a trailing separator, created when missing.
std::string KatalogRoboczy();

} // namespace trasograf
