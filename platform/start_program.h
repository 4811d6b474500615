// SPDX-License-Identifier: MIT
#pragma once

#include "platform/window_style.h"

#include <string>
#include <string_view>
#include <vector>

namespace vq {

// Starts the program at `program` with the given arguments, without a shell,
// without a search of PATH and without waiting for it. `program` is one absolute
// path of this system (a drive's or a share's on Windows, one from the root
// elsewhere) that is never split at blanks; anything else is refused. Its first
// window is shown in `style` where the system lets the starter choose. Paths and
// arguments are in the system's 8-bit code page. False when the program could
// not be started.
bool start_program(std::string_view program, const std::vector<std::string>& arguments,
                   WindowStyle style);

} // namespace vq
