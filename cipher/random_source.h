#pragma once

#include <cstddef>
#include <cstdint>

namespace vq {

// Uniform random draws for the key, the fillers and the password padding.
// Tests substitute a scripted source to force a key and fillers.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // A uniform real in [0, 1).
    virtual double next_real() = 0;

    // Called once at the start of every encoding, so that a generator can mix the
    // clock into its state there rather than before each draw.
    virtual void mix_clock() {}

    // count positions, each uniform over 0..range-1 (range at most 256). The
    // default takes one next_real() a position; a fast generator draws in bulk.
    virtual void draw_positions(std::uint8_t* out, std::size_t count, int range);

    // floor(r * range) for a fresh r.
    int draw_position(int range);
};

} // namespace vq
