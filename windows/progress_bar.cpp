// SPDX-License-Identifier: MIT
#include "windows/progress_bar.h"

#include <algorithm>
#include <climits>

namespace vq {

namespace {

// About the pace of the screen: the bar still moves visibly through a long press.
constexpr qint64 kFrameMilliseconds = 40;

} // namespace

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {
    setObjectName("ProgressBar1");
    setTextVisible(false);
    show_values();
}

void ProgressBar::show_values() {
    // Both halved alike until the maximum fits an int: the proportion stays.
    int shift = 0;
    while ((maximum_ >> shift) > static_cast<std::size_t>(INT_MAX)) {
        ++shift;
    }
    const bool repaint_now =
        !last_repaint_.isValid() || last_repaint_.hasExpired(kFrameMilliseconds);
    if (repaint_now) {
        last_repaint_.start();
    } else {
        setUpdatesEnabled(false); // turned back on, it schedules one paint
    }
    setRange(0, static_cast<int>(maximum_ >> shift));
    setValue(static_cast<int>(std::min(value_, maximum_) >> shift));
    if (!repaint_now) {
        setUpdatesEnabled(true);
    }
}

void ProgressBar::set_maximum(std::size_t maximum) {
    maximum_ = maximum;
    show_values();
}

void ProgressBar::set_value(std::size_t value) {
    if (value > maximum_) {
        throw ProgressRefused();
    }
    value_ = value;
    show_values();
}

} // namespace vq
