// SPDX-License-Identifier: MIT
#include "platform/prefault.h"

namespace vq {

// Left to Windows: the buffer is faulted in as it is written. Its calls that
// bring memory in ahead either lock it (VirtualLock, bounded by the process's
// minimum working set) or read in pages that live on disk
// (PrefetchVirtualMemory).
void prefault(void* /*data*/, std::size_t /*bytes*/) {}

} // namespace vq
