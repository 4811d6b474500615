// SPDX-License-Identifier: MIT
#include "platform/ignored_file_size_signal.h"

#include <csignal>
#include <new>

namespace vq {

struct IgnoredFileSizeSignal::Previous {
    struct sigaction action {};
};

// Without memory to keep the action before, the signal keeps it too: a writer
// that memory has run out for is no worse off than without this.
IgnoredFileSizeSignal::IgnoredFileSizeSignal() : previous_(new (std::nothrow) Previous) {
    if (!previous_) {
        return;
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    if (sigaction(SIGXFSZ, &ignore, &previous_->action) != 0) {
        previous_.reset();
    }
}

IgnoredFileSizeSignal::~IgnoredFileSizeSignal() {
    if (previous_) {
        sigaction(SIGXFSZ, &previous_->action, nullptr);
    }
}

} // namespace vq
