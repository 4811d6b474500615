// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

namespace vq::bench {

// The peak of the process's resident memory, as the system counts it: every
// page touched, whoever allocated it (operator new, malloc, Qt's containers).
// Linux only, through /proc/self.
class PeakMemory {
public:
    // Gives freed heap memory back to the system and starts a new peak from the
    // memory resident now. False where the system refuses a reset.
    static bool reset();
    // The highest resident memory since reset(), above the level at reset().
    static std::size_t above_reset();
};

} // namespace vq::bench
