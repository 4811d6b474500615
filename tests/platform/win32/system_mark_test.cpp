// SPDX-License-Identifier: MIT
#include "platform/system_mark.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

void write_file(const std::string& path) {
    std::ofstream(path, std::ios::binary) << "x";
}

// Marks a file as `attrib` does, through the wide call.
bool set_attributes(const std::string& path, DWORD attributes) {
    const std::wstring wide(path.begin(), path.end()); // the folder's path is plain ASCII
    return SetFileAttributesW(wide.c_str(), attributes) != 0;
}

// A tool marked as the system's is not where the about window may start it;
// the hidden mark is Qt's to tell.
TEST(SystemMarkTest, TellsOnlyTheSystemMark) {
    Win32TempFolder folder;
    ASSERT_TRUE(folder.valid());
    const struct {
        const char* name;
        DWORD attributes;
        bool marked;
    } files[] = {
        {"MSINFO32.EXE", FILE_ATTRIBUTE_NORMAL, false},
        {"system.exe", FILE_ATTRIBUTE_SYSTEM, true},
        {"hidden.exe", FILE_ATTRIBUTE_HIDDEN, false},
        {"both.exe", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, true},
        {"readonly.exe", FILE_ATTRIBUTE_READONLY, false},
    };
    for (const auto& file : files) {
        write_file(folder.file(file.name));
        ASSERT_TRUE(set_attributes(folder.file(file.name), file.attributes)) << file.name;
    }
    for (const auto& file : files) {
        EXPECT_EQ(vq::has_system_mark(folder.file(file.name)), file.marked) << file.name;
    }
    // Windows compares names without regard to case.
    EXPECT_TRUE(vq::has_system_mark(folder.file("SYSTEM.EXE")));
    EXPECT_FALSE(vq::has_system_mark(folder.file("missing.exe")));

    // The mark alone decides: the same file is unmarked once it is taken off.
    ASSERT_TRUE(set_attributes(folder.file("system.exe"), FILE_ATTRIBUTE_NORMAL));
    EXPECT_FALSE(vq::has_system_mark(folder.file("system.exe")));
    // Read-only files stay behind when the folder is removed.
    for (const auto& file : files) {
        set_attributes(folder.file(file.name), FILE_ATTRIBUTE_NORMAL);
    }
}

} // namespace
