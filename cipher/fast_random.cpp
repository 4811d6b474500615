// SPDX-License-Identifier: MIT
#include "cipher/fast_random.h"

#include <chrono>
#include <random>

namespace vq {

namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    // Each call advances x by the same constant, so four calls turn one seed into four
    // different-looking words.
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) {
    // Callers pass only 7 and 45, inside 1..63, where both shifts are defined.
    return (x << k) | (x >> (64 - k));
}

std::uint64_t fresh_seed() {
    std::random_device device;
    const std::uint64_t from_device =
        (static_cast<std::uint64_t>(device()) << 32) ^ static_cast<std::uint64_t>(device());
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // XOR mixes two device words, stacked into 64 bits, with the clock's tick count.
    return from_device ^ ticks;
}

} // namespace

FastRandom::FastRandom() : FastRandom(fresh_seed()) {}

FastRandom::FastRandom(std::uint64_t seed) {
    // splitmix64 never gives four zero words, the one state xoshiro cannot leave.
    for (auto& word : s_) {
        word = splitmix64(seed);
    }
}

double FastRandom::next_real() {
    // The output comes from s_[1] before the state update below.
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    // The top 53 bits times 2^-53 give a value in [0, 1): all ones yields (2^53 - 1) / 2^53.
    return static_cast<double>(result >> 11) * 0x1.0p-53;
}

} // namespace vq
