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

std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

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

FastRandom::FastRandom(std::uint64_t value) {
    seed(value);
}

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

namespace {

std::uint64_t xoshiro_next(std::array<std::uint64_t, 4>& s) {
    const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

} // namespace

std::uint64_t FastRandom::next_u64() {
    return xoshiro_next(s_);
}

double FastRandom::next_real() {
    return static_cast<double>(next_u64() >> 11) * 0x1.0p-53;
}

void FastRandom::draw_positions(std::uint8_t* out, std::size_t count, int range) {
    // Several positions from each 64-bit value: the value is read as a fraction in
    // [0, 1), each position is the integer part of fraction * range, and the
    // fractional part left over feeds the next one. Five positions of a range up
    // to 128 use at most 35 of the 64 bits, so the 29 left keep every draw uniform
    // to within range / 2^29; a larger range takes four.
    const auto r = static_cast<unsigned __int128>(static_cast<unsigned>(range));
    const int per_value = range <= 128 ? 5 : 4;
    // The state is worked on in a local copy: stores through `out` could alias it
    // as far as the compiler knows, and would force it through memory each time.
    std::array<std::uint64_t, 4> state = s_;
    std::size_t i = 0;
    while (i < count) {
        std::uint64_t fraction = xoshiro_next(state);
        for (int k = 0; k < per_value && i < count; ++k, ++i) {
            const unsigned __int128 product = fraction * r;
            out[i] = static_cast<std::uint8_t>(product >> 64);
            fraction = static_cast<std::uint64_t>(product);
        }
    }
    s_ = state;
}

} // namespace vq
