// SPDX-License-Identifier: MIT
#pragma once

#include "platform/file_calls.h"

#include <string_view>

namespace vq {

// Makes the bytes the file's whole contents. False when the disk did not take
// them all; the file then holds some mix of old and new bytes.
bool replace_contents(FileCalls& calls, const FileHandle& file, std::string_view bytes);

// Makes the bytes of `from`, from the offset `skip` on, the contents of `to`
// from the offset `at` on, as replace_contents.
bool copy_contents(FileCalls& calls, const FileHandle& from, const FileHandle& to,
                   std::uint64_t skip = 0, std::uint64_t at = 0);

} // namespace vq
