// SPDX-License-Identifier: MIT
// Reads values that scripts/test-windows.sh puts in place with Wine's `reg add`
// before the tests run; the names and contents here must match the script's.
// Values that `reg add` cannot make (texts stored without their closing zero,
// names beyond ASCII, a key closed to writing) are written here before they
// are read.
#include "platform/machine_value.h"

#include <windows.h>

#include <sddl.h>
#include <winternl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace vq {

// Names a reason in a failure's message.
void PrintTo(MachineValueFailure failure, std::ostream* out) {
    constexpr const char* kNames[] = {"NotFound", "NotReadable", "TooLong", "NoBytes", "WrongType"};
    *out << kNames[static_cast<int>(failure)];
}

} // namespace vq

namespace {

using vq::MachineValue;
using vq::MachineValueFailure;
using vq::read_machine_value;

constexpr std::string_view kToolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr std::string_view kFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr std::string_view kTestKey = "SOFTWARE\\Vorka Quillet Tests";
constexpr std::string_view kMissingKey = "SOFTWARE\\Vorka Quillet Tests\\Missing";

// The handles that this process holds, each with the rights it was granted, as
// the system lists them: handles that the system opens for the program are
// seen too.
using Handles = std::map<ULONG_PTR, ACCESS_MASK>;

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
struct HandleList {
    ULONG_PTR count;
    ULONG_PTR reserved;
    HandleEntry entries[1];
};
constexpr auto kExtendedHandleInformation = static_cast<SYSTEM_INFORMATION_CLASS>(64);

Handles own_handles() {
    // The system opens its own handle to the machine's root on first use, and
    // keeps it; it is open before the list is taken.
    HKEY software = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &software) == ERROR_SUCCESS) {
        RegCloseKey(software);
    }
    std::vector<std::uint8_t> buffer(1 << 16);
    ULONG needed = 0;
    NTSTATUS status = 0;
    while ((status = NtQuerySystemInformation(kExtendedHandleInformation, buffer.data(),
                                              static_cast<ULONG>(buffer.size()), &needed)) ==
           static_cast<NTSTATUS>(0xC0000004L)) { // STATUS_INFO_LENGTH_MISMATCH
        buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed));
    }
    EXPECT_TRUE(NT_SUCCESS(status));
    Handles handles;
    if (!NT_SUCCESS(status)) {
        return handles;
    }
    const auto* list = reinterpret_cast<const HandleList*>(buffer.data());
    for (ULONG_PTR i = 0; i < list->count; ++i) {
        if (list->entries[i].process == GetCurrentProcessId()) {
            handles[list->entries[i].handle] = list->entries[i].granted;
        }
    }
    return handles;
}

// Stores a value below HKEY_LOCAL_MACHINE, creating its key; `bytes` as stored,
// with or without a closing zero.
void store(const std::wstring& key, const std::wstring& name, DWORD type, const void* bytes,
           std::size_t size) {
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                              nullptr, &handle, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(handle, name.c_str(), 0, type, static_cast<const BYTE*>(bytes),
                             static_cast<DWORD>(size)),
              ERROR_SUCCESS);
    RegCloseKey(handle);
}

// A text stored as its characters alone, without a closing zero.
void store_unclosed_text(const std::wstring& name, const std::wstring& text) {
    store(L"SOFTWARE\\Vorka Quillet Tests\\Written", name, REG_SZ, text.data(),
          text.size() * sizeof(wchar_t));
}

TEST(MachineValueTest, ReadsWhereTheSystemInformationToolIsAndFindsIt) {
    EXPECT_EQ(read_machine_value(kToolKey, "PATH"),
              MachineValue("C:\\windows\\system32\\msinfo32.exe"));
    const MachineValue folder = read_machine_value(kFolderKey, "MSINFO");
    ASSERT_EQ(folder, MachineValue("C:\\windows\\system32"));
    // The about window adds the tool's file name to the folder, in capitals.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::get<std::string>(folder) + "\\MSINFO32.EXE"));
}

