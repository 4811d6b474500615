#pragma once

#include <cstddef>
#include <limits>

namespace vq {

// Where an encoding reports how far it has come. The encoder offers the group
// count at every group; the check is inline, and the sink is called only from the
// count it asked for onwards (by default every count), so that a sink that shows a
// bar of a few hundred pixels does not cost a call for each of millions of groups.
// Either call may throw to refuse a value; the encoding then ends as a failure.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;

    // The length of the text, once, before the first group.
    virtual void total(std::size_t length) = 0;

    // The group count at the start of every group.
    void group(std::size_t count) {
        if (count >= next_wanted_) {
            report_group(count);
        }
    }

protected:
    virtual void report_group(std::size_t count) = 0;
    // The next group count worth a call of report_group.
    void want_from(std::size_t count) { next_wanted_ = count; }

private:
    std::size_t next_wanted_ = 0;
};

class NoProgress final : public ProgressSink {
public:
    NoProgress() { want_from(std::numeric_limits<std::size_t>::max()); }
    void total(std::size_t) override {}

protected:
    void report_group(std::size_t) override {}
};

} // namespace vq
