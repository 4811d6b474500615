// SPDX-License-Identifier: MIT
#include "platform/system_mark.h"

namespace vq {

bool has_system_mark(std::string_view /*path*/) {
    return false;
}

} // namespace vq
