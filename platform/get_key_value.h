// SPDX-License-Identifier: MIT
#pragma once

#include "platform/registry.h"

#include <string>
#include <string_view>

namespace vq {

// Reads one registry value as text into KeyVal. True when it was read; false, with
// KeyVal empty, when the key or the value cannot be read or the value is longer
// than 1024 bytes. A value of no bytes at all throws. A text value loses its
// closing zero byte; a 32-bit number becomes its decimal digits; a value of any
// other type leaves KeyVal as it was. Keys are opened for reading only.
bool GetKeyValue(Registry& registry, RegistryKey KeyRoot, std::string_view KeyName,
                 std::string_view SubKeyRef, std::string& KeyVal);

} // namespace vq
