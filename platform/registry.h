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

// Access rights.
inline constexpr std::uint32_t kQueryValue = 0x0001;
inline constexpr std::uint32_t kSetValue = 0x0002;
inline constexpr std::uint32_t kCreateSubKey = 0x0004;
inline constexpr std::uint32_t kEnumerateSubKeys = 0x0008;
inline constexpr std::uint32_t kNotify = 0x0010;
inline constexpr std::uint32_t kCreateLink = 0x0020;
inline constexpr std::uint32_t kReadControl = 0x20000;
// What reading needs, and all that the about window may ask for: a standard
// user is refused any right to write to the machine-wide branch.
inline constexpr std::uint32_t kKeyRead = kReadControl | kQueryValue | kEnumerateSubKeys | kNotify;
inline constexpr std::uint32_t kWriteRights = kSetValue | kCreateSubKey | kCreateLink;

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

// The registry of the system the program runs on. Where there is no Windows
// registry, a stand-in held in memory (see MemoryRegistry).
std::unique_ptr<Registry> make_system_registry();

} // namespace vq
