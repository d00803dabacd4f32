#pragma once
// trasograf-cli: one command line run under the running QCoreApplication.

#include "cli/Polecenia.h"

#include <string>
#include <vector>

namespace trasograf::cli {

// The arguments without the program's name; returns the exit status.
int UruchomTrasografCli(const std::vector<std::string>& argumenty, Terminal& t);

// Builds the program for a terminal and runs one checked command: the composition root.
int UruchomPolecenie(const Parametry& p, Terminal& t);

} // namespace trasograf::cli
