#include "cipher/output_buffer.h"

#include <sys/mman.h>

#include <cstdint>

namespace vq {

void reserve_output(std::u16string& out, std::size_t length) {
    out.reserve(length);
    constexpr std::size_t kLargePage = std::size_t{2} << 20;
    const std::size_t bytes = length * sizeof(char16_t);
    if (bytes < 2 * kLargePage) {
        return;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(out.data());
    const std::uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = (start + bytes) & ~(kLargePage - 1);
    if (last > first) {
        // Only advice: where it is refused the pages come in the usual size.
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
}

} // namespace vq
