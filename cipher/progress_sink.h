// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>

namespace vq {

// Where an encoding reports how far it has come: the length of the text once,
// then the group count every stride(length) groups and at the last group; an
// encoding that fails reports the count it had reached before it ends. A sink
// that refuses a count (returns false) ends the encoding as a failure.
class ProgressSink {
public:
    static constexpr std::size_t kProgressStride = 256;
    // A long text is reported about this many times on its way (the stride is
    // rounded down): a bar shows no more steps, and each report costs a sink
    // that draws.
    static constexpr std::size_t kProgressSteps = 1024;

    static constexpr std::size_t stride(std::size_t length) {
        return std::max(kProgressStride, length / kProgressSteps);
    }

    virtual ~ProgressSink() = default;
    virtual void total(std::size_t length) = 0;
    virtual bool group(std::size_t count) = 0;
};

class NoProgress final : public ProgressSink {
public:
    void total(std::size_t) override {}
    bool group(std::size_t) override { return true; }
};

} // namespace vq
