#pragma once
// trasograf-cli: one command line run under the running QCoreApplication.

#include "cli/Polecenia.h"

#include <string>
#include <vector>

namespace trasograf::cli {

// The arguments without the program's name; returns the exit status.
int UruchomTrasografCli(const std::vector<std::string>& argumenty, Terminal& t);

} // namespace trasograf::cli
