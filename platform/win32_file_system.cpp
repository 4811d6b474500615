// SPDX-License-Identifier: MIT
#include "platform/win32_file_system.h"

#include <windows.h>

#include <string>

namespace vq {

bool Win32FileSystem::file_exists(std::string_view path) const {
    // An empty path is false at once, without asking the system.
    if (path.empty()) {
        return false;
    }
    const std::string name(path);
    const DWORD attributes = GetFileAttributesA(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    // Unlike the free file_exists, system-marked files still count here; only folders and hidden
    // files are left out.
    return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN)) == 0;
}

} // namespace vq
