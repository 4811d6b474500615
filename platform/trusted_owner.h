// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace vq {

// Whether a file whose owner (FileStatus::owner) is `owner` may hold a secret
// that this process takes, such as a password: the process's effective user's
// own file, or root's, as ssh takes a private key only from them. Anyone else
// who owns the file can change its permissions, or the file, at will, so the
// secret is not the user's alone whatever the permissions say now.
// On Windows, where FileStatus has no numeric owner, every owner passes.
bool is_trusted_owner(std::uint32_t owner);

} // namespace vq
