// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

namespace vq {

// While it lives, a write past the process's file-size limit (`ulimit -f`)
// fails with an error, as on a full disk, instead of ending the process with
// SIGXFSZ: the writer then still runs, and can take back what it wrote and say
// why. The signal's action before is put back when it goes, so one that the
// process was started to ignore stays ignored. Systems without the signal
// (Windows) have nothing to change. The action is the process's, not the
// thread's: no other thread should write past the limit meanwhile and count on
// the signal.
class IgnoredFileSizeSignal {
public:
    IgnoredFileSizeSignal();
    ~IgnoredFileSizeSignal();
    IgnoredFileSizeSignal(const IgnoredFileSizeSignal&) = delete;
    IgnoredFileSizeSignal& operator=(const IgnoredFileSizeSignal&) = delete;

private:
    // The action to put back; null where there is none (no such signal, the
    // system refused the change, or no memory was left to keep it).
    struct Previous;
    std::unique_ptr<Previous> previous_;
};

} // namespace vq
