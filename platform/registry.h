// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace vq {

// The three registry calls that the about window makes, in the shape it makes
// them: a key is opened below a root with the access rights asked for, a value
// is read into the caller's buffer with its type and byte count, and the key is
// closed. Names and values travel in the system's 8-bit code page.
using RegistryKey = std::uint32_t;

inline constexpr RegistryKey kLocalMachine = 0x80000002u;

// What reading a key needs (query value, enumerate subkeys, notify and read
// control), and all that the program asks for: every standard user has it.
inline constexpr std::uint32_t kKeyRead = 0x20019;
// The rights to change a key (set value, create subkey, create link), which a
// standard user lacks on the machine-wide branch.
inline constexpr std::uint32_t kWriteRights = 0x0026;

// Value types.
inline constexpr std::uint32_t kTextValue = 1;
inline constexpr std::uint32_t kNumberValue = 4;

enum class RegistryStatus { Ok, NotFound, AccessDenied, MoreData, Failed };

class Registry {
public:
    virtual ~Registry() = default;

    virtual RegistryStatus open_key(RegistryKey root, std::string_view path, std::uint32_t options,
                                    std::uint32_t access, RegistryKey& opened) = 0;
    // Copies the value's bytes into `buffer`; a value larger than the buffer gives
    // MoreData and copies nothing.
    virtual RegistryStatus query_value(RegistryKey key, std::string_view name, std::uint32_t& type,
                                       std::span<std::uint8_t> buffer, std::uint32_t& bytes) = 0;
    virtual RegistryStatus close_key(RegistryKey key) = 0;
};

// The registry of the system the program runs on: the Windows registry
// (win32/registry.h), or where there is none an empty one, in which every key
// is missing.
std::unique_ptr<Registry> make_system_registry();

} // namespace vq
