// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

// The single command line that Windows hands a new process, built so that the
// C runtime's split of it gives the started program back exactly `program` as
// its first element and `arguments` as the rest. The program's path is always
// quoted, so a blank in it never splits it; no path can hold a quote, and such a
// program gives no line at all.
std::optional<std::string> windows_command_line(std::string_view program,
                                                const std::vector<std::string>& arguments);

} // namespace vq
