// SPDX-License-Identifier: MIT
#pragma once

namespace vq {

// Why a read gave no bytes: a regular file, or an input, larger than the limit,
// or anything else (missing, unreadable, not a regular file).
enum class ReadFailure { Unreadable, TooLarge };

} // namespace vq
