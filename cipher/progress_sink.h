#pragma once

#include <cstddef>

namespace vq {

// Where an encoding reports how far it has come. Either call may throw to refuse
// a value; the encoding then ends as a failure.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    // The length of the text, once, before the first group.
    virtual void total(std::size_t length) = 0;
    // The group count at the start of every group.
    virtual void group(std::size_t count) = 0;
};

class NoProgress final : public ProgressSink {
public:
    void total(std::size_t) override {}
    void group(std::size_t) override {}
};

} // namespace vq
