// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace vq::test {

// Runs `body` in a forked child and returns the text it gave back: empty when
// everything held, else what went wrong. A child that outlives `seconds` is
// killed, so a call that blocks forever shows as a report, not a hung test.
// The child may change what only a process of its own should: its user, its
// limits, its mount namespace.
inline std::string run_in_child(const std::function<std::string()>& body, unsigned seconds = 60) {
    int fds[2];
    if (pipe(fds) != 0) {
        return "no pipe to the child";
    }
    const pid_t pid = fork();
    if (pid < 0) {
        return "no child";
    }
    if (pid == 0) {
        close(fds[0]);
        alarm(seconds);
        std::string report;
        try {
            report = body();
        } catch (...) {
            report = "the child threw";
        }
        for (std::size_t done = 0; done < report.size();) {
            const ssize_t n = write(fds[1], report.data() + done, report.size() - done);
            if (n <= 0) {
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    std::string report;
    char chunk[512];
    for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) != 0;) {
        if (n < 0) {
            break;
        }
        report.append(chunk, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) {
        return WTERMSIG(status) == SIGALRM ? "the child was still blocked after its time"
                                           : "the child died of a signal";
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "the child ended badly";
    }
    return report;
}

} // namespace vq::test
