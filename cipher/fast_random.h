#pragma once

#include "cipher/random_source.h"

#include <array>
#include <cstdint>

namespace vq {

// xoshiro256** seeded from std::random_device and the clock; mix_clock() folds
// the clock in again at each encoding. Not for cryptography: the cipher hides a
// text from a casual reader and claims nothing more.
class FastRandom final : public RandomSource {
public:
    FastRandom();
    explicit FastRandom(std::uint64_t seed);

    double next_real() override;
    void mix_clock() override;
    // Several positions from one 64-bit value; see the definition.
    void draw_positions(std::uint8_t* out, std::size_t count, int range) override;

    std::uint64_t next_u64();

private:
    void seed(std::uint64_t value);

    std::array<std::uint64_t, 4> s_{};
};

} // namespace vq
