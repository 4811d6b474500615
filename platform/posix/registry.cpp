// SPDX-License-Identifier: MIT
#include "platform/memory_registry.h"

namespace vq {

// No Windows registry here: every key reads as missing.
std::unique_ptr<Registry> make_system_registry() {
    return std::make_unique<MemoryRegistry>();
}

} // namespace vq
