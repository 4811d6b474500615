// SPDX-License-Identifier: MIT
#pragma once

#include "cli/cli_environment.h"

namespace vq::cli {

// The process's standard input and its controlling terminal.
class ProcessEnvironment final : public CliEnvironment {
public:
    // The first use of standard input in the process: it turns off the stream's
    // buffer.
    std::variant<QByteArray, ReadFailure> read_standard_input(qint64 max_bytes) override;
    std::optional<std::u16string> ask_password(std::u16string_view prompt) override;
};

} // namespace vq::cli
