// SPDX-License-Identifier: MIT
// Saves over the system's own file calls on Windows, in a fresh folder each: what
// the user finds in the folder afterwards.
#include "files/file_reader.h"
#include "files/file_writer.h"
#include "files/save_names.h"

#include "platform/win32/file_helpers.h"
#include "platform/win32/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>

namespace vq {
namespace {

namespace fs = std::filesystem;
using namespace win32_test;

const std::string kOld = "the old bytes, every one of them";
// Written as they are: no line ends turned, nothing cut at a NUL.
const std::string kNew =
    std::string("the new bytes,\r\nlonger than the old ones were\n") + '\0' + "and past a NUL";

std::string names_text(const std::set<std::wstring>& names) {
    std::string text;
    for (const auto& name : names) {
        text += std::string(name.begin(), name.end()) + " ";
    }
    return text;
}

struct SaveCase {
    const char* what;
    // Lays out the folder; the save goes to "t" in it.
    std::function<void(const fs::path& folder)> prepare;
    std::string bytes;
    std::optional<WriteFailure> failure;
    std::string target_after;           // the bytes at "t" afterwards
    std::set<std::wstring> names_after; // everything in the folder afterwards
    DWORD marks_after = 0;              // attributes that "t" has afterwards
};

void make_file(const fs::path& name, const std::string& bytes, DWORD attributes = 0) {
    ASSERT_TRUE(put_file(name, bytes)) << name;
    if (attributes != 0) {
        ASSERT_TRUE(SetFileAttributesW(name.c_str(), attributes)) << name;
    }
}

TEST(Win32Save, PutsTheBytesInPlaceOrRefusesAndLeavesNothingBehind) {
    const std::string large(300 * 1024 + 7, 'L'); // more than one chunk of a copy
    const SaveCase cases[] = {
        {"a new file appears with all the bytes",
         [](const fs::path&) {},
         kNew,
         std::nullopt,
         kNew,
         {L"t"}},
        {"an existing file is replaced",
         [](const fs::path& f) { make_file(f / "t", kOld); },
         kNew,
         std::nullopt,
         kNew,
         {L"t"}},
        {"a replacement may hold no bytes",
         [](const fs::path& f) { make_file(f / "t", kOld); },
         "",
         std::nullopt,
         "",
         {L"t"}},
        {"a file with a second name is written in place",
         [](const fs::path& f) {
             make_file(f / "t", kOld);
             ASSERT_TRUE(CreateHardLinkW((f / "t2").c_str(), (f / "t").c_str(), nullptr));
         },
         kNew,
         std::nullopt,
         kNew,
         {L"t", L"t2"}},
        {"a large file with a second name is written in place",
         [&](const fs::path& f) {
             make_file(f / "t", large);
             ASSERT_TRUE(CreateHardLinkW((f / "t2").c_str(), (f / "t").c_str(), nullptr));
         },
         kOld,
         std::nullopt,
         kOld,
         {L"t", L"t2"}},
        {"other files in the folder are left alone",
         [](const fs::path& f) {
             make_file(f / "t", kOld);
             make_file(f / ".t.vq-save-keep", "mine");
         },
         kNew,
         std::nullopt,
         kNew,
         {L"t", L".t.vq-save-keep"}},
        {"a folder at the name is refused",
         [](const fs::path& f) { ASSERT_TRUE(CreateDirectoryW((f / "t").c_str(), nullptr)); },
         kNew,
         WriteFailure::NotARegularFile,
         "(unreadable)",
         {L"t"},
         FILE_ATTRIBUTE_DIRECTORY},
        {"a read-only file is refused",
         [](const fs::path& f) { make_file(f / "t", kOld, FILE_ATTRIBUTE_READONLY); },
         kNew,
         WriteFailure::NoPermission,
         kOld,
         {L"t"},
         FILE_ATTRIBUTE_READONLY},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        Win32TempFolder temp;
        ASSERT_TRUE(temp.valid());
        const fs::path folder = temp.path();
        c.prepare(folder);
        const auto t2_before = file_index(folder / "t2");

        EXPECT_EQ(FileWriter(system_file_calls()).write(folder / "t", c.bytes), c.failure);

        EXPECT_EQ(file_bytes(folder / "t"), c.target_after);
        const auto names = folder_names(folder);
        EXPECT_EQ(names, c.names_after) << names_text(names);
        const DWORD marks = attributes(folder / "t");
        EXPECT_EQ(marks & c.marks_after, c.marks_after);
        EXPECT_FALSE(is_hidden(folder / "t")) << "the file at the name is hidden";
        if (marks & FILE_ATTRIBUTE_DIRECTORY) {
            EXPECT_TRUE(folder_names(folder / "t").empty());
        }
        if (names.count(L"t2")) {
            EXPECT_EQ(file_bytes(folder / "t2"), c.target_after);
            EXPECT_EQ(file_index(folder / "t2"), t2_before);
            EXPECT_EQ(file_index(folder / "t"), t2_before) << "t2 is no longer the same file";
        }
        // A read-only file would stay behind when the folder goes.
        if (marks != INVALID_FILE_ATTRIBUTES && (marks & FILE_ATTRIBUTE_READONLY)) {
            SetFileAttributesW((folder / "t").c_str(), FILE_ATTRIBUTE_NORMAL);
        }
    }
}

// A file with one name is replaced by a new file, which takes over what the user
// set on the old one.
TEST(Win32Save, AReplacedFileKeepsItsAttributesAndCreationTime) {
    for (const DWORD marked : {DWORD{0}, DWORD{FILE_ATTRIBUTE_HIDDEN},
                               DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM}}) {
        SCOPED_TRACE(marked);
        Win32TempFolder temp;
        ASSERT_TRUE(temp.valid());
        const fs::path target = fs::path(temp.path()) / "t";
        make_file(target, kOld, marked);
        const bool dated = set_old_creation_time(target);
        const auto before = file_information(target);
        ASSERT_TRUE(before);

        EXPECT_EQ(FileWriter(system_file_calls()).write(target, kNew), std::nullopt);

        const auto after = file_information(target);
        ASSERT_TRUE(after);
        EXPECT_EQ(file_bytes(target), kNew);
        EXPECT_NE(file_index(target),
                  (ULONGLONG{before->nFileIndexHigh} << 32) | before->nFileIndexLow)
            << "written in place rather than replaced";
        constexpr DWORD kUserMarks = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
        EXPECT_EQ(after->dwFileAttributes & kUserMarks, marked);
        if (dated) {
            EXPECT_EQ(CompareFileTime(&after->ftCreationTime, &before->ftCreationTime), 0);
        }
        EXPECT_EQ(folder_names(temp.path()), std::set<std::wstring>{L"t"});
        SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// What a write in place cut short leaves: the file torn, a whole backup behind
// its mark and a copy cut short, named for the file's number and birth time. The next read
// puts the backup back and removes both, and leaves alone a backup named for
// another file; a save held by the lock finds the file in use.
TEST(Win32Save, TheNextReadPutsBackWhatAWriteInPlaceCutShortLeft) {
    Win32TempFolder temp;
    ASSERT_TRUE(temp.valid());
    const fs::path folder = temp.path();
    ASSERT_TRUE(put_file(folder / "t", "torn bytes"));
    FileStatus status;
    {
        const FileHandle file = system_file_calls().open_itself(folder / "t");
        ASSERT_TRUE(file);
        status = system_file_calls().status(file);
    }
    const std::wstring id = std::to_wstring(status.inode) + L"-" + std::to_wstring(status.born);
    const std::string mark = SaveNames(folder / "t", folder, status).backup_mark();
    ASSERT_TRUE(put_file(folder / (L".t.vq-backup-" + id + L"-abcdef"), mark + kOld));
    ASSERT_TRUE(put_file(folder / (L".t.vq-copy-" + id + L"-ghijkl"), "the old"));
    const std::wstring other = std::to_wstring(status.inode) + L"-1";
    ASSERT_TRUE(put_file(folder / (L".t.vq-backup-" + other + L"-mnopqr"), "another file's"));

    {
        const auto read = FileReader(system_file_calls()).open(folder / "t", 1 << 20);
        ASSERT_TRUE(std::holds_alternative<ReadableFile>(read));
        EXPECT_EQ(std::get<ReadableFile>(read).size, kOld.size());
    }

    EXPECT_EQ(file_bytes(folder / "t"), kOld);
    EXPECT_EQ(folder_names(folder),
              (std::set<std::wstring>{L"t", L".t.vq-backup-" + other + L"-mnopqr"}));

    FileHandle held = system_file_calls().open_for_update(folder / "t");
    ASSERT_TRUE(system_file_calls().lock(held, Lock::Exclusive));
    EXPECT_EQ(FileWriter(system_file_calls()).write(folder / "t", kNew), WriteFailure::InUse);
    EXPECT_EQ(FileReader(system_file_calls(), std::chrono::milliseconds(0))
                  .open(folder / "t", 99)
                  .index(),
              1u);
    held.close();
    EXPECT_EQ(FileWriter(system_file_calls()).write(folder / "t", kNew), std::nullopt);
    EXPECT_EQ(file_bytes(folder / "t"), kNew);
}

TEST(Win32Save, ASaveIntoAFolderThatIsNotThereFails) {
    Win32TempFolder temp;
    ASSERT_TRUE(temp.valid());
    const fs::path folder = temp.path();

    EXPECT_EQ(FileWriter(system_file_calls()).write(folder / "missing" / "t", kNew),
              WriteFailure::Failed);
    EXPECT_TRUE(folder_names(folder).empty());
}

// The name is followed through a symlink to the file that it leads to, where
// the system lets this process make one.
TEST(Win32Save, ASymlinkLeadsTheSaveToItsFile) {
    Win32TempFolder temp;
    ASSERT_TRUE(temp.valid());
    const fs::path folder = temp.path();
    make_file(folder / "t", kOld);
    if (!CreateSymbolicLinkW((folder / "link").c_str(), L"t",
                             SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) ||
        attributes(folder / "link") == INVALID_FILE_ATTRIBUTES) {
        GTEST_SKIP() << "this system makes no symlinks for this process";
    }

    EXPECT_EQ(FileWriter(system_file_calls()).write(folder / "link", kNew), std::nullopt);

    EXPECT_EQ(file_bytes(folder / "t"), kNew);
    EXPECT_TRUE(attributes(folder / "link") & FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(folder_names(folder), (std::set<std::wstring>{L"link", L"t"}));
}

} // namespace
} // namespace vq
