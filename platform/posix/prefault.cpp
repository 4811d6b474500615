// SPDX-License-Identifier: MIT
#include "platform/prefault.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

// Linux 5.14 and later; the C library's headers may be older than the kernel.
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace vq {

void prefault(void* data, std::size_t bytes) {
    // Only the pages wholly within the buffer: the partial ones at its ends
    // hold the allocator's own data and are backed already as often as not.
    // Asking for large pages instead would be faster still, but the request
    // outlives the buffer: a range of the heap keeps it after the buffer is
    // freed, and later small allocations there hold 2 MiB.
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + page - 1) & ~(page - 1);
    const std::uintptr_t end = (start + bytes) & ~(page - 1);
    if (end > first) {
        // A refusal (an older kernel, no memory to give now) leaves the buffer
        // to be faulted in as it is written.
        madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
    }
}

} // namespace vq
