// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

namespace vq {

// Has the system back the buffer at `data` with memory now, in one call, where
// it can: a buffer of megabytes about to be written is otherwise faulted in
// once every 4 KiB page, which on a virtual machine can cost as much as the
// writing. Only the pages wholly within the buffer are touched, and what they
// hold is kept. Call it when all or nearly all of the buffer is about to be
// written; where the system has no such call, nothing changes. Qt has no call
// for it.
void prefault(void* data, std::size_t bytes);

} // namespace vq
