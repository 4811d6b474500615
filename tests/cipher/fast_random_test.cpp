// SPDX-License-Identifier: MIT
#include "cipher/fast_random.h"

#include <gtest/gtest.h>

#include <array>

namespace vq {
namespace {

// Positions must stay uniform over the whole range: a chi-square test with a
// fixed seed, far from its critical value.
TEST(FastRandom, PositionsAreUniform) {
    for (int range : {101, 95, 31}) {
        FastRandom random(12345);
        constexpr std::size_t kDraws = 1'010'000;
        std::array<double, 256> counts{};
        for (std::size_t i = 0; i < kDraws; ++i) {
            const int p = random.draw_position(range);
            ASSERT_GE(p, 0);
            ASSERT_LT(p, range);
            counts[static_cast<std::size_t>(p)] += 1;
        }
        const double expected = double(kDraws) / range;
        double chi2 = 0;
        for (int p = 0; p < range; ++p) {
            chi2 += (counts[p] - expected) * (counts[p] - expected) / expected;
        }
        // 99.9th percentile of chi-square with 100 degrees of freedom is about 149.
        EXPECT_LT(chi2, 1.5 * range) << range;
    }
}

TEST(FastRandom, RealsStayInsideTheUnitInterval) {
    FastRandom random;
    for (int i = 0; i < 100000; ++i) {
        const double r = random.next_real();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

} // namespace
} // namespace vq
