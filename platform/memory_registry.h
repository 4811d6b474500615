// SPDX-License-Identifier: MIT
#pragma once

#include "platform/registry.h"

#include <map>
#include <string>
#include <vector>

namespace vq {

// A registry held in memory, for systems without one and for tests. Key paths
// compare without regard to case, as in the Windows registry.
class MemoryRegistry final : public Registry {
public:
    // Stores a value, creating its key.
    void set_value(RegistryKey root, std::string_view path, std::string_view name,
                   std::uint32_t type, std::vector<std::uint8_t> bytes);
    // A text value as it is usually stored: its characters and a closing zero.
    void set_text(RegistryKey root, std::string_view path, std::string_view name,
                  std::string_view text);
    // Whether opening keys with a right to write is refused, as for a standard user.
    void set_write_protected(bool protect) { write_protected_ = protect; }

    // How many keys are open now.
    std::size_t open_keys() const { return open_.size(); }

    RegistryStatus open_key(RegistryKey root, std::string_view path, std::uint32_t options,
                            std::uint32_t access, RegistryKey& opened) override;
    RegistryStatus query_value(RegistryKey key, std::string_view name, std::uint32_t& type,
                               std::span<std::uint8_t> buffer, std::uint32_t& bytes) override;
    RegistryStatus close_key(RegistryKey key) override;

private:
    struct Value {
        std::uint32_t type;
        std::vector<std::uint8_t> bytes;
    };
    using Values = std::map<std::string, Value>;

    static std::string fold(RegistryKey root, std::string_view path);

    std::map<std::string, Values> keys_;
    std::map<RegistryKey, std::string> open_;
    RegistryKey next_handle_ = 0x100;
    bool write_protected_ = true;
};

} // namespace vq
