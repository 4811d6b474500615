// SPDX-License-Identifier: MIT
#pragma once

#include "cipher/progress_sink.h"
#include "windows/progress_bar.h"

namespace vq {

// An encoding's progress shown on the frame's bar: the total becomes its maximum
// and each reported group count its value; a refusal ends the encoding.
class ProgressBarSink final : public ProgressSink {
public:
    explicit ProgressBarSink(ProgressBar& bar) : bar_(bar) {}

    void total(std::size_t length) override { bar_.set_maximum(length); }
    bool group(std::size_t count) override { return bar_.set_value(count); }

private:
    ProgressBar& bar_;
};

} // namespace vq
