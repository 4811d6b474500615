// SPDX-License-Identifier: MIT
#pragma once

#include "files/write_failure.h"
#include "platform/file_calls.h"

#include <filesystem>
#include <variant>

namespace vq {

// A name with no symlink left in it, and what stands there.
struct WalkedName {
    std::filesystem::path name;
    std::filesystem::path folder; // "." for a name without one
    FileStatus status;            // Missing, Regular or Other
};

// Follows every symlink along the name, in its folders as at its end, each only
// where the system would follow it for this process (FileCalls::may_follow):
// a link that another user planted where anyone may plant one, in a folder of
// the path or at its end, could otherwise send a save onto a file that this
// process may write and its planter may not. What it gives reaches the same
// file without following any link.
//
// NotARegularFile where a folder of the path is a file, or the name ends in a
// separator; NotARegularFile too for a loop of links, NoPermission for a link
// that is not followed, and the system's reason where a look failed.
std::variant<WalkedName, WriteFailure> walk_links(FileCalls& calls,
                                                  const std::filesystem::path& path);

// Why the call just made failed, in a save's words.
WriteFailure write_failure(FileError error);

} // namespace vq
