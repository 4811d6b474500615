// SPDX-License-Identifier: MIT
#pragma once

#include "cli/cli_environment.h"

#include <deque>
#include <vector>

namespace vq::cli::test {

// Standard input and the terminal's answers from a script; records the prompts.
// No input is a stream that cannot be read.
// An unscripted prompt finds no terminal.
class ScriptedEnvironment final : public CliEnvironment {
public:
    std::variant<QByteArray, ReadFailure> read_standard_input(qint64 max_bytes) override {
        ++input_reads;
        if (!input) {
            return ReadFailure::Unreadable;
        }
        if (input->size() > max_bytes) {
            return ReadFailure::TooLarge;
        }
        return *input;
    }
    std::optional<std::u16string> ask_password(std::u16string_view prompt) override {
        prompts.emplace_back(prompt);
        if (typed.empty()) {
            return std::nullopt;
        }
        std::u16string line = typed.front();
        typed.pop_front();
        return line;
    }

    std::optional<QByteArray> input = QByteArray();
    std::deque<std::u16string> typed;
    std::vector<std::u16string> prompts;
    int input_reads = 0;
};

} // namespace vq::cli::test
