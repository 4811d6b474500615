#include "windows/progress_bar.h"

#include <algorithm>
#include <climits>

namespace vq {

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
    setRange(0, static_cast<int>(maximum_ >> shift));
    setValue(static_cast<int>(std::min(value_, maximum_) >> shift));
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
