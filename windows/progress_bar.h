// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QPixmap>
#include <QProgressBar>

#include <cstddef>

namespace vq {

// The frame's progress bar. It takes a maximum and a value of any size and shows
// them in QProgressBar's int range; it refuses a value above the maximum and
// says so, where QProgressBar ignores one without a word (its value stays as it
// was) and resets to empty when a lowered maximum leaves its value above it
// (this bar shows that value full); a maximum of 0 shows an empty bar, where
// QProgressBar would show a busy one that moves by itself; it paints a new value
// at once only when 40 ms have passed since the last such paint; and it keeps
// its empty and its full picture, which every press shows, instead of having
// the style draw them again each time.
class ProgressBar final : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);

    // A value left above a lowered maximum is shown full.
    void set_maximum(std::size_t maximum);
    // False, leaving the bar as it was, for a value above the maximum.
    bool set_value(std::size_t value);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Any change of look (palette, style, state, activation) drops the kept
    // pictures.
    void changeEvent(QEvent* event) override;

private:
    void show_values();

    QElapsedTimer last_paint_;
    QPixmap empty_, full_;
    std::size_t maximum_ = 100;
    std::size_t value_ = 0;
};

} // namespace vq
