// The cheap "same percentage" test agrees with the rounded percentage it stands for.

#include "analysis/Postep.h"

#include <gtest/gtest.h>

namespace trasograf {
namespace {

TEST(Postep, ProcentTenSamZgadzaSieZProcentemPostepu) {
    // Small counts hit every half exactly (n = 8: 1/8 is 12.5 %, rounded to 12).
    for (std::int64_t n = 1; n <= 400; ++n)
        for (std::int64_t i = 1; i <= n; ++i) {
            const int p = ProcentPostepu(i, n);
            ASSERT_TRUE(ProcentTenSam(i, n, p)) << i << "/" << n;
            ASSERT_FALSE(ProcentTenSam(i, n, p + 1)) << i << "/" << n;
            ASSERT_FALSE(ProcentTenSam(i, n, p - 1)) << i << "/" << n;
        }
    EXPECT_EQ(ProcentPostepu(1, 8), 12);
    EXPECT_EQ(ProcentPostepu(3, 8), 38);
    for (const std::int64_t n :
         {std::int64_t{65'535}, std::int64_t{10'000'000}, std::int64_t{1'000'000'000'000}})
        for (const std::int64_t i : {std::int64_t{1}, n / 200, n / 2, n - 1, n})
            EXPECT_TRUE(ProcentTenSam(i, n, ProcentPostepu(i, n))) << i << "/" << n;
}

} // namespace
} // namespace trasograf
