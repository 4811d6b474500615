// SPDX-License-Identifier: MIT
#include "platform/terminal_password.h"

#include <csignal>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace vq {

namespace {

// The terminal's settings while echo is off, so that a signal that ends the
// process does not leave the user's shell without echo.
int g_tty = -1;
termios g_saved{};

void restore_and_reraise(int signal) {
    if (g_tty >= 0) {
        tcsetattr(g_tty, TCSAFLUSH, &g_saved);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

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
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    quiet.c_lflag |= ECHONL; // the Enter key still moves to the next line

    g_saved = saved;
    g_tty = tty;
    struct sigaction handler {};
    handler.sa_handler = restore_and_reraise;
    sigemptyset(&handler.sa_mask);
    struct sigaction previous[std::size(kEndingSignals)];
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
        sigaction(kEndingSignals[i], &handler, &previous[i]);
    }

    std::optional<std::string> line;
    // Echo goes off before the prompt shows, so nothing typed after it is shown,
    // and whatever was typed before it is dropped rather than taken as the password.
    if (tcsetattr(tty, TCSAFLUSH, &quiet) == 0 && write_all(tty, prompt)) {
        std::string typed;
        char c = 0;
        ssize_t got = 0;
        while ((got = ::read(tty, &c, 1)) == 1 && c != '\n') {
            typed.push_back(c);
        }
        if (got >= 0) {
            line = std::move(typed);
        }
    }
    tcsetattr(tty, TCSADRAIN, &saved);

    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
        sigaction(kEndingSignals[i], &previous[i], nullptr);
    }
    g_tty = -1;
    ::close(tty);
    return line;
}

} // namespace vq
