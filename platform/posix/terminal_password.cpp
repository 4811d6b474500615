// SPDX-License-Identifier: MIT
#include "platform/terminal_password.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <span>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

namespace vq {

namespace {

// The signals that may reach the process while echo is off. Those that end it
// give the terminal its settings back first; a stop (Ctrl-Z) gives them back for
// the time the process is stopped, as the user's shell takes the terminal over,
// and echo goes off again, with a fresh prompt, when it continues. While the
// prompt is up they are blocked but for the wait on the terminal, so that each
// is dealt with between two reads, never halfway through a change of settings.
// One that the process ignored before stays ignored (SIGHUP under nohup).
// Handled: every signal that another process or the kernel sends and whose
// default ends the process; not the faults of the process itself (SIGSEGV and
// its kind), which cannot wait for the next read, nor the real-time signals.
constexpr int kHandled[] = {
    SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGTSTP, SIGUSR1,   SIGUSR2,
    SIGALRM, SIGPIPE, SIGXFSZ, SIGXCPU, SIGPROF, SIGVTALRM, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
};

volatile std::sig_atomic_t g_caught[std::size(kHandled)] = {};

extern "C" void note_signal(int signal) {
    for (std::size_t i = 0; i < std::size(kHandled); ++i) {
        if (kHandled[i] == signal) {
            g_caught[i] = 1;
        }
    }
}

sigset_t set_of(std::span<const int> signals) {
    sigset_t set;
    sigemptyset(&set);
    for (int s : signals) {
        sigaddset(&set, s);
    }
    return set;
}

void catch_signal(int signal, struct sigaction* previous) {
    struct sigaction handler {};
    handler.sa_handler = note_signal;
    sigemptyset(&handler.sa_mask);
    sigaction(signal, &handler, previous);
    if (previous != nullptr && previous->sa_handler == SIG_IGN) {
        sigaction(signal, previous, nullptr);
    }
}

bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

class PasswordPrompt {
public:
    PasswordPrompt(int tty, const termios& saved, std::string_view prompt)
        : tty_(tty), saved_(saved), quiet_(saved), prompt_(prompt) {
        quiet_.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        quiet_.c_lflag |= ECHONL; // the Enter key still moves to the next line
    }

    // Echo goes off before the prompt shows, so nothing typed after it is shown,
    // and whatever was typed before it is dropped rather than taken as the
    // password.
    bool ask() { return tcsetattr(tty_, TCSAFLUSH, &quiet_) == 0 && write_all(tty_, prompt_); }

    void restore() { tcsetattr(tty_, TCSADRAIN, &saved_); }

    // The line typed, up to its line break or the end of input. After a stop the
    // prompt shows again and what was typed before it no longer counts, as the
    // user starts over on a fresh prompt.
    std::optional<std::string> read_line(const sigset_t& waiting_mask) {
        std::string typed;
        for (;;) {
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(tty_, &readable);
            if (pselect(tty_ + 1, &readable, nullptr, nullptr, nullptr, &waiting_mask) < 0) {
                if (errno != EINTR) {
                    return std::nullopt;
                }
                if (take_signals()) {
                    typed.clear();
                    if (!ask()) {
                        return std::nullopt;
                    }
                }
                continue;
            }
            char c = 0;
            const ssize_t got = ::read(tty_, &c, 1);
            if (got < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return std::nullopt;
            }
            if (got == 0 || c == '\n') {
                return typed;
            }
            typed.push_back(c);
        }
    }

private:
    // Deals with the signals caught during the wait: an ending one ends the
    // process with the terminal as it was; a stop stops it. True when the
    // process has come back from a stop.
    bool take_signals() {
        bool came_back = false;
        for (std::size_t i = 0; i < std::size(kHandled); ++i) {
            if (g_caught[i] == 0) {
                continue;
            }
            g_caught[i] = 0;
            const int signal = kHandled[i];
            restore();
            std::signal(signal, SIG_DFL);
            std::raise(signal);
            const int one[] = {signal};
            const sigset_t only = set_of(one);
            // The process ends or stops here. It comes back only from a stop, or
            // where a stop does not apply (a process group no shell is watching).
            sigprocmask(SIG_UNBLOCK, &only, nullptr);
            sigprocmask(SIG_BLOCK, &only, nullptr);
            catch_signal(signal, nullptr);
            came_back = true;
        }
        return came_back;
    }

    int tty_;
    termios saved_;
    termios quiet_;
    std::string_view prompt_;
};

} // namespace

std::optional<std::string> read_password_from_terminal(std::string_view prompt) {
    const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0) {
        return std::nullopt;
    }
    termios saved{};
    if (tcgetattr(tty, &saved) != 0) {
        ::close(tty);
        return std::nullopt;
    }

    const sigset_t handled = set_of(kHandled);
    sigset_t outside;
    sigprocmask(SIG_BLOCK, &handled, &outside);
    struct sigaction previous[std::size(kHandled)];
    for (std::size_t i = 0; i < std::size(kHandled); ++i) {
        g_caught[i] = 0;
        catch_signal(kHandled[i], &previous[i]);
    }
    sigset_t waiting = outside;
    for (int s : kHandled) {
        sigdelset(&waiting, s);
    }

    PasswordPrompt asking(tty, saved, prompt);
    std::optional<std::string> line;
    if (asking.ask()) {
        line = asking.read_line(waiting);
    }
    asking.restore();

    // A signal that came after the last wait meets the actions and the mask the
    // process had before, now that the terminal is as it was.
    for (std::size_t i = 0; i < std::size(kHandled); ++i) {
        sigaction(kHandled[i], &previous[i], nullptr);
    }
    sigprocmask(SIG_SETMASK, &outside, nullptr);
    ::close(tty);
    return line;
}

} // namespace vq
