// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace vq {

// Whether the file at the path, which is in the system's 8-bit code page, is
// marked as a file of the system, which the system's own file views leave out
// as they do hidden files. Only Windows has such a mark; Qt tells hidden files
// but not this one.
bool has_system_mark(std::string_view path);

} // namespace vq
