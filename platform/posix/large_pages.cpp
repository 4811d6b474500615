// SPDX-License-Identifier: MIT
#include "platform/large_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace vq {

void prefer_large_pages(void* data, std::size_t bytes) {
    // Only the large pages that lie wholly within the buffer: the memory around
    // it may belong to others.
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t end = (start + bytes) & ~(kLargePage - 1);
    if (end > first) {
        // A refusal (no such pages, an older kernel) leaves the buffer as it is.
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    }
}

} // namespace vq
