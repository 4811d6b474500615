// SPDX-License-Identifier: MIT
#include "bench/support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak{0};
// Holds the value of held at the last reset_peak(), so peak_above_reset() reports growth from that
// point.
std::atomic<std::size_t> base{0};

void note_alloc(void* p) {
    if (p == nullptr) {
        return;
    }
    // Counts the usable block size rather than the requested size, so it matches what delete
    // subtracts. fetch_add returns the old total, and adding gives the new one.
    const std::size_t now = held.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    std::size_t seen = peak.load();
    // Raises peak only while now exceeds it. A failed exchange reloads seen and tries again.
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
}

} // namespace

void* operator new(std::size_t size) {
    // A zero-byte request still gets a distinct non-null block.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    note_alloc(p);
    return p;
}

void operator delete(void* p) noexcept {
    if (p != nullptr) {
        held.fetch_sub(malloc_usable_size(p));
        std::free(p);
    }
}

void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace vq::bench {

void AllocationCounter::reset_peak() {
    base = held.load();
    // Starting peak at held makes peak_above_reset() read 0 until the heap grows.
    peak = held.load();
}

std::size_t AllocationCounter::peak_above_reset() {
    return peak.load() - base.load();
}

} // namespace vq::bench
