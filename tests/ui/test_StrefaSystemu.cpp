// The system's zone through QTimeZone: with the system set to Warsaw, every hour of a year has
// the offset of the EU's rules, both changes included.

#include "platform/StrefaSystemu.h"
#include "route/StrefaWarszawy.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <filesystem>

namespace trasograf::testy {
namespace {

TEST(StrefaSystemu, WarszawaJakRegulyUnii) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows takes its zone from its own settings, not from TZ";
#endif
    if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Warsaw"))
        GTEST_SKIP() << "no time-zone database (Debian package tzdata)";
    const QByteArray przed = qgetenv("TZ");
    const bool bylo = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "Europe/Warsaw");
    const StrefaSystemu systemu;
    if (bylo)
        qputenv("TZ", przed);
    else
        qunsetenv("TZ");
    const StrefaWarszawy reguly;
    const std::int64_t od = DniOdEpoki(2021, 1, 1) * 86400,
                       doKonca = DniOdEpoki(2022, 1, 1) * 86400;
    int roznice = 0;
    for (std::int64_t utc = od; utc < doKonca; utc += 1800)
        roznice += systemu.PrzesuniecieSekund(utc) != reguly.PrzesuniecieSekund(utc);
    EXPECT_EQ(roznice, 0);
    EXPECT_EQ(systemu.PrzesuniecieSekund(od), 3600);
    EXPECT_EQ(systemu.PrzesuniecieSekund(DniOdEpoki(2021, 7, 1) * 86400), 7200);
}

} // namespace
} // namespace trasograf::testy
