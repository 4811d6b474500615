// SPDX-License-Identifier: MIT
#include "cipher/random_source.h"

namespace vq {

int RandomSource::draw_position(int range) {
    const int p = static_cast<int>(next_real() * range);
    // A source that returns 1.0 despite its contract must not reach past the range.
    return p >= range ? range - 1 : (p < 0 ? 0 : p);
}

} // namespace vq
