// SPDX-License-Identifier: MIT
// Reads values that scripts/test-windows.sh puts in place with Wine's `reg add`
// before the tests run; the names and contents here must match the script's.
#include "platform/win32/registry.h"

#include "platform/get_key_value.h"

#include <windows.h>
#include <winternl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// The key paths are given below the machine root that each call passes as vq::kLocalMachine;
// kMissingKey sits under kTestKey, so its parent opens while it does not.
constexpr std::string_view kToolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr std::string_view kFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr std::string_view kTestKey = "SOFTWARE\\Vorka Quillet Tests";
constexpr std::string_view kMissingKey = "SOFTWARE\\Vorka Quillet Tests\\Missing";

// Builds the bytes a text value is expected to come back as: its characters and one closing zero,
// so "ab" gives {'a', 'b', 0}, three bytes.
std::vector<std::uint8_t> text_bytes(std::string_view text) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

// The handles that this process holds, each with the rights it was granted, as
// the system lists them: the registry's own handles are seen without asking it.
using Handles = std::map<ULONG_PTR, ACCESS_MASK>;

// The listing is read by casting the raw buffer to these structs, so the order and width of each
// field decide where every later field and entry is found.
struct HandleEntry {
    PVOID object;
    ULONG_PTR process;
    ULONG_PTR handle;
    ACCESS_MASK granted;
    USHORT creator_back_trace;
    USHORT type;
    ULONG attributes;
    ULONG reserved;
};
// The count entries follow the two header fields in the same buffer; the loop below indexes them
// by that count.
struct HandleList {
    ULONG_PTR count;
    ULONG_PTR reserved;
    HandleEntry entries[1];
};
constexpr auto kExtendedHandleInformation = static_cast<SYSTEM_INFORMATION_CLASS>(64);

// Each call takes a fresh snapshot of the system's whole handle table and keeps this process's
// part, so two snapshots can be compared directly.
Handles own_handles() {
    // The system opens its own handle to the machine's root on first use, and
    // keeps it; it is open before the list is taken.
    HKEY software = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &software) == ERROR_SUCCESS) {
        RegCloseKey(software);
    }
    // Starts at 64 KiB. While the call reports the buffer too small, the buffer grows to double
    // its size or to the reported need, whichever is larger: 65536 with 200000 needed becomes
    // 200000.
    std::vector<std::uint8_t> buffer(1 << 16);
    ULONG needed = 0;
    NTSTATUS status = 0;
    while ((status = NtQuerySystemInformation(kExtendedHandleInformation, buffer.data(),
                                              static_cast<ULONG>(buffer.size()), &needed)) ==
           static_cast<NTSTATUS>(0xC0000004L)) { // STATUS_INFO_LENGTH_MISMATCH
        buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed));
    }
    // On failure the test is marked failed and an empty map is returned, without reading the
    // buffer as a list.
    EXPECT_TRUE(NT_SUCCESS(status));
    Handles handles;
    if (!NT_SUCCESS(status)) {
        return handles;
    }
    const auto* list = reinterpret_cast<const HandleList*>(buffer.data());
    for (ULONG_PTR i = 0; i < list->count; ++i) {
        // Entries are keyed by handle value with their granted rights, so a snapshot comparison
        // catches both a new handle and changed rights.
        if (list->entries[i].process == GetCurrentProcessId()) {
            handles[list->entries[i].handle] = list->entries[i].granted;
        }
    }
    return handles;
}

// The handles in `after` that `before` did not hold.
Handles added(const Handles& before, const Handles& after) {
    Handles handles;
    for (const auto& [handle, granted] : after) {
        if (before.find(handle) == before.end()) {
            handles[handle] = granted;
        }
    }
    return handles;
}

// status starts as Failed, and bytes stay empty unless the query succeeds.
struct Read {
    vq::RegistryStatus status = vq::RegistryStatus::Failed;
    std::uint32_t type = 0;
    std::vector<std::uint8_t> bytes;
};

// One value read the way the about window reads it: opened for reading, read into
// a buffer of 1024 bytes, and closed again.
Read read_value(vq::Win32Registry& registry, std::string_view path, std::string_view name) {
    vq::RegistryKey key = 0;
    const vq::RegistryStatus opened =
        registry.open_key(vq::kLocalMachine, path, 0, vq::kKeyRead, key);
    Read read;
    // A failed open holds no key, so the function returns without closing anything.
    if (opened != vq::RegistryStatus::Ok) {
        read.status = opened;
        return read;
    }
    std::array<std::uint8_t, 1024> buffer{};
    std::uint32_t size = 0;
    read.status = registry.query_value(key, name, read.type, buffer, size);
    if (read.status == vq::RegistryStatus::Ok) {
        // Only the first size bytes, as the query reports them, are copied out of the zero-filled
        // buffer. "Vorka Quillet" gives 14 bytes with its zero.
        read.bytes.assign(buffer.begin(), buffer.begin() + size);
    }
    // Every successful open is closed and checked, so tests that compare snapshots around
    // read_value see no key of its own.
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
    EXPECT_TRUE(std::filesystem::is_regular_file(folder_text + "\\MSINFO32.EXE"));
}

