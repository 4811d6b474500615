// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

namespace vq {

// Where an encoding reports how far it has come: the length of the text once,
// then the group count every kProgressStride groups and at the last group; an
// encoding that fails reports the count it had reached before it ends. Either
// call may throw to refuse a value; the encoding then ends as a failure.
class ProgressSink {
public:
    static constexpr std::size_t kProgressStride = 256;

    virtual ~ProgressSink() = default;
    virtual void total(std::size_t length) = 0;
    virtual void group(std::size_t count) = 0;
};

class NoProgress final : public ProgressSink {
public:
    void total(std::size_t) override {}
    void group(std::size_t) override {}
};

} // namespace vq
