#include "cipher/fast_random.h"

#include <chrono>
#include <random>

namespace vq {

namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t clock_ticks() {
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

} // namespace

FastRandom::FastRandom() {
    std::random_device device;
    const std::uint64_t from_device =
        (static_cast<std::uint64_t>(device()) << 32) ^ static_cast<std::uint64_t>(device());
    seed(from_device ^ clock_ticks());
}

FastRandom::FastRandom(std::uint64_t value) { seed(value); }

void FastRandom::seed(std::uint64_t value) {
    for (auto& word : s_) {
        word = splitmix64(value);
    }
}

void FastRandom::mix_clock() {
    std::uint64_t ticks = clock_ticks();
    s_[0] ^= splitmix64(ticks);
    s_[2] ^= splitmix64(ticks);
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) {
        seed(ticks);
    }
}

std::uint64_t FastRandom::next_u64() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

double FastRandom::next_real() { return static_cast<double>(next_u64() >> 11) * 0x1.0p-53; }

void FastRandom::draw_positions(std::uint8_t* out, std::size_t count, int range) {
    // Five positions of at most 7 bits use 35 of the 64 bits; the 29 left keep
    // every draw uniform to within range / 2^29. Larger ranges take four.
    const int kPerWord = range <= 128 ? 5 : 4;
    const auto r = static_cast<unsigned __int128>(static_cast<unsigned>(range));
    std::size_t i = 0;
    while (i < count) {
        std::uint64_t fraction = next_u64();
        for (int k = 0; k < kPerWord && i < count; ++k, ++i) {
            const unsigned __int128 product = fraction * r;
            out[i] = static_cast<std::uint8_t>(product >> 64);
            fraction = static_cast<std::uint64_t>(product);
        }
    }
}

} // namespace vq
