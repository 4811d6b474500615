// SPDX-License-Identifier: MIT
#include "platform/machine_value.h"

namespace vq {

// No registry here: no value is found.
MachineValue read_machine_value(std::string_view /*key*/, std::string_view /*name*/) {
    return MachineValueFailure::NotFound;
}

} // namespace vq
