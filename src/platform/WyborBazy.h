#pragma once
// The database Rejestrator.ini's [Baza] names: the SQLite file of the working folder (the
// default) or a PostgreSQL server, its password left to libpq's ~/.pgpass or PGPASSFILE.

#include "app/interfejsy/IPlikUstawien.h"
#include "platform/BazaSql.h"

#include <memory>
#include <string>

namespace trasograf {

// Whether [Baza] names a server; otherwise the working folder's file.
bool BazaNaSerwerze(const IPlikUstawien& ini);
// The database of the settings, not yet opened; `katalogRoboczy` ends with its separator.
std::unique_ptr<BazaSql> BazaZUstawien(const IPlikUstawien& ini, const std::string& katalogRoboczy);

} // namespace trasograf
