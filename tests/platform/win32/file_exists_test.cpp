// SPDX-License-Identifier: MIT
#include "platform/file_exists.h"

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

// A tool marked hidden or system is not where the about window may start it.
TEST(FileExistsTest, CountsOnlyFilesThatAreNeitherHiddenNorSystem) {
    Win32TempFolder folder;
    ASSERT_TRUE(folder.valid());
    const struct {
        const char* name;
        DWORD attributes;
    } marked[] = {
        {"system.exe", FILE_ATTRIBUTE_SYSTEM},
        {"hidden.exe", FILE_ATTRIBUTE_HIDDEN},
        {"both.exe", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
        {"readonly.exe", FILE_ATTRIBUTE_READONLY},
        {"archive.exe", FILE_ATTRIBUTE_ARCHIVE},
    };
    write_file(folder.file("MSINFO32.EXE"));
    for (const auto& file : marked) {
        write_file(folder.file(file.name));
        ASSERT_TRUE(set_attributes(folder.file(file.name), file.attributes)) << file.name;
    }
    ASSERT_TRUE(CreateDirectoryA(folder.file("folder.exe").c_str(), nullptr));

    const struct {
        std::string path;
        bool exists;
    } cases[] = {
        {folder.file("MSINFO32.EXE"), true},
        // Windows compares names without regard to case, and so does the check.
        {folder.file("msinfo32.exe"), true},
        {folder.file("system.exe"), false},
        {folder.file("hidden.exe"), false},
        {folder.file("both.exe"), false},
        {folder.file("readonly.exe"), true},
        {folder.file("archive.exe"), true},
        {folder.file("folder.exe"), false},
        {folder.file("missing.exe"), false},
        {folder.path(), false},
        {folder.file("MSINFO32.EXE") + std::string(1, '\0') + "x", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vq::file_exists(c.path), c.exists) << c.path;
    }

    // The mark alone decides: the same file counts once it is taken off.
    ASSERT_TRUE(set_attributes(folder.file("system.exe"), FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(vq::file_exists(folder.file("system.exe")));
    // Read-only files stay behind when the folder is removed.
    for (const auto& file : marked) {
        set_attributes(folder.file(file.name), FILE_ATTRIBUTE_NORMAL);
    }
}

} // namespace
