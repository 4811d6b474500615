#include "windows/progress_bar.h"

#include <QTimer>

#include <algorithm>

namespace vq {

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {
    setObjectName("ProgressBar1");
    setTextVisible(false);
    draw();
}

int ProgressBar::steps() const {
    return std::max(1, width());
}

int ProgressBar::step_of(std::size_t value) const {
    if (maximum_ == 0) {
        return 0;
    }
    const std::size_t v = std::min(value, maximum_);
    return static_cast<int>(static_cast<unsigned __int128>(v) * steps() / maximum_);
}

void ProgressBar::draw() {
    const int step = step_of(value_);
    if (step == drawn_step_ && maximum() == steps()) {
        return;
    }
    constexpr qint64 kFrameMs = 30;
    const bool ends_a_run = value_ == 0 || value_ == maximum_;
    if (ends_a_run || !last_drawn_.isValid() || last_drawn_.elapsed() >= kFrameMs) {
        draw_now();
    } else if (!held_back_) {
        held_back_ = true;
        QTimer::singleShot(0, this, [this] {
            held_back_ = false;
            draw_now();
        });
    }
}

void ProgressBar::draw_now() {
    drawn_step_ = step_of(value_);
    setRange(0, steps());
    setValue(drawn_step_);
    last_drawn_.start();
}

void ProgressBar::set_maximum(std::size_t maximum) {
    maximum_ = maximum;
    draw();
}

void ProgressBar::set_value(std::size_t value) {
    if (value > maximum_) {
        throw ProgressRefused();
    }
    value_ = value;
    draw();
}

std::size_t ProgressBar::next_visible_value(std::size_t value) const {
    if (value >= maximum_) {
        return value + 1;
    }
    // The first value whose step is above the step of `value`.
    const auto next_step = static_cast<unsigned __int128>(step_of(value) + 1);
    const auto first = (next_step * maximum_ + steps() - 1) / steps();
    return std::clamp<std::size_t>(static_cast<std::size_t>(first), value + 1, maximum_);
}

void ProgressBar::resizeEvent(QResizeEvent* event) {
    QProgressBar::resizeEvent(event);
    drawn_step_ = -1;
    draw();
}

} // namespace vq
