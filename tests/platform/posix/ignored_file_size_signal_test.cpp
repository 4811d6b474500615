// SPDX-License-Identifier: MIT
#include "platform/ignored_file_size_signal.h"

#include "files/child_process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace vq {
namespace {

// The limit is the child's alone; SIGXFSZ starts at its default there, as a
// shell's `ulimit -f` leaves it, so a write that raised it ends the child.
TEST(IgnoredFileSizeSignal, AWritePastTheFileSizeLimitFailsInsteadOfEndingTheProcess) {
    const std::string report = test::run_in_child([]() -> std::string {
        std::signal(SIGXFSZ, SIG_DFL);
        std::FILE* file = std::tmpfile();
        if (file == nullptr) {
            return "no file to write";
        }
        const rlimit limit{10, 10};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return "no file-size limit";
        }
        const IgnoredFileSizeSignal ignored;
        const char bytes[20] = {};
        if (::write(fileno(file), bytes, sizeof bytes) != 10) {
            return "the first write did not stop at the limit";
        }
        errno = 0;
        if (::write(fileno(file), bytes, sizeof bytes) != -1 || errno != EFBIG) {
            return "the write past the limit did not fail with EFBIG";
        }
        return "";
    });
    EXPECT_EQ(report, "");
}

extern "C" void note_nothing(int) {}

// Whatever the process had set for the signal is what it has again afterwards:
// a program started to ignore it keeps ignoring it, and a handler of its own
// stays.
TEST(IgnoredFileSizeSignal, TheActionBeforeIsBackWhenItGoes) {
    struct sigaction original {};
    ASSERT_EQ(sigaction(SIGXFSZ, nullptr, &original), 0);
    const struct {
        const char* what;
        void (*handler)(int);
    } cases[] = {{"default", SIG_DFL}, {"ignored", SIG_IGN}, {"a handler", note_nothing}};
    for (const auto& c : cases) {
        std::signal(SIGXFSZ, c.handler);
        struct sigaction now {};
        {
            const IgnoredFileSizeSignal ignored;
            sigaction(SIGXFSZ, nullptr, &now);
            EXPECT_EQ(now.sa_handler, SIG_IGN) << c.what;
        }
        sigaction(SIGXFSZ, nullptr, &now);
        EXPECT_EQ(now.sa_handler, c.handler) << c.what;
    }
    sigaction(SIGXFSZ, &original, nullptr);
}

} // namespace
} // namespace vq
