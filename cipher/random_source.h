// SPDX-License-Identifier: MIT
#pragma once

namespace vq {

// Uniform random draws for the key, the fillers and the password padding.
// Tests substitute a scripted source to force a key and fillers.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // A uniform real in [0, 1).
    virtual double next_real() = 0;

    // floor(r * range) for a fresh r, kept inside 0..range-1.
    int draw_position(int range);
};

} // namespace vq