// The about window's own reading, through the real registry.
TEST(Win32RegistryTest, GetKeyValueReadsTheToolPathAndFolderAndClosesItsKeys) {
    // The snapshot is taken before the registry exists, so any key that it or GetKeyValue still
    // holds shows up in the last check.
    const Handles before = own_handles();
    vq::Win32Registry registry;
    std::string value = "before";
    ASSERT_TRUE(vq::GetKeyValue(registry, vq::kLocalMachine, kToolKey, "PATH", value));
    EXPECT_EQ(value, "C:\\windows\\system32\\msinfo32.exe");
    ASSERT_TRUE(vq::GetKeyValue(registry, vq::kLocalMachine, kFolderKey, "MSINFO", value));
    EXPECT_EQ(value, "C:\\windows\\system32");
    // The failed read empties value rather than leaving the folder path from the previous call.
    EXPECT_FALSE(vq::GetKeyValue(registry, vq::kLocalMachine, kMissingKey, "PATH", value));
    EXPECT_EQ(value, "");
    EXPECT_FALSE(vq::GetKeyValue(registry, vq::kLocalMachine, kToolKey, "NO SUCH VALUE", value));
    EXPECT_EQ(own_handles(), before);
}

TEST(Win32RegistryTest, GivesEachValueWithItsTypeAndBytes) {
    struct Case {
        const char* name;
        std::uint32_t type;
        std::vector<std::uint8_t> bytes;
    };
    // The number's bytes are 0x075BCD15 in little-endian order. "Fills the buffer" is 1023
    // characters and a zero, which is exactly read_value's 1024 bytes.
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
    const Handles before = own_handles();
    vq::Win32Registry registry;
    for (const Case& c : cases) {
        const Read read = read_value(registry, kTestKey, c.name);
        ASSERT_EQ(read.status, vq::RegistryStatus::Ok) << c.name;
        EXPECT_EQ(read.type, c.type) << c.name;
        EXPECT_EQ(read.bytes, c.bytes) << c.name;
    }
    EXPECT_EQ(own_handles(), before);
}

TEST(Win32RegistryTest, AValueLargerThanTheBufferGivesItsSizeAndLeavesTheBuffer) {
    vq::Win32Registry registry;
    vq::RegistryKey key = 0;
    ASSERT_EQ(registry.open_key(vq::kLocalMachine, kTestKey, 0, vq::kKeyRead, key),
              vq::RegistryStatus::Ok);
    // The stored text needs 1025 bytes, 1024 characters and a zero. Both a full-size buffer and an
    // empty one get MoreData with that size and the type, and the 0xaa fill shows that no byte was
    // written.
    for (const std::size_t room : {std::size_t{1024}, std::size_t{0}}) {
        std::vector<std::uint8_t> buffer(room, 0xaa);
        std::uint32_t type = 0;
        std::uint32_t size = 0;
        EXPECT_EQ(registry.query_value(key, "Too long", type, buffer, size),
                  vq::RegistryStatus::MoreData)
            << room;
        EXPECT_EQ(type, vq::kTextValue);
        EXPECT_EQ(size, 1025u);
        EXPECT_EQ(buffer, std::vector<std::uint8_t>(room, 0xaa));
    }
    EXPECT_EQ(registry.close_key(key), vq::RegistryStatus::Ok);
}

TEST(Win32RegistryTest, ReportsWhatIsMissing) {
    const Handles before = own_handles();
    vq::Win32Registry registry;
    EXPECT_EQ(read_value(registry, kMissingKey, "Text").status, vq::RegistryStatus::NotFound);
    EXPECT_EQ(read_value(registry, kTestKey, "Missing").status, vq::RegistryStatus::NotFound);
    EXPECT_EQ(read_value(registry, kToolKey, "Missing").status, vq::RegistryStatus::NotFound);
    EXPECT_EQ(own_handles(), before);

    std::array<std::uint8_t, 4> buffer{};
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    // A key number that the registry never handed out is refused with Failed by both calls.
    EXPECT_EQ(registry.query_value(12345, "Text", type, buffer, size), vq::RegistryStatus::Failed);
    EXPECT_EQ(registry.close_key(12345), vq::RegistryStatus::Failed);
}

