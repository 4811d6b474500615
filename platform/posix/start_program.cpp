// SPDX-License-Identifier: MIT
#include "platform/start_program.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vq {

namespace {

// Between fork and exec only calls that are safe in a child of a process with
// several threads: no allocation, no locks.
[[noreturn]] void report_and_exit(int pipe, int error) {
    [[maybe_unused]] const ssize_t written = ::write(pipe, &error, sizeof error);
    ::_exit(127);
}

} // namespace

bool start_program(std::string_view program, const std::vector<std::string>& arguments,
                   WindowStyle) {
    // Only an absolute path: a bare name would be looked for along PATH. A zero
    // byte would end the path early, and name another program.
    if (program.empty() || program.front() != '/' || program.find('\0') != std::string_view::npos) {
        return false;
    }
    const std::string path(program);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    // The program runs as a grandchild in a session of its own, so that it
    // outlives this process and its terminal, and nobody has to wait for it.
    // Its exec's failure comes back through a pipe that a successful exec closes.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return false;
    }
    const pid_t middle = ::fork();
    if (middle == 0) {
        ::close(report[0]);
        ::setsid();
        const pid_t child = ::fork();
        if (child == 0) {
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            ::execv(argv[0], argv.data());
            report_and_exit(report[1], errno);
        }
        if (child < 0) {
            report_and_exit(report[1], errno);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    bool started = false;
    if (middle > 0) {
        int error = 0;
        ssize_t got = 0;
        do {
            got = ::read(report[0], &error, sizeof error);
        } while (got < 0 && errno == EINTR);
        started = got == 0;
        while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    ::close(report[0]);
    return started;
}

} // namespace vq
