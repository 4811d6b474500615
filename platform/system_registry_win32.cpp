// SPDX-License-Identifier: MIT
#include "platform/win32_registry.h"

namespace vq {

std::unique_ptr<Registry> make_system_registry() {
    return std::make_unique<Win32Registry>();
}

} // namespace vq
