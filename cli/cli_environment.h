// SPDX-License-Identifier: MIT
#pragma once

#include "files/read_failure.h"

#include <QByteArray>

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vq::cli {

// What the commands reach outside the files they are given: standard input and
// the terminal. The process's own streams in the program; a script in tests.
class CliEnvironment {
public:
    virtual ~CliEnvironment() = default;

    // All of standard input, TooLarge when it holds more than max_bytes, or
    // Unreadable. Takes at most max_bytes + 1 bytes from the stream, so that an
    // endless input is refused as soon as it passes the limit.
    virtual std::variant<QByteArray, ReadFailure> read_standard_input(qint64 max_bytes) = 0;
    // One line typed on the terminal without echo after the prompt, or nullopt
    // when there is no terminal to ask.
    virtual std::optional<std::u16string> ask_password(std::u16string_view prompt) = 0;
};

} // namespace vq::cli
