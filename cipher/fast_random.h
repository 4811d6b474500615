// SPDX-License-Identifier: MIT
#pragma once

#include "cipher/random_source.h"

#include <array>
#include <cstdint>

namespace vq {

// xoshiro256** seeded from std::random_device and the clock. Not for
// cryptography: the cipher hides a text from a casual reader and claims nothing
// more.
class FastRandom final : public RandomSource {
public:
    FastRandom();
    explicit FastRandom(std::uint64_t seed);

    double next_real() override;

private:
    std::array<std::uint64_t, 4> s_{};
};

} // namespace vq
