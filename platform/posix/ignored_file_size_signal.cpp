// SPDX-License-Identifier: MIT
#include "platform/ignored_file_size_signal.h"

#include <csignal>

namespace vq {

struct IgnoredFileSizeSignal::Previous {
    struct sigaction action {};
};

IgnoredFileSizeSignal::IgnoredFileSizeSignal() : previous_(std::make_unique<Previous>()) {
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
