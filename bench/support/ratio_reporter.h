// SPDX-License-Identifier: MIT
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace vq::bench {

// Prints the usual console table, then one line a benchmark that names a
// reference: its time as a ratio to that reference's time, measured in the same
// run. A ratio below 1 means faster than the reference. With repetitions, the
// medians are compared: a single slow repetition on a busy machine moves it
// little.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // benchmark names the run name of a benchmark, reference that of another one.
    void compare(std::string benchmark, std::string reference, std::string goal);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Comparison {
        std::string benchmark, reference, goal;
    };
    std::vector<Comparison> comparisons_;
    std::map<std::string, double> seconds_;
    std::map<std::string, double> medians_;
};

} // namespace vq::bench
