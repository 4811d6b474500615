// SPDX-License-Identifier: MIT
#pragma once

// The built command-line program (VQ_CLI) on a pseudo-terminal of its own, as a
// person at a terminal runs it and types into it.
#include <gtest/gtest.h>

#include <QByteArray>

#include <csignal>
#include <cstring>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace vq::test {

inline constexpr char kStopped[] = "[fermato]";

// Runs the program as an interactive shell runs a job: in a process group of its
// own in the terminal's foreground, with this process, in the same session,
// watching it; the terminal stops no group that nothing in its session watches.
// Writes kStopped when the job stops, and ends with the job's exit code, or 128
// and the signal that ended it.
[[noreturn]] inline void run_as_job(char** argv) {
    const pid_t job = fork();
    if (job == 0) {
        setpgid(0, 0);
        sigset_t ttou;
        sigemptyset(&ttou);
        sigaddset(&ttou, SIGTTOU);
        sigprocmask(SIG_BLOCK, &ttou, nullptr);
        tcsetpgrp(STDIN_FILENO, getpid());
        sigprocmask(SIG_UNBLOCK, &ttou, nullptr);
        execv(VQ_CLI, argv);
        _exit(127);
    }
    setpgid(job, job);
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(STDIN_FILENO, job);
    int status = 0;
    while (waitpid(job, &status, WUNTRACED) == job) {
        if (WIFSTOPPED(status)) {
            const std::string line = std::string(kStopped) + "\n";
            (void)!write(STDOUT_FILENO, line.data(), line.size());
            continue;
        }
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    }
    _exit(126);
}

class Terminal {
public:
    enum class Run { Alone, AsJob };
    // Cooked: the terminal turns each LF the program writes into CR LF. Raw: the
    // transcript holds exactly what the program wrote.
    enum class Output { Cooked, Raw };

    explicit Terminal(std::vector<std::string> arguments, Run run = Run::Alone,
                      Output output = Output::Cooked) {
        pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            // The program starts with every signal at its default, as from a
            // shell: a test process that has run a QProcess ignores SIGPIPE, and
            // the program keeps an inherited ignore.
            for (int sig = 1; sig < NSIG; ++sig) {
                if (sig != SIGKILL && sig != SIGSTOP) {
                    signal(sig, SIG_DFL);
                }
            }
            if (output == Output::Raw) {
                termios t{};
                tcgetattr(STDIN_FILENO, &t);
                t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
                tcsetattr(STDIN_FILENO, TCSANOW, &t);
            }
            std::vector<char*> argv{const_cast<char*>(VQ_CLI)};
            for (auto& a : arguments) {
                argv.push_back(a.data());
            }
            argv.push_back(nullptr);
            if (run == Run::AsJob) {
                run_as_job(argv.data());
            }
            execv(VQ_CLI, argv.data());
            _exit(127);
        }
    }
    ~Terminal() {
        if (master_ >= 0) {
            close(master_);
        }
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool started() const { return pid_ > 0 && master_ >= 0; }

    // Reads until the transcript holds `text`, or the program ends, or ten seconds pass.
    bool wait_for(const QByteArray& text, qsizetype times = 1) {
        while (transcript.count(text) < times) {
            if (!read_some()) {
                return false;
            }
        }
        return true;
    }
    void type(const char* line) { ASSERT_GT(write(master_, line, strlen(line)), 0); }
    // Reads everything to the end and gives the exit code.
    int finish() {
        while (read_some()) {
        }
        int status = 0;
        for (int tries = 0; tries < 100; ++tries) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                reaped_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            usleep(100000);
        }
        return -1; // still waiting for input: the destructor ends it
    }
    // The process group in the terminal's foreground: the job, when run as one.
    pid_t foreground() const { return tcgetpgrp(master_); }
    // The terminal's local modes as the program left them.
    tcflag_t local_modes() const {
        termios t{};
        tcgetattr(master_, &t);
        return t.c_lflag;
    }

    QByteArray transcript;

private:
    bool read_some() {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, 10000) <= 0) {
            return false;
        }
        char buffer[4096];
        const ssize_t got = read(master_, buffer, sizeof buffer);
        if (got <= 0) {
            return false; // the program closed its side
        }
        transcript.append(buffer, got);
        return true;
    }

    int master_ = -1;
    pid_t pid_ = -1;
    bool reaped_ = false;
};

} // namespace vq::test
