// SPDX-License-Identifier: MIT
#pragma once

#include "cipher/random_source.h"

#include <deque>

namespace vq::test {

// Hands out the reals it was given, in order; once they run out it repeats the
// fallback, or draws from the source it falls back to. key(k) and
// position(p, range) give the real that draws exactly that.
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<double> reals) : reals_(reals) {}

    static double key(int k) { return (k - 1 + 0.5) / 99.0; }
    static double position(int p, int range) { return (p + 0.5) / range; }

    void set_fallback(double r) { fallback_ = r; }
    void fall_back_to(RandomSource& source) { source_ = &source; }
    // Queues one more real.
    void then(double r) { reals_.push_back(r); }

    double next_real() override {
        if (reals_.empty()) {
            return source_ != nullptr ? source_->next_real() : fallback_;
        }
        const double r = reals_.front();
        reals_.pop_front();
        return r;
    }

private:
    std::deque<double> reals_;
    double fallback_ = 0.0;
    RandomSource* source_ = nullptr;
};

} // namespace vq::test
