// SPDX-License-Identifier: MIT
#pragma once

#include "platform/window_style.h"

#include <string>
#include <string_view>
#include <vector>

namespace vq {

// Starts programs with CreateProcessA: no shell, no search of PATH, and no
// waiting for the program. Paths and arguments are in the system's 8-bit code
// page.
class Win32ProgramStarter {
public:
    // Starts the program at `program`, an absolute path (a drive's or a share's)
    // that is never split at blanks, with the given arguments and its first
    // window shown in `style`. False when it could not be started.
    bool start(std::string_view program, const std::vector<std::string>& arguments,
               WindowStyle style) const;
};

} // namespace vq
