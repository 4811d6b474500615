// SPDX-License-Identifier: MIT
#include "platform/get_key_value.h"

#include <array>
#include <stdexcept>

namespace vq {

namespace {

// Closes the key however the read ends.
class OpenKey {
public:
    // Keeps the registry by reference, so the registry must outlive the guard; copying is deleted
    // so that each opened key is closed exactly once.
    OpenKey(Registry& registry, RegistryKey key) : registry_(registry), key_(key) {}
    ~OpenKey() { registry_.close_key(key_); }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

private:
    Registry& registry_;
    RegistryKey key_;
};

} // namespace

bool GetKeyValue(Registry& registry, RegistryKey KeyRoot, std::string_view KeyName,
                 std::string_view SubKeyRef, std::string& KeyVal) {
    RegistryKey key = 0;
    if (registry.open_key(KeyRoot, KeyName, 0, kKeyRead, key) != RegistryStatus::Ok) {
        KeyVal.clear();
        return false;
    }
    // From here on, every return and the throw below close the key.
    const OpenKey closer(registry, key);
    std::array<std::uint8_t, 1024> buffer{};
    std::uint32_t type = 0;
    std::uint32_t n = 0;
    // A reported size larger than the 1024-byte buffer is refused as well, so the reads below
    // never run past the buffer.
    if (registry.query_value(key, SubKeyRef, type, buffer, n) != RegistryStatus::Ok ||
        n > buffer.size()) {
        KeyVal.clear();
        return false;
    }
    if (n == 0) {
        throw std::runtime_error("registry value without bytes");
    }
    // One trailing zero byte is dropped whatever the type: a stored "ab" plus its zero (n = 3)
    // keeps 2 bytes.
    const std::uint32_t kept = buffer[n - 1] == 0 ? n - 1 : n;
    if (type == kTextValue) {
        KeyVal.assign(reinterpret_cast<const char*>(buffer.data()), kept);
    } else if (type == kNumberValue) {
        std::uint64_t number = 0;
        // The bytes are read as little-endian, from the last kept byte down: 2A 01 00 00 keeps 3
        // bytes and gives (1 << 8) | 0x2A = 298.
        for (std::uint32_t i = kept; i-- > 0;) {
            number = (number << 8) | buffer[i];
        }
        KeyVal = std::to_string(number);
    }
    return true;
}

} // namespace vq
