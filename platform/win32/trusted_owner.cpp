// SPDX-License-Identifier: MIT
#include "platform/trusted_owner.h"

namespace vq {

// The Windows file calls give no numeric owner to compare; who may read a
// password file there is a matter of its access list, not checked here.
bool is_trusted_owner(std::uint32_t /*owner*/) {
    return true;
}

} // namespace vq
