// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <optional>
#include <string>
#include <string_view>

namespace vq::cli {

// What the commands reach outside the files they are given: standard input and
// the terminal. The process's own streams in the program; a script in tests.
class CliEnvironment {
public:
    virtual ~CliEnvironment() = default;

    // All of standard input, or nullopt when it cannot be read.
    virtual std::optional<QByteArray> read_standard_input() = 0;
    // One line typed on the terminal without echo after the prompt, or nullopt
    // when there is no terminal to ask.
    virtual std::optional<std::u16string> ask_password(std::u16string_view prompt) = 0;
};

} // namespace vq::cli
