#pragma once

#include "cipher/progress_sink.h"
#include "windows/progress_bar.h"

namespace vq {

// An encoding's progress shown on the frame's bar: the total becomes its maximum
// and each group count its value; only the counts that change the drawing reach
// the bar, and a refusal ends the encoding.
class BarProgress final : public ProgressSink {
public:
    explicit BarProgress(ProgressBar& bar) : bar_(bar) {}

    void total(std::size_t length) override;

protected:
    void report_group(std::size_t count) override;

private:
    ProgressBar& bar_;
};

} // namespace vq
