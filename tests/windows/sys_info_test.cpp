// SPDX-License-Identifier: MIT
#include "windows/sys_info.h"
#include "windows/window_texts.h"

#include "support/fake_platform.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace vq {
namespace {

using test::FakePlatform;
using test::ScriptedDialogs;

constexpr const char* kToolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr const char* kFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";

std::vector<std::uint8_t> bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

TEST(GetKeyValue, ReadsValuesAsText) {
    struct Case {
        const char* what;
        std::uint32_t type;
        std::vector<std::uint8_t> stored;
        bool read;
        std::string value;
    } cases[] = {
        {"text with its zero byte", kTextValue, bytes(std::string_view("C:\\tool.exe\0", 12)), true,
         "C:\\tool.exe"},
        {"text without it", kTextValue, bytes("C:\\tool.exe"), true, "C:\\tool.exe"},
        {"number", kNumberValue, {0x2A, 0x01, 0x00, 0x00}, true, "298"},
        {"other type keeps the text", 3, {1, 2, 3}, true, "before"},
        {"1024 bytes fit", kTextValue, std::vector<std::uint8_t>(1024, 'x'), true,
         std::string(1024, 'x')},
        {"1025 bytes do not", kTextValue, std::vector<std::uint8_t>(1025, 'x'), false, ""},
    };
    for (const auto& c : cases) {
        MemoryRegistry registry;
        registry.set_value(kLocalMachine, kToolKey, "PATH", c.type, c.stored);
        std::string value = "before";
        EXPECT_EQ(GetKeyValue(registry, kLocalMachine, kToolKey, "PATH", value), c.read) << c.what;
        EXPECT_EQ(value, c.value) << c.what;
        EXPECT_EQ(registry.open_keys(), 0u) << c.what;
    }
}

TEST(GetKeyValue, MissingKeysAndValuesReadAsFalse) {
    MemoryRegistry registry;
    registry.set_text(kLocalMachine, kToolKey, "PATH", "x");
    std::string value = "before";
    EXPECT_FALSE(GetKeyValue(registry, kLocalMachine, "SOFTWARE\\Nothing", "PATH", value));
    EXPECT_EQ(value, "");
    value = "before";
    EXPECT_FALSE(GetKeyValue(registry, kLocalMachine, kToolKey, "OTHER", value));
    EXPECT_EQ(value, "");
    EXPECT_EQ(registry.open_keys(), 0u);
}

TEST(GetKeyValue, AnEmptyValueIsAnErrorAndTheKeyIsClosed) {
    MemoryRegistry registry;
    registry.set_value(kLocalMachine, kToolKey, "PATH", kTextValue, {});
    std::string value;
    EXPECT_ANY_THROW(GetKeyValue(registry, kLocalMachine, kToolKey, "PATH", value));
    EXPECT_EQ(registry.open_keys(), 0u);
}

TEST(GetKeyValue, AStandardUserCanRead) {
    MemoryRegistry registry;
    registry.set_write_protected(true);
    registry.set_text(kLocalMachine, kToolKey, "PATH", "/usr/bin/tool");
    std::string value;
    EXPECT_TRUE(GetKeyValue(registry, kLocalMachine, kToolKey, "PATH", value));
    EXPECT_EQ(value, "/usr/bin/tool");
}

const Message kNotAvailable = texts::sys_info_not_available();

TEST(StartSysInfo, StartsTheToolOrSaysItIsNotAvailable) {
    QTemporaryDir dir;
    const QString folder = dir.path();
    QFile tool(folder + "\\MSINFO32.EXE");
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.close();
    QTemporaryDir empty_dir;

    struct Case {
        const char* what;
        std::string path_value;   // empty: no "PATH" value
        std::string folder_value; // empty: no "MSINFO" value
        bool startable;
        QString started; // empty: nothing started
        bool message;
    } cases[] = {
        {"PATH names the tool", "/opt/tool/msinfo", "", true, "/opt/tool/msinfo", false},
        {"PATH is not checked for existence", "/no/such/tool", folder.toStdString(), false,
         "/no/such/tool", true},
        {"folder with the tool", "", folder.toStdString(), true, folder + "\\MSINFO32.EXE", false},
        {"folder without the tool", "", empty_dir.path().toStdString(), true, "", true},
        {"neither value", "", "", true, "", true},
        {"tool that cannot start", "/opt/tool/msinfo", "", false, "/opt/tool/msinfo", true},
    };
    for (const auto& c : cases) {
        FakePlatform platform;
        ScriptedDialogs dialogs;
        if (!c.path_value.empty()) {
            platform.registry.set_text(kLocalMachine, kToolKey, "PATH", c.path_value);
        }
        if (!c.folder_value.empty()) {
            platform.registry.set_text(kLocalMachine, kFolderKey, "MSINFO", c.folder_value);
        }
        if (c.startable && !c.started.isEmpty()) {
            platform.programs.startable = {c.started};
        }
        StartSysInfo(platform.services, dialogs);
        EXPECT_EQ(platform.programs.started,
                  c.started.isEmpty() ? QStringList() : QStringList{c.started})
            << c.what;
        if (c.message) {
            ASSERT_EQ(dialogs.messages.size(), 1u) << c.what;
            EXPECT_EQ(dialogs.messages[0], kNotAvailable);
        } else {
            EXPECT_TRUE(dialogs.messages.empty()) << c.what;
            EXPECT_EQ(platform.programs.styles.back(), WindowStyle::NormalFocus);
        }
    }
}

#ifndef _WIN32
// (POSIX only: Windows marks a hidden file by an attribute, not by its name.)
TEST(StartSysInfo, AHiddenToolDoesNotCount) {
    QTemporaryDir dir;
    // A hidden file on this system is one whose name starts with a dot.
    const QString folder = dir.path() + "/.hidden";
    QFile tool(folder + "\\MSINFO32.EXE");
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.close();
    FakePlatform platform;
    ScriptedDialogs dialogs;
    platform.registry.set_text(kLocalMachine, kFolderKey, "MSINFO", folder.toStdString());
    StartSysInfo(platform.services, dialogs);
    EXPECT_TRUE(platform.programs.started.isEmpty());
    EXPECT_EQ(dialogs.messages.size(), 1u);
}
#endif

TEST(StartSysInfo, AnEmptyRegistryValueEndsInTheMessage) {
    FakePlatform platform;
    ScriptedDialogs dialogs;
    platform.registry.set_value(kLocalMachine, kToolKey, "PATH", kTextValue, {});
    StartSysInfo(platform.services, dialogs);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

} // namespace
} // namespace vq
