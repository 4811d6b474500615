// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vq {

// Writes the prompt on the controlling terminal and reads one line back from it
// with echo turned off, so that nobody reading over the user's shoulder or the
// terminal's scroll-back sees what was typed. The line comes back without its
// line break, in the terminal's encoding. Nullopt when the process has no
// terminal (a script run without one) or it cannot be read.
std::optional<std::string> read_password_from_terminal(std::string_view prompt);

} // namespace vq
