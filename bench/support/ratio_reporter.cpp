// SPDX-License-Identifier: MIT
#include "bench/support/ratio_reporter.h"

#include <cstdio>

namespace vq::bench {

// Only records the pair; names are looked up in Finalize, so a pair whose benchmark or reference
// never reported a run prints no line.
void RatioReporter::compare(std::string benchmark, std::string reference, std::string goal) {
    comparisons_.push_back({std::move(benchmark), std::move(reference), std::move(goal)});
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.error_occurred) {
            continue;
        }
        if (run.run_type == Run::RT_Iteration) {
            seconds_[run.run_name.str()] = run.GetAdjustedRealTime();
        } else if (run.aggregate_name == "median") {
            medians_[run.run_name.str()] = run.GetAdjustedRealTime();
        }
    }
    // The times are recorded first, then the base class prints its usual rows for the same runs.
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\n%-44s %-34s %8s  %s\n", "benchmark", "reference", "ratio", "goal");
    // Medians take over as soon as any median was reported; otherwise the per-iteration times are
    // compared.
    const auto& times = medians_.empty() ? seconds_ : medians_;
    for (const Comparison& c : comparisons_) {
        const auto b = times.find(c.benchmark);
        const auto r = times.find(c.reference);
        if (b == times.end() || r == times.end()) {
            continue;
        }
        // Benchmark time over reference time: 3.0 ms against 4.0 ms prints 0.75, faster than the
        // reference.
        std::printf("%-44s %-34s %8.2f  %s\n", c.benchmark.c_str(), c.reference.c_str(),
                    b->second / r->second, c.goal.c_str());
    }
}

} // namespace vq::bench
