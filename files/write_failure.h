// SPDX-License-Identifier: MIT
#pragma once

namespace vq {

// Why a save wrote nothing: the name ends at something that is neither a
// regular file nor free (a device, a FIFO, a socket, a folder, a symlink loop),
// another save of the same file runs, the file was moved or removed while it
// was saved, a copy that a save cut short left could not be taken away, the
// system refused a step for one of the reasons that follow, or for another
// (Failed).
enum class WriteFailure {
    NotARegularFile,
    InUse,
    Moved,
    BackupStays,
    Busy,
    NoSpace,
    NoPermission,
    ReadOnly,
    NameTooLong,
    TooLarge,
    Failed,
};

} // namespace vq
