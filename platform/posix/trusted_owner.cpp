// SPDX-License-Identifier: MIT
#include "platform/trusted_owner.h"

#include <unistd.h>

namespace vq {

bool is_trusted_owner(std::uint32_t owner) {
    // The effective user is whom the system checks the file's permissions for;
    // root can read and change every file anyway, so trusting it adds no one.
    constexpr std::uint32_t kRoot = 0;
    return owner == static_cast<std::uint32_t>(::geteuid()) || owner == kRoot;
}

} // namespace vq
