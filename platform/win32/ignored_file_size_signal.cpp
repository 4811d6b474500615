// SPDX-License-Identifier: MIT
#include "platform/ignored_file_size_signal.h"

namespace vq {

// Windows has no file-size limit of the process's and no signal for it: a write
// it refuses fails as any other does.
struct IgnoredFileSizeSignal::Previous {};

IgnoredFileSizeSignal::IgnoredFileSizeSignal() = default;

IgnoredFileSizeSignal::~IgnoredFileSizeSignal() = default;

} // namespace vq
