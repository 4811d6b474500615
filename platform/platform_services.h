// SPDX-License-Identifier: MIT
#pragma once

#include "platform/machine_value.h"
#include "platform/program_starter.h"

namespace vq {

// The operating-system services that the windows use, injected into the frame.
struct PlatformServices {
    MachineValueReader machine_value;
    ProgramStarter& programs;
};

} // namespace vq
