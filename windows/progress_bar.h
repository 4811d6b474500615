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

// The frame's progress bar. It keeps its own maximum and value, refuses a value
// above the maximum with ProgressRefused (QProgressBar would ignore it), and hands
// Qt only the values that change what is drawn: an encoding reports millions of
// group counts to a bar a few hundred pixels wide. QProgressBar repaints at once
// on every change, so the bar moves at most once a frame while a long run
// reports; a change held back is drawn as soon as the event loop runs again, and
// the first and the last value of a run are drawn at once.
class ProgressBar final : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);

    std::size_t maximum_value() const { return maximum_; }
    std::size_t current_value() const { return value_; }

    // A value left above a lowered maximum is shown full.
    void set_maximum(std::size_t maximum);
    void set_value(std::size_t value);

    // The smallest value above `value` that draws differently, or that the bar
    // would refuse; counts in between can be skipped without anyone seeing it.
    std::size_t next_visible_value(std::size_t value) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int steps() const;
    int step_of(std::size_t value) const;
    // Draws the value when it looks different, now or, within a frame of the last
    // drawing, once the event loop runs.
    void draw();
    void draw_now();

    std::size_t maximum_ = 100;
    std::size_t value_ = 0;
    int drawn_step_ = -1;
    QElapsedTimer last_drawn_;
    bool held_back_ = false;
};

} // namespace vq
