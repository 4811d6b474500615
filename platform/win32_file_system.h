// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace vq {

// Files as Windows sees them, through GetFileAttributesA; paths are in the
// system's 8-bit code page.
class Win32FileSystem {
public:
    // A file, not a folder, at the path; files marked hidden do not count.
    bool file_exists(std::string_view path) const;
};

} // namespace vq
