#pragma once
// trasograf-cli's archive commands: a route added under its vehicle, the days the vehicle's
// archive holds, a span written as a route file. The database is the one of Rejestrator.ini.

#include "app/IPlikUstawien.h"
#include "cli/Parametry.h"
#include "cli/Polecenia.h"

namespace trasograf::cli {

int PolecenieArchiwum(const Parametry& p, const IPlikUstawien& ini, Terminal& t);

} // namespace trasograf::cli