// Each kind of value that the script stores, and values and keys that are not
// there; no handle is left open by any of them.
TEST(MachineValueTest, GivesEachValueAsTextOrWhyNot) {
    using enum MachineValueFailure;
    const struct {
        std::string_view key;
        const char* name;
        MachineValue read;
    } cases[] = {
        {kTestKey, "Text", "Vorka Quillet"},
        {kTestKey, "Empty text", ""},
        {kTestKey, "", "the key's own value"},
        {kTestKey, "Number", "123456789"},
        {kTestKey, "Largest number", "4294967295"},
        {kTestKey, "Expandable", WrongType},
        {kTestKey, "Binary", WrongType},
        {kTestKey, "No bytes", NoBytes},
        // 1024 characters with the closing zero, and one more.
        {kTestKey, "Fills the buffer", std::string(1023, 'f')},
        {kTestKey, "Too long", TooLong},
        {kTestKey, "Missing", NotFound},
        {kToolKey, "Missing", NotFound},
        {kMissingKey, "Text", NotFound},
    };
    const Handles before = own_handles();
    for (const auto& c : cases) {
        EXPECT_EQ(read_machine_value(c.key, c.name), c.read) << c.key << " / " << c.name;
    }
    EXPECT_EQ(own_handles(), before);
}

// A text may be stored without its closing zero; the limit is on its
// characters all the same, and a zero inside it stays for the caller to see.
TEST(MachineValueTest, ReadsTextsAsStoredWithoutTheirClosingZero) {
    store_unclosed_text(L"Short", L"C:\\tool.exe");
    store_unclosed_text(L"Longest", std::wstring(1023, L'u'));
    store_unclosed_text(L"Too long", std::wstring(1024, L'u'));
    store_unclosed_text(L"Inner zero", std::wstring(L"C:\\a\0b", 6));
    const DWORD half_number = 7;
    store(L"SOFTWARE\\Vorka Quillet Tests\\Written", L"Short number", REG_DWORD, &half_number, 2);

    constexpr std::string_view kWritten = "SOFTWARE\\Vorka Quillet Tests\\Written";
    EXPECT_EQ(read_machine_value(kWritten, "Short"), MachineValue("C:\\tool.exe"));
    EXPECT_EQ(read_machine_value(kWritten, "Longest"), MachineValue(std::string(1023, 'u')));
    EXPECT_EQ(read_machine_value(kWritten, "Too long"), MachineValue(MachineValueFailure::TooLong));
    EXPECT_EQ(read_machine_value(kWritten, "Inner zero"), MachineValue(std::string("C:\\a\0b", 6)));
    EXPECT_EQ(read_machine_value(kWritten, "Short number"),
              MachineValue(MachineValueFailure::WrongType));
}

// Key, value name and text beyond ASCII, one character outside the 16-bit
// range among them: names go in as UTF-8 and the text comes out as UTF-8.
TEST(MachineValueTest, ReadsNamesAndTextBeyondAsciiInUtf8) {
    const std::wstring text = L"C:\\Programmi\\Citt\u00E0\\\U0001D11E \u20AC.exe";
    store(L"SOFTWARE\\Vorka Quillet Tests\\Citt\u00E0", L"Percorso \u20AC", REG_SZ, text.c_str(),
          (text.size() + 1) * sizeof(wchar_t));
    EXPECT_EQ(
        read_machine_value("SOFTWARE\\Vorka Quillet Tests\\Citt\xC3\xA0", "Percorso \xE2\x82\xAC"),
        MachineValue("C:\\Programmi\\Citt\xC3\xA0\\\xF0\x9D\x84\x9E \xE2\x82\xAC.exe"));
}

// A standard user may read the machine's branch but not write it. Here a key
// that this user may only read stands for it: a read that asked for any right
// to write would be refused.
TEST(MachineValueTest, ReadsAKeyThatTheUserMayNotWrite) {
    const wchar_t* const kReadOnly = L"SOFTWARE\\Vorka Quillet Tests\\Read only";
    HKEY key = nullptr;
    // Made once: a test run again finds the key already closed to it.
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kReadOnly, 0, nullptr, 0, KEY_SET_VALUE | WRITE_DAC,
                        nullptr, &key, nullptr) == ERROR_SUCCESS) {
        const wchar_t text[] = L"readable";
        EXPECT_EQ(RegSetValueExW(key, L"Text", 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                 sizeof(text)),
                  ERROR_SUCCESS);
        PSECURITY_DESCRIPTOR read_only = nullptr;
        ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(
            L"D:P(A;;KR;;;WD)", SDDL_REVISION_1, &read_only, nullptr));
        EXPECT_EQ(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, read_only), ERROR_SUCCESS);
        LocalFree(read_only);
        RegCloseKey(key);
    }
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kReadOnly, 0, KEY_SET_VALUE, &key),
              ERROR_ACCESS_DENIED);

    EXPECT_EQ(read_machine_value("SOFTWARE\\Vorka Quillet Tests\\Read only", "Text"),
              MachineValue("readable"));
}

} // namespace
