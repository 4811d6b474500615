// SPDX-License-Identifier: MIT
#pragma once

#include "platform/registry.h"

#include <map>

namespace vq {

// The Windows registry through RegOpenKeyExA, RegQueryValueExA and RegCloseKey.
// A key is opened with read rights at most: a request for any right beyond
// kKeyRead is refused here, whatever the user's rights, so that the program
// behaves for an administrator as it does for a standard user. Keys still open
// when the registry goes are closed then. make_system_registry() gives this
// registry on Windows.
class Win32Registry final : public Registry {
public:
    Win32Registry() = default;
    Win32Registry(const Win32Registry&) = delete;
    Win32Registry& operator=(const Win32Registry&) = delete;
    ~Win32Registry() override;

    RegistryStatus open_key(RegistryKey root, std::string_view path, std::uint32_t options,
                            std::uint32_t access, RegistryKey& opened) override;
    RegistryStatus query_value(RegistryKey key, std::string_view name, std::uint32_t& type,
                               std::span<std::uint8_t> buffer, std::uint32_t& bytes) override;
    RegistryStatus close_key(RegistryKey key) override;

private:
    // The system's handle (an HKEY) behind an open key, or null.
    void* handle_of_open_key(RegistryKey key) const;
    // An open key, or one of the system's predefined roots, as the system names it.
    void* handle_of(RegistryKey key) const;

    std::map<RegistryKey, void*> open_;
    RegistryKey next_key_ = 1;
};

} // namespace vq
