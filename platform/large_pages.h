// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

namespace vq {

// Asks the system to back the buffer at `data` with large pages (2 MiB) where
// it gives them on request: a buffer of megabytes about to be written is then
// faulted in a few times, not once every 4 KiB, which on a virtual machine can
// cost as much as the writing. Call it before the buffer is first written. Only
// a hint: where the system has no such pages, or gives them unasked, nothing
// changes. Qt has no call for it.
void prefer_large_pages(void* data, std::size_t bytes);

} // namespace vq
