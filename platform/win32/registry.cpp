// SPDX-License-Identifier: MIT
#include "platform/win32/registry.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vq {

namespace {

// Both not-found codes become NotFound and every code not listed becomes Failed, so callers never
// see a raw system number.
RegistryStatus status_of(LSTATUS result) {
    switch (result) {
    case ERROR_SUCCESS:
        return RegistryStatus::Ok;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return RegistryStatus::NotFound;
    case ERROR_ACCESS_DENIED:
        return RegistryStatus::AccessDenied;
    case ERROR_MORE_DATA:
        return RegistryStatus::MoreData;
    default:
        return RegistryStatus::Failed;
    }
}

// The predefined roots are 32-bit values that a 64-bit HKEY carries sign-extended.
constexpr RegistryKey kFirstRoot = 0x80000000u;
constexpr RegistryKey kLastRoot = 0x80000006u;

} // namespace

// The shared constants must equal the system's values, since access masks and value types pass to
// and from the system calls without translation.
static_assert(kKeyRead == KEY_READ);
static_assert(kWriteRights == (KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK));
static_assert(kTextValue == REG_SZ && kNumberValue == REG_DWORD);

// Closes each key the caller left open; the results of closing are dropped.
Win32Registry::~Win32Registry() {
    for (const auto& [key, handle] : open_) {
        RegCloseKey(static_cast<HKEY>(handle));
    }
}

void* Win32Registry::handle_of(RegistryKey key) const {
    // Casting through LONG sign-extends a root id, so 0x80000001 becomes 0xFFFFFFFF80000001 in a
    // 64-bit HKEY; any other id is looked up among the open keys, so a key can be opened below a
    // root or below an open key.
    if (key >= kFirstRoot && key <= kLastRoot) {
        return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(key)));
    }
    return handle_of_open_key(key);
}

void* Win32Registry::handle_of_open_key(RegistryKey key) const {
    const auto found = open_.find(key);
    return found == open_.end() ? nullptr : found->second;
}

RegistryStatus Win32Registry::open_key(RegistryKey root, std::string_view path,
                                       std::uint32_t options, std::uint32_t access,
                                       RegistryKey& opened) {
    // A request for any right beyond kKeyRead, KEY_SET_VALUE for example, is refused before the
    // system is asked.
    if ((access & ~kKeyRead) != 0) {
        return RegistryStatus::AccessDenied;
    }
    const auto parent = static_cast<HKEY>(handle_of(root));
    // An unknown id, such as one already closed, names no parent.
    if (parent == nullptr) {
        return RegistryStatus::Failed;
    }
    const std::string subkey(path);
    HKEY handle = nullptr;
    const LSTATUS result = RegOpenKeyExA(parent, subkey.c_str(), options, access, &handle);
    if (result != ERROR_SUCCESS) {
        return status_of(result);
    }
    // Ids count up from 1 and each successful open takes the next one, so a closed key's id is not
    // handed out again.
    opened = next_key_++;
    open_[opened] = handle;
    return RegistryStatus::Ok;
}

RegistryStatus Win32Registry::query_value(RegistryKey key, std::string_view name,
                                          std::uint32_t& type, std::span<std::uint8_t> buffer,
                                          std::uint32_t& bytes) {
    // Only keys opened here can be queried: a root has to be opened first.
    const auto handle = static_cast<HKEY>(handle_of_open_key(key));
    if (handle == nullptr) {
        return RegistryStatus::Failed;
    }
    const std::string value_name(name);
    // The system leaves its buffer undefined when the value does not fit; the
    // caller's buffer receives the bytes only once they are all there.
    // One byte more keeps the pointer valid for an empty buffer.
    std::vector<BYTE> data(buffer.size() + 1);
    DWORD value_type = REG_NONE;
    // The size goes in as the buffer's capacity and comes back as the value's length, which is the
    // full length when the value did not fit.
    DWORD size = static_cast<DWORD>(buffer.size());
    const LSTATUS result =
        RegQueryValueExA(handle, value_name.c_str(), nullptr, &value_type, data.data(), &size);
    if (result != ERROR_SUCCESS && result != ERROR_MORE_DATA) {
        return status_of(result);
    }
    // A 10-byte value with a 4-byte buffer gives MoreData with bytes = 10 and leaves the caller's
    // buffer untouched; on any other failure, type and bytes are not written.
    type = value_type;
    bytes = size;
    if (result == ERROR_MORE_DATA) {
        return RegistryStatus::MoreData;
    }
    std::copy(data.begin(), data.begin() + size, buffer.begin());
    return RegistryStatus::Ok;
}

RegistryStatus Win32Registry::close_key(RegistryKey key) {
    const auto found = open_.find(key);
    if (found == open_.end()) {
        return RegistryStatus::Failed;
    }
    const LSTATUS result = RegCloseKey(static_cast<HKEY>(found->second));
    // The entry is removed even when closing fails, so the id is dead afterwards either way.
    open_.erase(found);
    return status_of(result);
}

std::unique_ptr<Registry> make_system_registry() {
    return std::make_unique<Win32Registry>();
}

} // namespace vq
