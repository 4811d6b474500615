// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QProgressBar>

#include <cstddef>
#include <stdexcept>

namespace vq {

class ProgressRefused : public std::runtime_error {
public:
    ProgressRefused() : std::runtime_error("progress value above the maximum") {}
};

// The frame's progress bar. It keeps its own maximum and value of any size,
// refuses a value above the maximum with ProgressRefused (QProgressBar would
// ignore it), and scales both into QProgressBar's int range. QProgressBar
// repaints at once whenever its picture changes; this bar does so at most once
// a frame and leaves the values in between to the next ordinary paint, so that
// a fast press is not slowed down by drawing every step of it. The style's
// picture of the bar is kept for each fill, so that the pictures every press
// shows, empty at its start and full at its end, are drawn once.
class ProgressBar final : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);

    std::size_t maximum_value() const { return maximum_; }
    std::size_t current_value() const { return value_; }

    // A value left above a lowered maximum is shown full.
    void set_maximum(std::size_t maximum);
    void set_value(std::size_t value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void show_values();

    QElapsedTimer last_repaint_;
    std::size_t maximum_ = 100;
    std::size_t value_ = 0;
};

} // namespace vq
