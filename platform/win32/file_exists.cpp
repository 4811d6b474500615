// SPDX-License-Identifier: MIT
#include "platform/file_exists.h"

#include <windows.h>

#include <string>

namespace vq {

bool file_exists(std::string_view path) {
    // A zero byte would end the name early, and name another file.
    if (path.empty() || path.find('\0') != std::string_view::npos) {
        return false;
    }
    const std::string name(path);
    const DWORD attributes = GetFileAttributesA(name.c_str());
    constexpr DWORD kNotCounted =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & kNotCounted) == 0;
}

} // namespace vq
