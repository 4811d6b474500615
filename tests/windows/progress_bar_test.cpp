#include "windows/bar_progress.h"
#include "windows/progress_bar.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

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

TEST(ProgressBar, DrawsOnlyWhatChangesThePicture) {
    ProgressBar bar;
    bar.resize(400, 17);
    QSignalSpy drawn(&bar, &QProgressBar::valueChanged);
    bar.set_maximum(1'000'000);
    for (std::size_t v = 0; v <= 1'000'000; ++v) {
        bar.set_value(v);
    }
    EXPECT_LE(drawn.count(), 401);
    EXPECT_EQ(bar.value(), bar.maximum());
}

TEST(ProgressBar, NextVisibleValueNeverSkipsARefusal) {
    ProgressBar bar;
    bar.resize(100, 17);
    struct Case {
        std::size_t maximum, value, next;
    } cases[] = {
        {1000, 0, 10},      {1000, 9, 10}, {1000, 10, 20}, {1000, 995, 1000},
        {1000, 1000, 1001}, {50, 3, 4},    {0, 0, 1},
    };
    for (const auto& c : cases) {
        bar.set_maximum(c.maximum);
        EXPECT_EQ(bar.next_visible_value(c.value), c.next) << c.maximum << " " << c.value;
    }
}

TEST(BarProgress, FollowsAnEncodingWithFewCalls) {
    ProgressBar bar;
    bar.resize(300, 17);
    BarProgress sink(bar);
    QSignalSpy drawn(&bar, &QProgressBar::valueChanged);
    sink.total(3'000'000);
    for (std::size_t g = 1; g <= 3'000'000; ++g) {
        sink.group(g);
    }
    EXPECT_EQ(bar.maximum_value(), 3'000'000u);
    EXPECT_EQ(bar.current_value(), 3'000'000u);
    EXPECT_LE(drawn.count(), 302);
    EXPECT_THROW(sink.group(3'000'001), ProgressRefused);
}

} // namespace
} // namespace vq
