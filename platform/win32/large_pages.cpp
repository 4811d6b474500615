// SPDX-License-Identifier: MIT
#include "platform/large_pages.h"

namespace vq {

// Windows gives large pages only to memory allocated as such, by a process that
// holds the right to lock pages in memory: there is nothing to ask for here.
void prefer_large_pages(void* /*data*/, std::size_t /*bytes*/) {}

} // namespace vq
