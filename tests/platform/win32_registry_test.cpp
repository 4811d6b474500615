// SPDX-License-Identifier: MIT
// Reads values that scripts/test-windows.sh puts in place with Wine's `reg add`
// before the tests run; the names and contents here must match the script's.
#include "platform/win32_registry.h"

#include "platform/get_key_value.h"

#include "platform/win32_file_system.h"

#include <windows.h>
#include <winternl.h>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kToolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr std::string_view kFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr std::string_view kTestKey = "SOFTWARE\\Vorka Quillet Tests";
constexpr std::string_view kMissingKey = "SOFTWARE\\Vorka Quillet Tests\\Missing";

// A text value is stored with its terminating zero, so "ab" becomes {'a', 'b', 0}.
std::vector<std::uint8_t> text_bytes(std::string_view text) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

// Starts as Failed with type 0 and no bytes; read_value fills in only as much as it managed to
// read.
struct Read {
    vq::RegistryStatus status = vq::RegistryStatus::Failed;
    std::uint32_t type = 0;
    std::vector<std::uint8_t> bytes;
};

// One value read the way the about window reads it: opened for reading, read into
// a buffer of 1024 bytes, and closed again.
Read read_value(vq::Win32Registry& registry, std::string_view path, std::string_view name) {
    // If the open fails, its status is returned as is and no close is attempted.
    vq::RegistryKey key = 0;
    const vq::RegistryStatus opened =
        registry.open_key(vq::kLocalMachine, path, 0, vq::kKeyRead, key);
    Read read;
    if (opened != vq::RegistryStatus::Ok) {
        read.status = opened;
        return read;
    }
    std::array<std::uint8_t, 1024> buffer{};
    std::uint32_t size = 0;
    read.status = registry.query_value(key, name, read.type, buffer, size);
    if (read.status == vq::RegistryStatus::Ok) {
        // Copies only the first `size` bytes, and only on Ok, so a failed query leaves `bytes`
        // empty.
        read.bytes.assign(buffer.begin(), buffer.begin() + size);
    }
    // The close is checked on every successful open, so the open_keys() checks in the tests can
    // expect zero.
    EXPECT_EQ(registry.close_key(key), vq::RegistryStatus::Ok);
    return read;
}

TEST(Win32RegistryTest, ReadsWhereTheSystemInformationToolIsAndFindsIt) {
    vq::Win32Registry registry;
    const Read tool = read_value(registry, kToolKey, "PATH");
    ASSERT_EQ(tool.status, vq::RegistryStatus::Ok);
    EXPECT_EQ(tool.type, vq::kTextValue);
    EXPECT_EQ(tool.bytes, text_bytes("C:\\windows\\system32\\msinfo32.exe"));

    const Read folder = read_value(registry, kFolderKey, "MSINFO");
    ASSERT_EQ(folder.status, vq::RegistryStatus::Ok);
    EXPECT_EQ(folder.type, vq::kTextValue);
    ASSERT_EQ(folder.bytes, text_bytes("C:\\windows\\system32"));
    // The about window adds the tool's file name to the folder, in capitals.
    const std::string folder_text(folder.bytes.begin(), folder.bytes.end() - 1);
    EXPECT_TRUE(vq::Win32FileSystem().file_exists(folder_text + "\\MSINFO32.EXE"));
    EXPECT_EQ(registry.open_keys(), 0u);
}

// The about window's own reading, through the real registry.
TEST(Win32RegistryTest, GetKeyValueReadsTheToolPathAndFolderAndClosesItsKeys) {
    vq::Win32Registry registry;
    // Starting from "before" shows that GetKeyValue overwrites the value; after the missing key it
    // is left empty.
    std::string value = "before";
    ASSERT_TRUE(vq::GetKeyValue(registry, vq::kLocalMachine, kToolKey, "PATH", value));
    EXPECT_EQ(value, "C:\\windows\\system32\\msinfo32.exe");
    ASSERT_TRUE(vq::GetKeyValue(registry, vq::kLocalMachine, kFolderKey, "MSINFO", value));
    EXPECT_EQ(value, "C:\\windows\\system32");
    EXPECT_FALSE(vq::GetKeyValue(registry, vq::kLocalMachine, kMissingKey, "PATH", value));
    EXPECT_EQ(value, "");
    // A missing value under an existing key must also return false.
    EXPECT_FALSE(vq::GetKeyValue(registry, vq::kLocalMachine, kToolKey, "NO SUCH VALUE", value));
    EXPECT_EQ(registry.open_keys(), 0u);
}

