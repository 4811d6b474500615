// SPDX-License-Identifier: MIT
#include "platform/file_exists.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void write_file(const std::string& path) {
    std::ofstream(path, std::ios::binary) << "x";
}

// Here a file whose name starts with a dot is hidden; there is no system mark.
TEST(FileExistsTest, CountsOnlyRegularFilesWhoseNameIsNotHidden) {
    TempFolder folder;
    ASSERT_TRUE(folder.valid());
    write_file(folder.file("MSINFO32.EXE"));
    write_file(folder.file(".hidden"));
    ASSERT_EQ(::mkdir(folder.file(".folder").c_str(), 0700), 0);
    write_file(folder.file(".folder/tool"));
    ASSERT_EQ(::mkdir(folder.file("folder").c_str(), 0700), 0);
    ASSERT_EQ(::symlink(folder.file(".hidden").c_str(), folder.file("link").c_str()), 0);
    ASSERT_EQ(::symlink(folder.file("missing").c_str(), folder.file("dangling").c_str()), 0);
    ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);

    const struct {
        std::string path;
        bool exists;
    } cases[] = {
        {folder.file("MSINFO32.EXE"), true},
        // Names are compared as they are, case and all.
        {folder.file("msinfo32.exe"), false},
        {folder.file(".hidden"), false},
        // Only the file's own name counts, not the folders it is in.
        {folder.file(".folder/tool"), true},
        // A link counts by its own name, as the file it leads to.
        {folder.file("link"), true},
        {folder.file("dangling"), false},
        {folder.file("folder"), false},
        {folder.file("fifo"), false},
        {folder.file("missing"), false},
        {folder.path(), false},
        {folder.file("MSINFO32.EXE/"), false},
        {folder.file("MSINFO32.EXE") + std::string(1, '\0') + "x", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vq::file_exists(c.path), c.exists) << c.path;
    }
}

} // namespace
