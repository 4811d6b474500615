// SPDX-License-Identifier: MIT
#include "windows/progress_bar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionProgressBar>

#include <algorithm>
#include <bit>

namespace vq {

namespace {

// About the pace of the screen: a long press still moves the bar visibly, and a
// fast one is not slowed down by painting each of its steps.
constexpr qint64 kPaintPaceMs = 40;

} // namespace

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {
    setObjectName("ProgressBar1");
    setTextVisible(false);
    show_values();
}

void ProgressBar::show_values() {
    // Both shifted alike until the maximum fits in 31 bits: the proportion stays.
    const int shift = std::max(0, static_cast<int>(std::bit_width(maximum_)) - 31);
    // Within the pace, the new value waits for the next ordinary paint:
    // QProgressBar would repaint at once, so its updates are off meanwhile, and
    // turning them back on schedules that paint.
    const bool paint_now = !last_paint_.isValid() || last_paint_.hasExpired(kPaintPaceMs);
    if (paint_now) {
        last_paint_.start();
    } else {
        setUpdatesEnabled(false);
    }
    // At least 0 to 1: 0 to 0 is QProgressBar's busy bar.
    setRange(0, std::max(1, static_cast<int>(maximum_ >> shift)));
    setValue(static_cast<int>(std::min(value_, maximum_) >> shift));
    setUpdatesEnabled(true);
}

void ProgressBar::paintEvent(QPaintEvent* /*event*/) {
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    QPixmap unkept;
    QPixmap& picture = option.progress == option.minimum   ? empty_
                       : option.progress == option.maximum ? full_
                                                           : unkept;
    const qreal ratio = devicePixelRatioF();
    if (picture.size() != size() * ratio || picture.devicePixelRatio() != ratio) {
        picture = QPixmap(size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, this);
    }
    QPainter(this).drawPixmap(0, 0, picture);
}

void ProgressBar::changeEvent(QEvent* event) {
    empty_ = QPixmap();
    full_ = QPixmap();
    QProgressBar::changeEvent(event);
}

void ProgressBar::set_maximum(std::size_t maximum) {
    maximum_ = maximum;
    show_values();
}

bool ProgressBar::set_value(std::size_t value) {
    if (value > maximum_) {
        return false;
    }
    value_ = value;
    show_values();
    return true;
}

} // namespace vq
