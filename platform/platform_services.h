// SPDX-License-Identifier: MIT
#pragma once

#include "platform/program_starter.h"
#include "platform/registry.h"

namespace vq {

// The operating-system services that the windows use, injected into the frame.
struct PlatformServices {
    Registry& registry;
    ProgramStarter& programs;
};

} // namespace vq