TEST(Win32RegistryTest, GivesEachValueWithItsTypeAndBytes) {
    struct Case {
        const char* name;
        std::uint32_t type;
        std::vector<std::uint8_t> bytes;
    };
    // The number's four bytes are little-endian: 123456789 is 0x075BCD15, stored as 15 cd 5b 07.
    // "Fills the buffer" is 1023 characters plus the terminator, exactly read_value's 1024 bytes.
    // The empty name reads the key's own value.
    const Case cases[] = {
        {"Text", REG_SZ, text_bytes("Vorka Quillet")},
        {"Empty text", REG_SZ, text_bytes("")},
        {"Number", REG_DWORD, {0x15, 0xcd, 0x5b, 0x07}}, // 123456789
        {"Largest number", REG_DWORD, {0xff, 0xff, 0xff, 0xff}},
        {"Expandable", REG_EXPAND_SZ, text_bytes("%SystemRoot%\\system32")},
        {"Binary", REG_BINARY, {0x00, 0x01, 0xfe}},
        {"No bytes", REG_BINARY, {}},
        {"Fills the buffer", REG_SZ, text_bytes(std::string(1023, 'f'))},
        {"", REG_SZ, text_bytes("the key's own value")},
    };
    vq::Win32Registry registry;
    for (const Case& c : cases) {
        const Read read = read_value(registry, kTestKey, c.name);
        ASSERT_EQ(read.status, vq::RegistryStatus::Ok) << c.name;
        EXPECT_EQ(read.type, c.type) << c.name;
        EXPECT_EQ(read.bytes, c.bytes) << c.name;
    }
    EXPECT_EQ(registry.open_keys(), 0u);
}

TEST(Win32RegistryTest, AValueLargerThanTheBufferGivesItsSizeAndLeavesTheBuffer) {
    vq::Win32Registry registry;
    vq::RegistryKey key = 0;
    ASSERT_EQ(registry.open_key(vq::kLocalMachine, kTestKey, 0, vq::kKeyRead, key),
              vq::RegistryStatus::Ok);
    // The "Too long" value needs 1025 bytes, one more than the larger buffer. The empty buffer
    // checks the same answer when there is no room at all.
    for (const std::size_t room : {std::size_t{1024}, std::size_t{0}}) {
        std::vector<std::uint8_t> buffer(room, 0xaa);
        std::uint32_t type = 0;
        std::uint32_t size = 0;
        EXPECT_EQ(registry.query_value(key, "Too long", type, buffer, size),
                  vq::RegistryStatus::MoreData)
            << room;
        EXPECT_EQ(type, vq::kTextValue);
        // Even when reporting MoreData, the call reports the type and the size needed, but writes
        // nothing into the buffer.
        EXPECT_EQ(size, 1025u);
        EXPECT_EQ(buffer, std::vector<std::uint8_t>(room, 0xaa));
    }
    EXPECT_EQ(registry.close_key(key), vq::RegistryStatus::Ok);
}

TEST(Win32RegistryTest, ReportsWhatIsMissing) {
    vq::Win32Registry registry;
    // A missing key, and a missing value in both the test key and the tool key, must all be
    // NotFound rather than Failed.
    EXPECT_EQ(read_value(registry, kMissingKey, "Text").status, vq::RegistryStatus::NotFound);
    EXPECT_EQ(read_value(registry, kTestKey, "Missing").status, vq::RegistryStatus::NotFound);
    EXPECT_EQ(read_value(registry, kToolKey, "Missing").status, vq::RegistryStatus::NotFound);
    EXPECT_EQ(registry.open_keys(), 0u);

    std::array<std::uint8_t, 4> buffer{};
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    // 12345 is a key number this registry never handed out, so both the query and the close must
    // fail.
    EXPECT_EQ(registry.query_value(12345, "Text", type, buffer, size), vq::RegistryStatus::Failed);
    EXPECT_EQ(registry.close_key(12345), vq::RegistryStatus::Failed);
}

