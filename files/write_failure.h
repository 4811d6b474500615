// SPDX-License-Identifier: MIT
#pragma once

namespace vq {

// Why a save wrote nothing: the name ends at something that is neither a
// regular file nor free (a device, a FIFO, a socket, a folder, a symlink loop),
// or the system refused a step.
enum class WriteFailure { NotARegularFile, Failed };

} // namespace vq
