// SPDX-License-Identifier: MIT
#include "windows/bar_progress.h"
#include "windows/progress_bar.h"

#include <gtest/gtest.h>

#include <climits>

namespace vq {
namespace {

TEST(ProgressBar, StartsAtZeroOfHundredAndRefusesPastTheMaximum) {
    ProgressBar bar;
    EXPECT_EQ(bar.maximum_value(), 100u);
    EXPECT_EQ(bar.current_value(), 0u);
    EXPECT_NO_THROW(bar.set_value(100));
    EXPECT_THROW(bar.set_value(101), ProgressRefused);
    EXPECT_EQ(bar.current_value(), 100u);
    bar.set_maximum(5);
    EXPECT_THROW(bar.set_value(6), ProgressRefused);
    EXPECT_NO_THROW(bar.set_value(5));
    EXPECT_EQ(bar.objectName(), "ProgressBar1");
}

TEST(ProgressBar, ScalesAnyMaximumIntoItsIntRange) {
    ProgressBar bar;
    const std::size_t huge = std::size_t{1} << 40;
    bar.set_maximum(huge);
    bar.set_value(huge / 4);
    EXPECT_LE(bar.maximum(), INT_MAX);
    EXPECT_EQ(bar.value(), bar.maximum() / 4);
    bar.set_value(huge);
    EXPECT_EQ(bar.value(), bar.maximum());
    // A value left above a lowered maximum is shown full.
    bar.set_maximum(10);
    EXPECT_EQ(bar.value(), 10);
}

TEST(BarProgress, FollowsAnEncodingAndPassesRefusalsOn) {
    ProgressBar bar;
    BarProgress sink(bar);
    sink.total(3'000'000);
    sink.group(1'500'000);
    EXPECT_EQ(bar.maximum_value(), 3'000'000u);
    EXPECT_EQ(bar.value(), bar.maximum() / 2);
    EXPECT_THROW(sink.group(3'000'001), ProgressRefused);
}

} // namespace
} // namespace vq