TEST(Win32RegistryTest, OpensKeysBelowAnOpenKey) {
    vq::Win32Registry registry;
    vq::RegistryKey software = 0;
    ASSERT_EQ(registry.open_key(vq::kLocalMachine, "SOFTWARE", 0, vq::kKeyRead, software),
              vq::RegistryStatus::Ok);
    vq::RegistryKey tests = 0;
    ASSERT_EQ(registry.open_key(software, "Vorka Quillet Tests", 0, vq::kKeyRead, tests),
              vq::RegistryStatus::Ok);
    // A key opened below another gets its own number, separate from its parent's.
    EXPECT_NE(tests, software);
    std::array<std::uint8_t, 64> buffer{};
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    EXPECT_EQ(registry.query_value(tests, "Text", type, buffer, size), vq::RegistryStatus::Ok);
    EXPECT_EQ(registry.close_key(tests), vq::RegistryStatus::Ok);
    EXPECT_EQ(registry.close_key(software), vq::RegistryStatus::Ok);
    // Once a key is closed, its number is no longer known, so a second close fails.
    EXPECT_EQ(registry.close_key(software), vq::RegistryStatus::Failed);
}

// Asks NtQueryObject for the basic information of the handle and returns the access it was
// granted, or nullopt if the query fails.
std::optional<ACCESS_MASK> granted_access(void* handle) {
    PUBLIC_OBJECT_BASIC_INFORMATION info{};
    if (!NT_SUCCESS(NtQueryObject(handle, ObjectBasicInformation, &info, sizeof info, nullptr))) {
        return std::nullopt;
    }
    return info.GrantedAccess;
}

// Here the user may write to the machine's branch, as an administrator may; the
// registry asks for read rights all the same, and refuses to ask for more.
TEST(Win32RegistryTest, AsksForReadRightsOnly) {
    // This first shows that write rights could be had here, so the denials below come from what
    // the registry asks for, not from the key's own permissions.
    HKEY writable = nullptr;
    ASSERT_EQ(
        RegOpenKeyExA(HKEY_LOCAL_MACHINE, kTestKey.data(), 0, KEY_READ | KEY_SET_VALUE, &writable),
        ERROR_SUCCESS);
    RegCloseKey(writable);

    vq::Win32Registry registry;
    vq::RegistryKey key = 0;
    ASSERT_EQ(registry.open_key(vq::kLocalMachine, kTestKey, 0, vq::kKeyRead, key),
              vq::RegistryStatus::Ok);
    const auto handle = static_cast<HKEY>(registry.native_key(key));
    ASSERT_NE(handle, nullptr);
    // The handle must hold exactly KEY_READ, with nothing added.
    EXPECT_EQ(granted_access(handle), std::optional<ACCESS_MASK>(KEY_READ));
    const BYTE one = 1;
    // Writing through the registry's handle must be refused, since the handle holds read rights
    // only.
    EXPECT_EQ(RegSetValueExA(handle, "Written", 0, REG_BINARY, &one, 1), ERROR_ACCESS_DENIED);
    EXPECT_EQ(registry.close_key(key), vq::RegistryStatus::Ok);

    // Each extra right on top of kKeyRead must be refused with AccessDenied. The final open_keys()
    // check shows that the refused opens left no key open.
    for (const std::uint32_t extra : {vq::kSetValue, vq::kCreateSubKey, vq::kCreateLink,
                                      std::uint32_t{KEY_ALL_ACCESS}, std::uint32_t{KEY_WRITE}}) {
        vq::RegistryKey refused = 0;
        EXPECT_EQ(registry.open_key(vq::kLocalMachine, kTestKey, 0, vq::kKeyRead | extra, refused),
                  vq::RegistryStatus::AccessDenied)
            << extra;
    }
    EXPECT_EQ(registry.open_keys(), 0u);
}

} // namespace
