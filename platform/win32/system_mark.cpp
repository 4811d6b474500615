// SPDX-License-Identifier: MIT
#include "platform/system_mark.h"

#include <windows.h>

#include <string>

namespace vq {

// False when the attributes cannot be read, as for a missing path; otherwise whether the system
// mark is set.
bool has_system_mark(std::string_view path) {
    const std::string name(path);
    const DWORD attributes = GetFileAttributesA(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_SYSTEM) != 0;
}

} // namespace vq
