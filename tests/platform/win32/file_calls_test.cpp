// SPDX-License-Identifier: MIT
// The Windows file calls one by one, in a fresh folder each. The saves that put
// them together are tested in tests/files/win32.
#include "platform/file_calls.h"

#include "file_helpers.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace vq {
namespace {

namespace fs = std::filesystem;
using namespace win32_test;
using Kind = FileStatus::Kind;

FileCalls& calls() {
    return system_file_calls();
}

// The kinds are what a save decides by: a regular file is replaced, a free name
// is written, anything else refused.
TEST(Win32FileCalls, StatusSaysWhatStandsAtANameWithoutFollowingIt) {
    Win32TempFolder temp;
    ASSERT_TRUE(temp.valid());
    const fs::path folder = temp.path();
    ASSERT_TRUE(put_file(folder / "file", "12345"));
    ASSERT_TRUE(put_file(folder / "linked", "abc"));
    ASSERT_TRUE(CreateHardLinkW((folder / "second").c_str(), (folder / "linked").c_str(), nullptr));
    ASSERT_TRUE(put_file(folder / "read-only", "r"));
    ASSERT_TRUE(SetFileAttributesW((folder / "read-only").c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(CreateDirectoryW((folder / "folder").c_str(), nullptr));

    const struct {
        fs::path name;
        Kind kind;
        std::uint64_t size;
        std::uint64_t links;
        std::uint32_t mode;
    } cases[] = {
        {folder / "missing", Kind::Missing, 0, 0, 0},
        {folder / "missing" / "file", Kind::Missing, 0, 0, 0},
        {folder / "file", Kind::Regular, 5, 1, 0666},
        {folder / "linked", Kind::Regular, 3, 2, 0666},
        {folder / "read-only", Kind::Regular, 1, 1, 0444},
        {folder / "folder", Kind::Other, 0, 0, 0},
        {folder, Kind::Other, 0, 0, 0},
        // A device, which a save must never write to.
        {L"\\\\.\\NUL", Kind::Other, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.string());
        const FileStatus s = calls().status(c.name);
        EXPECT_EQ(s.kind, c.kind);
        if (c.kind == Kind::Regular) {
            EXPECT_EQ(s.size, c.size);
            EXPECT_EQ(s.links, c.links);
            EXPECT_EQ(s.mode, c.mode);
            EXPECT_NE(s.inode, 0u);
        }
    }

    // Both names of one file are the same file; two files are not.
    EXPECT_TRUE(calls().status(folder / "linked").same_file(calls().status(folder / "second")));
    EXPECT_FALSE(calls().status(folder / "linked").same_file(calls().status(folder / "file")));
    SetFileAttributesW((folder / "read-only").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(Win32FileCalls, ASymlinkIsSeenAsItselfAndReadAsWritten) {
    Win32TempFolder temp;
    ASSERT_TRUE(temp.valid());
    const fs::path folder = temp.path();
    ASSERT_TRUE(put_file(folder / "file", "x"));
    if (!CreateSymbolicLinkW((folder / "link").c_str(), L"file",
                             SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) ||
        attributes(folder / "link") == INVALID_FILE_ATTRIBUTES) {
        GTEST_SKIP() << "this system makes no symlinks for this process";
    }
    ASSERT_TRUE(CreateSymbolicLinkW((folder / "dangling").c_str(), L"C:\\no\\such\\file",
                                    SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE));

    EXPECT_EQ(calls().status(folder / "link").kind, Kind::Symlink);
    EXPECT_EQ(calls().read_link(folder / "link"), fs::path(L"file"));
    EXPECT_EQ(calls().status(folder / "dangling").kind, Kind::Symlink);
    EXPECT_EQ(calls().read_link(folder / "dangling"), fs::path(L"C:\\no\\such\\file"));
    EXPECT_EQ(calls().read_link(folder / "file"), std::nullopt);
    // Opened for reading it leads to its file; for update, never.
    const FileHandle read = calls().open_for_reading(folder / "link");
    EXPECT_TRUE(calls().status(read).same_file(calls().status(folder / "file")));
    EXPECT_FALSE(calls().open_for_update(folder / "link"));
}

TEST(Win32FileCalls, OnlyRegularFilesOpen) {
    Win32TempFolder temp;
    ASSERT_TRUE(temp.valid());
    const fs::path folder = temp.path();
    ASSERT_TRUE(put_file(folder / "file", "x"));
    ASSERT_TRUE(CreateDirectoryW((folder / "folder").c_str(), nullptr));

    for (const fs::path& name :
         {folder / "folder", folder / "missing", fs::path(L"\\\\.\\NUL"), fs::path()}) {
        SCOPED_TRACE(name.string());
        EXPECT_FALSE(calls().open_for_reading(name));
        EXPECT_FALSE(calls().open_for_update(name));
    }
    const FileHandle read = calls().open_for_reading(folder / "file");
    const FileHandle update = calls().open_for_update(folder / "file");
    EXPECT_TRUE(read);
    EXPECT_TRUE(update);
    EXPECT_NE(read.value(), update.value());
    EXPECT_TRUE(calls().status(read).same_file(calls().status(folder / "file")));
    EXPECT_EQ(calls().status(update).kind, Kind::Regular);
}

TEST(Win32FileCalls, MayWriteAsksTheSystem) {
    Win32TempFolder temp;
    ASSERT_TRUE(temp.valid());
    const fs::path folder = temp.path();
    ASSERT_TRUE(put_file(folder / "file", "x"));
    ASSERT_TRUE(put_file(folder / "read-only", "x"));
    ASSERT_TRUE(SetFileAttributesW((folder / "read-only").c_str(), FILE_ATTRIBUTE_READONLY));

    EXPECT_TRUE(calls().may_write(folder / "file"));
    EXPECT_FALSE(calls().may_write(folder / "read-only"));
    EXPECT_FALSE(calls().may_write(folder / "missing"));
    // A file that another program holds without letting others write is still
    // this process's to write, once it is let go.
    const HANDLE held = CreateFileW((folder / "file").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(calls().may_write(folder / "file"));
    CloseHandle(held);
    SetFileAttributesW((folder / "read-only").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(Win32FileCalls, BytesRoundTripThroughTheHandles) {
    Win32TempFolder temp;
    ASSERT_TRUE(temp.valid());
    const fs::path folder = temp.path();
    const CreatedFile file = calls().create(folder / "f", 0600);
    const CreatedFile copy = calls().create(folder / "c", 0600);
    ASSERT_TRUE(file.handle);
    ASSERT_TRUE(copy.handle);

    // Longer than one chunk of a copy, with every byte value in it.
    std::string bytes(200 * 1024 + 3, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 7 % 256);
    }
    for (const std::string& contents : {bytes, std::string("short\r\n"), std::string()}) {
        SCOPED_TRACE(contents.size());
        ASSERT_TRUE(calls().write_at(file.handle, 0, contents.data(), contents.size()));
        ASSERT_TRUE(calls().truncate(file.handle, contents.size()));
        ASSERT_TRUE(calls().sync(file.handle));
        EXPECT_EQ(calls().status(file.handle).size, contents.size());
        EXPECT_EQ(file_bytes(file.name), contents);

        // Read back in pieces that do not divide it, from offsets inside it.
        std::string read;
        char piece[1000];
        for (std::int64_t n = 0;
             (n = calls().read_at(file.handle, read.size(), piece, sizeof piece)) > 0;) {
            read.append(piece, static_cast<std::size_t>(n));
        }
        EXPECT_EQ(read, contents);
        EXPECT_EQ(calls().read_at(file.handle, contents.size() + 10, piece, sizeof piece), 0);

        // Written from an offset past the end, the gap reads as zeros.
        ASSERT_TRUE(calls().write_at(copy.handle, 0, "", 0));
        ASSERT_TRUE(calls().truncate(copy.handle, 0));
        ASSERT_TRUE(calls().write_at(copy.handle, 3, "ab", 2));
        EXPECT_EQ(file_bytes(copy.name), std::string("\0\0\0ab", 5));
    }
}

// One handle at a time holds a file's save lock exclusively, and any number
// share it, which keeps it from being held exclusively; the lock stops no
// other handle's reads and writes, and goes with its handle.
TEST(Win32FileCalls, TheSaveLockIsOneHandlesAndStopsNoWrite) {
    Win32TempFolder temp;
    ASSERT_TRUE(temp.valid());
    const fs::path file = fs::path(temp.path()) / "file";
    ASSERT_TRUE(put_file(file, "old"));
    FileHandle first = calls().open_for_update(file);
    FileHandle second = calls().open_for_update(file);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);

    EXPECT_TRUE(calls().lock(first, Lock::Exclusive));
    EXPECT_FALSE(calls().lock(second, Lock::Exclusive));
    EXPECT_FALSE(calls().lock(second, Lock::Shared));
    EXPECT_TRUE(calls().write_at(second, 0, "new", 3));
    char bytes[4] = {};
    EXPECT_EQ(calls().read_at(first, 0, bytes, 3), 3);
    EXPECT_EQ(std::string(bytes), "new");
    first.close();
    EXPECT_TRUE(calls().lock(second, Lock::Shared));
    FileHandle third = calls().open_for_update(file);
    EXPECT_TRUE(calls().lock(third, Lock::Shared));
    FileHandle fourth = calls().open_for_update(file);
    EXPECT_FALSE(calls().lock(fourth, Lock::Exclusive));
    calls().unlock(second);
    calls().unlock(third);
    EXPECT_TRUE(calls().lock(second, Lock::Exclusive));
    second.close();
    EXPECT_FALSE(calls().lock(second, Lock::Exclusive));
}

// A handle that is not open (none was, or it was closed) fails each call, as
// a closed descriptor does on POSIX, rather than ending the process.
TEST(Win32FileCalls, CallsOnAHandleThatIsNotOpenFail) {
    Win32TempFolder temp;
    ASSERT_TRUE(temp.valid());
    CreatedFile file = calls().create(fs::path(temp.path()) / "f", 0600);
    ASSERT_TRUE(file.handle);
    file.handle.close();
    EXPECT_FALSE(file.handle);

    char byte = 'x';
    const FileHandle& handle = file.handle;
    EXPECT_EQ(calls().status(handle).kind, Kind::Unknown);
    EXPECT_EQ(calls().read_at(handle, 0, &byte, 1), -1);
    EXPECT_FALSE(calls().write_at(handle, 0, &byte, 1));
    EXPECT_FALSE(calls().truncate(handle, 0));
    EXPECT_FALSE(calls().sync(handle));
    EXPECT_FALSE(calls().lock(handle, Lock::Exclusive));
    EXPECT_FALSE(calls().copy_identity(handle, handle));
    EXPECT_FALSE(calls().may_give_identity(handle, handle));
    EXPECT_FALSE(calls().owned_by_writer_of(handle, handle, false));
    EXPECT_FALSE(calls().share_reading(handle, handle));
}

// Windows makes no file without a name: a new file is at its name at once, and
// marked hidden where the name begins with a dot.
TEST(Win32FileCalls, NewFilesAreNamedAtOnceAndHiddenWhereTheirNameIs) {
    Win32TempFolder temp;
    ASSERT_TRUE(temp.valid());
    const fs::path folder = temp.path();

    const CreatedFile hidden = calls().create(folder / ".t.vq-save-A", 0600);
    const CreatedFile shown = calls().create(folder / "t-A", 0600);
    const CreatedFile read_only = calls().create(folder / "r-A", 0444);
    for (const CreatedFile* file : {&hidden, &shown, &read_only}) {
        ASSERT_TRUE(file->handle);
    }
    EXPECT_EQ(hidden.name, folder / ".t.vq-save-A");
    EXPECT_TRUE(is_hidden(hidden.name));
    EXPECT_FALSE(is_hidden(shown.name));
    EXPECT_TRUE(attributes(read_only.name) & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(folder_names(folder).size(), 3u);

    // A taken name is said to be taken, so that the save tries another.
    EXPECT_FALSE(calls().create(folder / "t-A", 0600).handle);
    EXPECT_EQ(calls().last_error(), FileError::Exists);
    // No file is made in a folder that is not there.
    EXPECT_FALSE(calls().create(folder / "missing" / "t-", 0600).handle);
    SetFileAttributesW(read_only.name.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(Win32FileCalls, PlaceTakesOnlyAFreeNameAndReplaceTakesTheOldOnesPlace) {
    Win32TempFolder temp;
    ASSERT_TRUE(temp.valid());
    const fs::path folder = temp.path();
    ASSERT_TRUE(put_file(folder / "taken", "old"));
    CreatedFile file = calls().create(folder / ".t.vq-save-A", 0600);
    ASSERT_TRUE(file.handle);
    ASSERT_TRUE(calls().write_at(file.handle, 0, "new", 3));

    EXPECT_FALSE(calls().place(file, folder / "taken"));
    EXPECT_EQ(calls().last_error(), FileError::Exists);
    EXPECT_EQ(file_bytes(folder / "taken"), "old");
    EXPECT_EQ(file_bytes(file.name), "new");

    // At a name that is the user's, the file is shown; while it is open, too.
    EXPECT_TRUE(calls().place(file, folder / "free"));
    EXPECT_EQ(file.name, folder / "free");
    file.handle.close();
    EXPECT_EQ(file_bytes(folder / "free"), "new");
    EXPECT_FALSE(is_hidden(folder / "free"));

    EXPECT_TRUE(calls().replace(folder / "free", folder / "taken"));
    EXPECT_EQ(file_bytes(folder / "taken"), "new");
    EXPECT_EQ(folder_names(folder), std::set<std::wstring>{L"taken"});

    EXPECT_FALSE(calls().replace(folder / "missing", folder / "taken"));
    CreatedFile missing{FileHandle(), folder / "missing"};
    EXPECT_FALSE(calls().place(missing, folder / "other"));
    EXPECT_TRUE(calls().remove(folder / "taken"));
    EXPECT_FALSE(calls().remove(folder / "taken"));
    EXPECT_TRUE(folder_names(folder).empty());
}

// The new file takes what the user set on the old one, and stays hidden until it
// takes the old one's place.
TEST(Win32FileCalls, CopyIdentityCarriesTheAttributesAndTheCreationTime) {
    for (const DWORD marked : {DWORD{FILE_ATTRIBUTE_NORMAL}, DWORD{FILE_ATTRIBUTE_HIDDEN},
                               DWORD{FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED}}) {
        SCOPED_TRACE(marked);
        Win32TempFolder temp;
        ASSERT_TRUE(temp.valid());
        const fs::path old = fs::path(temp.path()) / "old";
        ASSERT_TRUE(put_file(old, "x"));
        ASSERT_TRUE(SetFileAttributesW(old.c_str(), marked));
        const bool dated = set_old_creation_time(old);
        // Not a dot name, which Wine shows as hidden whatever the attribute says;
        // hidden by hand, as create hides its dot names.
        CreatedFile file = calls().create(fs::path(temp.path()) / "old-save-A", 0600);
        ASSERT_TRUE(file.handle);
        ASSERT_TRUE(SetFileAttributesW(file.name.c_str(), FILE_ATTRIBUTE_HIDDEN));

        const FileHandle held = calls().open_for_update(old);
        ASSERT_TRUE(held);
        EXPECT_TRUE(calls().may_give_identity(held, file.handle));
        EXPECT_TRUE(calls().copy_identity(held, file.handle));
        EXPECT_TRUE(calls().owned_by_writer_of(file.handle, held, false));
        file.handle.close();

        constexpr DWORD kMarks =
            FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
        const auto want = file_information(old);
        const auto got = file_information(file.name);
        ASSERT_TRUE(want && got);
        EXPECT_EQ(got->dwFileAttributes & kMarks,
                  (want->dwFileAttributes & kMarks) | FILE_ATTRIBUTE_HIDDEN);
        if (dated) {
            EXPECT_EQ(CompareFileTime(&got->ftCreationTime, &want->ftCreationTime), 0);
        }
    }
    EXPECT_FALSE(calls().copy_identity(FileHandle(), FileHandle()));
}

} // namespace
} // namespace vq
