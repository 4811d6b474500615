// SPDX-License-Identifier: MIT
#include "platform/prefault.h"

namespace vq {

// Left to Windows: the buffer is faulted in as it is written. Its calls that
// bring memory in ahead either lock the pages in (VirtualLock) or serve mapped
// files (PrefetchVirtualMemory).
void prefault(void* /*data*/, std::size_t /*bytes*/) {}

} // namespace vq
