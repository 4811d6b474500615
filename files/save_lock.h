// SPDX-License-Identifier: MIT
#pragma once

#include "platform/file_calls.h"

#include <chrono>

namespace vq {

// How long the program's readers wait for a save of the file to end, and a
// save for the readers of the file to finish reading: far longer than a save or
// a read of the largest file takes, short enough that a save held by a stopped
// process is said rather than waited on.
inline constexpr std::chrono::milliseconds kSaveLockWait{3000};

// Takes the file's save lock shared, as the program's readers do, waiting up to
// `wait` for a save that holds it; false when the save still does. A file
// system that keeps no locks lets the reader go on without one.
bool wait_for_shared_lock(FileCalls& calls, const FileHandle& file,
                          std::chrono::milliseconds wait = kSaveLockWait);

// Takes the file's save lock exclusively, as a save does, waiting up to `wait`
// for readers to let it go; false at once when another save holds it, which a
// save does not wait for. A file system that keeps no locks lets the save go on
// without one.
bool take_exclusive_lock(FileCalls& calls, const FileHandle& file,
                         std::chrono::milliseconds wait = kSaveLockWait);

} // namespace vq
