#pragma once

#include "cipher/random_source.h"

#include <deque>

namespace vq::test {

// Hands out the reals it was given, in order; once they run out it repeats the
// fallback. key(k) and position(p, range) give the real that draws exactly that.
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<double> reals) : reals_(reals) {}

    static double key(int k) { return (k - 1 + 0.5) / 99.0; }
    static double position(int p, int range) { return (p + 0.5) / range; }

    void set_fallback(double r) { fallback_ = r; }

    double next_real() override {
        if (reals_.empty()) {
            return fallback_;
        }
        const double r = reals_.front();
        reals_.pop_front();
        return r;
    }

private:
    std::deque<double> reals_;
    double fallback_ = 0.0;
};

} // namespace vq::test
