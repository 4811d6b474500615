// SPDX-License-Identifier: MIT
#include "platform/memory_registry.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace vq {

// The map key is the root's number, a colon and the path with each byte passed through
// std::tolower, so "Software\X" and "SOFTWARE\x" under one root reach the same key; value names
// are never folded and compare with case.
std::string MemoryRegistry::fold(RegistryKey root, std::string_view path) {
    std::string key = std::to_string(root) + ':';
    for (char c : path) {
        key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return key;
}

void MemoryRegistry::set_value(RegistryKey root, std::string_view path, std::string_view name,
                               std::uint32_t type, std::vector<std::uint8_t> bytes) {
    // Using operator[] creates the key if it is missing, and any earlier value of that name is
    // overwritten.
    keys_[fold(root, path)][std::string(name)] = Value{type, std::move(bytes)};
}

void MemoryRegistry::set_text(RegistryKey root, std::string_view path, std::string_view name,
                              std::string_view text) {
    // The value "ab" is stored as three bytes, the last one zero.
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    set_value(root, path, name, kTextValue, std::move(bytes));
}

RegistryStatus MemoryRegistry::open_key(RegistryKey root, std::string_view path, std::uint32_t,
                                        std::uint32_t access, RegistryKey& opened) {
    const std::string key = fold(root, path);
    // The key is looked up before the access is checked, so a missing key gives NotFound even when
    // write rights were asked for.
    if (keys_.find(key) == keys_.end()) {
        return RegistryStatus::NotFound;
    }
    if (write_protected_ && (access & kWriteRights) != 0) {
        return RegistryStatus::AccessDenied;
    }
    // Handles count up from 0x100 and are never reused, so a handle already closed reaches no
    // other key.
    opened = next_handle_++;
    open_[opened] = key;
    return RegistryStatus::Ok;
}

RegistryStatus MemoryRegistry::query_value(RegistryKey key, std::string_view name,
                                           std::uint32_t& type, std::span<std::uint8_t> buffer,
                                           std::uint32_t& bytes) {
    const auto handle = open_.find(key);
    if (handle == open_.end()) {
        return RegistryStatus::Failed;
    }
    // Here operator[] cannot insert a key, since open_key hands out handles only for keys that
    // exist and no key is ever removed.
    const Values& values = keys_[handle->second];
    const auto value = values.find(std::string(name));
    if (value == values.end()) {
        return RegistryStatus::NotFound;
    }
    type = value->second.type;
    // The type and size are set before the size check, so a caller given MoreData still learns how
    // many bytes the value needs.
    bytes = static_cast<std::uint32_t>(value->second.bytes.size());
    if (value->second.bytes.size() > buffer.size()) {
        return RegistryStatus::MoreData;
    }
    std::copy(value->second.bytes.begin(), value->second.bytes.end(), buffer.begin());
    return RegistryStatus::Ok;
}

RegistryStatus MemoryRegistry::close_key(RegistryKey key) {
    // A second close, or a close of an unknown handle, gives Failed, so open_keys() counts only
    // the keys still open.
    return open_.erase(key) == 1 ? RegistryStatus::Ok : RegistryStatus::Failed;
}

} // namespace vq
