// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>

namespace vq {

// Why a machine-wide value gave no text.
enum class MachineValueFailure {
    NotFound,    // no such key or value, as on every system without a registry
    NotReadable, // the system refused the read: no right to the key, or another error
    TooLong,     // more text than the 1024 characters read, its closing zero counted
    NoBytes,     // a value of no bytes at all
    WrongType,   // neither a text nor a 32-bit number
};

// The value's text in UTF-8, or why there is none.
using MachineValue = std::variant<std::string, MachineValueFailure>;

// Reads the value `name` (empty for the key's own value) of the key at `key`
// below HKEY_LOCAL_MACHINE, both named in UTF-8, in the registry view of the
// program's own build. A text (REG_SZ) loses its closing zero, and is TooLong
// past 1023 characters, stored with a closing zero or without; a 32-bit number
// (REG_DWORD) becomes its decimal digits. Expandable text (REG_EXPAND_SZ) is
// WrongType like every other type: its variables are not filled in. The key is
// opened with the right to read values and nothing more, which every standard
// user has on the machine's branch, and is closed before the answer comes back.
MachineValue read_machine_value(std::string_view key, std::string_view name);

// What the windows read machine-wide values through: read_machine_value, or in
// tests a table.
using MachineValueReader = std::function<MachineValue(std::string_view key, std::string_view name)>;

} // namespace vq
