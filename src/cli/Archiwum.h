#pragma once
// trasograf-cli's archive commands: a route added under its vehicle, the days the vehicle's
// archive holds, a span written as a route file. The database is the one of Rejestrator.ini.

#include "app/interfejsy/IPlikUstawien.h"
#include "cli/Parametry.h"
#include "cli/Polecenia.h"

namespace trasograf::cli {

int PolecenieArchiwum(const Parametry& p, const IPlikUstawien& ini, Terminal& t);

// A downloaded route file added to the archive of the vehicle `p.Pojazd`: one line on the
// terminal either way; a failure leaves the file as it is and says how to add it later.
int ArchiwizujPobrane(const Parametry& p, const std::string& plik, Terminal& t);

} // namespace trasograf::cli
