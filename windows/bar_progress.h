// SPDX-License-Identifier: MIT
#pragma once

#include "cipher/progress_sink.h"
#include "windows/progress_bar.h"

#include <stdexcept>

namespace vq {

// Ends an encoding whose progress the bar refused.
class ProgressRefused : public std::runtime_error {
public:
    ProgressRefused() : std::runtime_error("progress value above the maximum") {}
};

// An encoding's progress shown on the frame's bar: the total becomes its maximum
// and each reported group count its value; a refusal ends the encoding.
class BarProgress final : public ProgressSink {
public:
    explicit BarProgress(ProgressBar& bar) : bar_(bar) {}

    void total(std::size_t length) override { bar_.set_maximum(length); }
    void group(std::size_t count) override {
        if (!bar_.set_value(count)) {
            throw ProgressRefused();
        }
    }

private:
    ProgressBar& bar_;
};

} // namespace vq
