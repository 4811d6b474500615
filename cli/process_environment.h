// SPDX-License-Identifier: MIT
#pragma once

#include "cli/cli_environment.h"

namespace vq::cli {

// The process's standard input and its controlling terminal.
class ProcessEnvironment final : public CliEnvironment {
public:
    std::optional<QByteArray> read_standard_input() override;
    std::optional<std::u16string> ask_password(std::u16string_view prompt) override;
};

} // namespace vq::cli
