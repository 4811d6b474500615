/*
 * Passes an encoding's progress to the frame's bar, the total as its maximum and each group count
 * as its value.
 */
#include "windows/bar_progress.h"

namespace vq {

void BarProgress::total(std::size_t length) {
    bar_.set_maximum(length);
    want_from(0);
}

void BarProgress::report_group(std::size_t count) {
    bar_.set_value(count);
    want_from(bar_.next_visible_value(count));
}

} // namespace vq
