// SPDX-License-Identifier: MIT
#include "platform/win32_file_system.h"

#include "win32_temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

void write_file(const std::string& path) {
    std::ofstream(path, std::ios::binary) << "x";
}

// Only a regular, visible file counts, whatever the case of its name. A hidden file, a folder
// named like a program, a missing name, the folder itself and the empty path must all be false.
TEST(Win32FileSystemTest, CountsOnlyFilesThatAreNotHidden) {
    Win32TempFolder folder;
    ASSERT_TRUE(folder.valid());
    write_file(folder.file("MSINFO32.EXE"));
    write_file(folder.file("hidden.exe"));
    // SetFileAttributesA replaces all of the file's attributes, leaving it with only the hidden
    // mark.
    ASSERT_TRUE(SetFileAttributesA(folder.file("hidden.exe").c_str(), FILE_ATTRIBUTE_HIDDEN));
    // A folder with a program's name, so a check that only asks whether the path exists would
    // wrongly accept it.
    ASSERT_TRUE(CreateDirectoryA(folder.file("folder.exe").c_str(), nullptr));

    struct Case {
        std::string path;
        bool exists;
    };
    const Case cases[] = {
        {folder.file("MSINFO32.EXE"), true},
        // Windows compares names without regard to case, and so does the check.
        {folder.file("msinfo32.exe"), true},
        {folder.file("hidden.exe"), false},
        {folder.file("folder.exe"), false},
        {folder.file("missing.exe"), false},
        {folder.path(), false},
        {"", false},
    };
    const vq::Win32FileSystem files;
    for (const Case& c : cases) {
        EXPECT_EQ(files.file_exists(c.path), c.exists) << c.path;
    }
}

} // namespace
