// SPDX-License-Identifier: MIT
#pragma once

namespace vq {

// Why a read gave no bytes: a regular file, or an input, larger than the limit;
// a save of the file that went on for longer than a reader waits; or anything
// else (missing, unreadable, not a regular file).
enum class ReadFailure { Unreadable, TooLarge, InUse };

} // namespace vq
