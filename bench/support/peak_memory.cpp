// SPDX-License-Identifier: MIT
#include "bench/support/peak_memory.h"

#include <fstream>
#include <malloc.h>
#include <string>

namespace vq::bench {

namespace {

std::size_t resident_at_reset = 0;

// A "VmRSS:" or "VmHWM:" line of /proc/self/status, in bytes.
std::size_t status_bytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    std::size_t kib = 0;
    while (status >> name) {
        if (name == field) {
            status >> kib;
            return kib * 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

} // namespace

bool PeakMemory::reset() {
    malloc_trim(0);
    // "5" resets the peak to the resident memory of the moment.
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5" << std::flush;
    resident_at_reset = status_bytes("VmRSS:");
    return clear.good();
}

std::size_t PeakMemory::above_reset() {
    const std::size_t peak = status_bytes("VmHWM:");
    return peak > resident_at_reset ? peak - resident_at_reset : 0;
}

} // namespace vq::bench