TEST(Win32RegistryTest, OpensKeysBelowAnOpenKeyAndClosesThem) {
    const Handles before = own_handles();
    vq::Win32Registry registry;
    vq::RegistryKey software = 0;
    ASSERT_EQ(registry.open_key(vq::kLocalMachine, "SOFTWARE", 0, vq::kKeyRead, software),
              vq::RegistryStatus::Ok);
    vq::RegistryKey tests = 0;
    ASSERT_EQ(registry.open_key(software, "Vorka Quillet Tests", 0, vq::kKeyRead, tests),
              vq::RegistryStatus::Ok);
    // The child gets its own number, and the two opens add exactly two system handles, one per
    // key.
    EXPECT_NE(tests, software);
    EXPECT_EQ(added(before, own_handles()).size(), 2u);
    std::array<std::uint8_t, 64> buffer{};
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    EXPECT_EQ(registry.query_value(tests, "Text", type, buffer, size), vq::RegistryStatus::Ok);
    EXPECT_EQ(registry.close_key(tests), vq::RegistryStatus::Ok);
    EXPECT_EQ(registry.close_key(software), vq::RegistryStatus::Ok);
    // A second close of the same number fails, so each key number closes once only.
    EXPECT_EQ(registry.close_key(software), vq::RegistryStatus::Failed);
    EXPECT_EQ(own_handles(), before);
}

TEST(Win32RegistryTest, ClosesTheKeysLeftOpenWhenItGoes) {
    // Keys left open inside the scope must be released when the Win32Registry is destroyed at its
    // end, before the final snapshot.
    const Handles before = own_handles();
    {
        vq::Win32Registry registry;
        vq::RegistryKey software = 0;
        vq::RegistryKey tests = 0;
        ASSERT_EQ(registry.open_key(vq::kLocalMachine, "SOFTWARE", 0, vq::kKeyRead, software),
                  vq::RegistryStatus::Ok);
        ASSERT_EQ(registry.open_key(vq::kLocalMachine, kTestKey, 0, vq::kKeyRead, tests),
                  vq::RegistryStatus::Ok);
        EXPECT_EQ(added(before, own_handles()).size(), 2u);
    }
    EXPECT_EQ(own_handles(), before);
}

// Here the user may write to the machine's branch, as an administrator may; the
// registry asks for read rights all the same, and refuses to ask for more.
TEST(Win32RegistryTest, AsksForReadRightsOnly) {
    // First shows that this user could open the key for writing, so the later refusal comes from
    // the rights the registry asked for and not from the key's security.
    HKEY writable = nullptr;
    ASSERT_EQ(
        RegOpenKeyExA(HKEY_LOCAL_MACHINE, kTestKey.data(), 0, KEY_READ | KEY_SET_VALUE, &writable),
        ERROR_SUCCESS);
    RegCloseKey(writable);

    const Handles before = own_handles();
    vq::Win32Registry registry;
    vq::RegistryKey key = 0;
    ASSERT_EQ(registry.open_key(vq::kLocalMachine, kTestKey, 0, vq::kKeyRead, key),
              vq::RegistryStatus::Ok);
    // Exactly one new handle must appear, and its granted mask must equal KEY_READ, with no write
    // bit.
    const Handles opened = added(before, own_handles());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.begin()->second, ACCESS_MASK{KEY_READ});
    // Handle values from the listing are this process's own handles, so the registry's handle can
    // be used directly. A write through it must be denied.
    const auto handle = reinterpret_cast<HKEY>(opened.begin()->first);
    const BYTE one = 1;
    EXPECT_EQ(RegSetValueExA(handle, "Written", 0, REG_BINARY, &one, 1), ERROR_ACCESS_DENIED);
    EXPECT_EQ(registry.close_key(key), vq::RegistryStatus::Ok);

    // Each mask adds some write right to kKeyRead. open_key must refuse each with AccessDenied,
    // and the final snapshot shows that no handle is left behind.
    const std::uint32_t beyond_reading[] = {KEY_SET_VALUE, KEY_CREATE_SUB_KEY, KEY_CREATE_LINK,
                                            KEY_ALL_ACCESS, KEY_WRITE};
    for (const std::uint32_t extra : beyond_reading) {
        vq::RegistryKey refused = 0;
        EXPECT_EQ(registry.open_key(vq::kLocalMachine, kTestKey, 0, vq::kKeyRead | extra, refused),
                  vq::RegistryStatus::AccessDenied)
            << extra;
    }
    EXPECT_EQ(own_handles(), before);
}

} // namespace
