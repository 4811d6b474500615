// SPDX-License-Identifier: MIT
#include "windows/progress_bar.h"
#include "windows/progress_bar_sink.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QThread>

#include <climits>
#include <cstddef>
#include <cstdlib>

namespace vq {
namespace {

TEST(ProgressBar, StartsAtZeroOfHundredAndRefusesPastTheMaximum) {
    ProgressBar bar;
    EXPECT_EQ(bar.maximum(), 100);
    EXPECT_EQ(bar.value(), 0);
    EXPECT_TRUE(bar.set_value(100));
    EXPECT_FALSE(bar.set_value(101));
    EXPECT_EQ(bar.value(), 100);
    bar.set_maximum(5);
    EXPECT_FALSE(bar.set_value(6));
    EXPECT_TRUE(bar.set_value(5));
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

TEST(ProgressBarSink, FollowsAnEncodingAndPassesRefusalsOn) {
    ProgressBar bar;
    ProgressBarSink sink(bar);
    sink.total(3'000'000);
    EXPECT_TRUE(sink.group(1'500'000));
    EXPECT_EQ(bar.maximum(), 3'000'000);
    EXPECT_EQ(bar.value(), bar.maximum() / 2);
    EXPECT_FALSE(sink.group(3'000'001));
}

// Counts the paints a widget gets.
class Paints final : public QObject {
public:
    explicit Paints(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        count += event->type() == QEvent::Paint;
        return false;
    }
    int count = 0;
};

// A press keeps the event loop waiting: the bar paints itself at once, but not
// more than once a frame (40 ms), and its last value when the loop runs again.
TEST(ProgressBar, PaintsAtOnceAboutOnceAFrameDuringAPress) {
    ProgressBar bar;
    bar.resize(300, 17);
    bar.show();
    QCoreApplication::processEvents();
    Paints paints(&bar);
    bar.set_maximum(20'000);
    QThread::msleep(45);
    QElapsedTimer clock;
    clock.start();
    for (std::size_t v = 1'000; v <= 20'000; ++v) {
        bar.set_value(v);
    }
    const qint64 frames = clock.elapsed() / 40 + 1;
    EXPECT_GE(paints.count, 1); // the first step of a press shows at once
    EXPECT_LE(paints.count, frames + 1);

    QThread::msleep(45); // a long press goes on
    const int before = paints.count;
    bar.set_value(10'000);
    EXPECT_EQ(paints.count, before + 1);
    bar.set_value(12'000);
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.count, before + 2);
}

// QProgressBar shows 0 to 0 as a busy bar, which moves by itself until its next
// range; the bar shows an empty one that stands still.
TEST(ProgressBar, AMaximumOfZeroShowsAnEmptyBarThatStandsStill) {
    ProgressBar bar;
    bar.resize(300, 17);
    bar.show();
    bar.set_maximum(0);
    EXPECT_TRUE(bar.set_value(0));
    EXPECT_FALSE(bar.set_value(1));
    EXPECT_LT(bar.minimum(), bar.maximum());
    EXPECT_EQ(bar.value(), bar.minimum());
    const QImage first = bar.grab().toImage();
    QTest::qWait(300); // a busy bar moves within this time
    EXPECT_EQ(bar.grab().toImage(), first);
}

// Whether two pictures differ by at most one step of a colour channel anywhere:
// what a stored picture gains from being blended once more at its soft edges.
bool alike(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 1 || std::abs(qGreen(p) - qGreen(q)) > 1 ||
                std::abs(qBlue(p) - qBlue(q)) > 1) {
                return false;
            }
        }
    }
    return true;
}

// The bar keeps its pictures: each one must be what the style draws for a plain
// bar at the same values, whether it is drawn anew or taken from the store.
TEST(ProgressBar, DrawsWhatTheStyleDrawsForAPlainBar) {
    struct Case {
        std::size_t maximum, value;
    } cases[] = {
        {100, 0}, {100, 100}, {3, 1}, {1000, 999}, {std::size_t{1} << 40, std::size_t{1} << 38},
        {0, 0}};
    auto plain_picture = [](const ProgressBar& bar) {
        QProgressBar plain;
        plain.resize(bar.size());
        plain.setPalette(bar.palette());
        plain.setTextVisible(false);
        plain.setRange(bar.minimum(), bar.maximum());
        plain.setValue(bar.value());
        return plain.grab().toImage();
    };
    ProgressBar bar;
    bar.resize(300, 17);
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "round " << round << ", " << c.value << " of " << c.maximum);
            bar.set_maximum(c.maximum);
            bar.set_value(c.value);
            EXPECT_TRUE(alike(bar.grab().toImage(), plain_picture(bar)));
        }
        // Other colours are another picture.
        QPalette red = bar.palette();
        red.setColor(QPalette::Highlight, Qt::red);
        bar.setPalette(red);
    }
}

} // namespace
} // namespace vq
