// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace vq {

// Whether a file that the user would see is at the path, which is in the
// system's 8-bit code page: a file, not a folder, and not hidden. On Windows a
// file marked hidden or system does not count; elsewhere a file whose name
// starts with a dot does not.
bool file_exists(std::string_view path);

} // namespace vq
