// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

namespace vq::bench {

// Counts the heap bytes that the program holds, through replaced global
// operators new and delete, so a benchmark can report the peak of one call.
class AllocationCounter {
public:
    // Starts a measurement from the bytes held now.
    static void reset_peak();
    // Highest number of bytes held above the level at reset_peak().
    static std::size_t peak_above_reset();
};

} // namespace vq::bench
