// SPDX-License-Identifier: MIT
#include "platform/command_line.h"

namespace vq {

namespace {

// The C runtime splits at blanks and tabs outside quotes; inside quotes, a run of
// backslashes counts double only where a quote follows it.
void append_argument(std::string& line, std::string_view argument) {
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string_view::npos) {
        line += argument;
        return;
    }
    line += '"';
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            line.append(2 * backslashes + 1, '\\');
        } else {
            line.append(backslashes, '\\');
        }
        backslashes = 0;
        line += c;
    }
    line.append(2 * backslashes, '\\');
    line += '"';
}

} // namespace

std::optional<std::string> windows_command_line(std::string_view program,
                                                const std::vector<std::string>& arguments) {
    // The first element is read up to the next quote, backslashes and all.
    if (program.find('"') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string line;
    line += '"';
    line += program;
    line += '"';
    for (const std::string& argument : arguments) {
        line += ' ';
        append_argument(line, argument);
    }
    return line;
}

} // namespace vq
