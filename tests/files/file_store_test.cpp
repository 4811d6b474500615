// SPDX-License-Identifier: MIT
#include "files/file_store.h"

#include "child_process.h"
#include "support/drop_root.h"
#include "support/save_targets.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include <QTemporaryDir>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace vq {
namespace {

namespace fs = std::filesystem;
using Read = std::variant<QByteArray, ReadFailure>;

fs::path folder_of(const QTemporaryDir& dir) {
    return file_path(dir.path());
}

TEST(FileStore, ReadsOnlyRegularFilesAndSaysWhenOneIsTooLarge) {
    QTemporaryDir dir;
    const fs::path folder = folder_of(dir);
    ASSERT_TRUE(test::put_file(folder / "a.txt", "\"x\"\r\n"));
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink("a.txt", (folder / "link").c_str()), 0);
    struct Case {
        fs::path path;
        qint64 max_bytes;
        Read read;
    } cases[] = {
        {folder / "a.txt", 100, QByteArray("\"x\"\r\n")},
        {folder / "a.txt", 5, QByteArray("\"x\"\r\n")},
        {folder / "a.txt", 4, ReadFailure::TooLarge},
        {folder / "a.txt", 0, ReadFailure::TooLarge},
        {folder / "link", 100, QByteArray("\"x\"\r\n")},
        {folder, 100, ReadFailure::Unreadable},
        {folder / "missing", 100, ReadFailure::Unreadable},
        {{}, 100, ReadFailure::Unreadable},
        // A FIFO with no writer and a device: refused at once, not waited on.
        {folder / "fifo", 100, ReadFailure::Unreadable},
        {"/dev/zero", 100, ReadFailure::Unreadable},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileStore::read(c.path, c.max_bytes), c.read) << c.path << " " << c.max_bytes;
    }
}

TEST(FileStore, AnEmptyFileReadsAsNoBytes) {
    QTemporaryDir dir;
    const fs::path file = folder_of(dir) / "empty";
    ASSERT_TRUE(test::put_file(file, ""));
    EXPECT_EQ(FileStore::read(file, 10), Read(QByteArray()));
}

// Writes a new file or the regular file at the end of the symlinks; refuses
// everything else and leaves it, and the whole folder, as it was.
TEST(FileStore, WritesRegularFilesAndRefusesEveryOtherTarget) {
    for (const test::SaveTarget& target : test::save_targets()) {
        SCOPED_TRACE(target.what);
        QTemporaryDir dir;
        const fs::path folder = folder_of(dir);
        ASSERT_TRUE(target.make(folder));
        const auto before = test::folder_entries(folder);

        const auto failure = FileStore::write(folder / "t", "new bytes");

        const std::string written = target.written;
        EXPECT_EQ(test::changes(before, test::folder_entries(folder), written), "");
        if (written.empty()) {
            EXPECT_EQ(failure, WriteFailure::NotARegularFile);
        } else {
            EXPECT_EQ(failure, std::nullopt);
            EXPECT_EQ(test::file_bytes(folder / written), "new bytes");
        }
    }
}

TEST(FileStore, AWriteThatCannotReachItsFolderFails) {
    QTemporaryDir dir;
    const fs::path folder = folder_of(dir);
    ASSERT_TRUE(test::put_file(folder / "file", "old"));
    const std::pair<fs::path, WriteFailure> cases[] = {
        {folder / "no" / "such" / "folder" / "a.txt", WriteFailure::Failed},
        {folder / "file" / "a.txt", WriteFailure::NotARegularFile},
        {folder / "a.txt/", WriteFailure::NotARegularFile},
        {folder / "file/", WriteFailure::NotARegularFile},
        {fs::path(), WriteFailure::Failed},
    };
    for (const auto& [path, why] : cases) {
        EXPECT_EQ(FileStore::write(path, "x"), why) << path;
    }
    EXPECT_EQ(test::folder_entries(folder).size(), 1u);
}

TEST(FileStore, FileNamesThatAreNotUtf8RoundTrip) {
    QTemporaryDir dir;
    const fs::path folder = folder_of(dir);
    const std::string name = "y\xff.vq";
    ASSERT_EQ(FileStore::write(folder / name, "bytes"), std::nullopt);
    const auto entries = test::folder_entries(folder);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.begin()->first, name);
    EXPECT_EQ(FileStore::read(folder / name, 100), Read(QByteArray("bytes")));
    ASSERT_EQ(FileStore::write(folder / name, "again"), std::nullopt);
    EXPECT_EQ(FileStore::read(folder / name, 100), Read(QByteArray("again")));
    // Qt's folder cleanup cannot spell the name.
    fs::remove(folder / name);
}

// The hidden files beside the longest name that a folder takes fit in it too.
TEST(FileStore, TheLongestNameIsWrittenReplacedAndWrittenInPlace) {
    QTemporaryDir dir;
    const fs::path folder = folder_of(dir);
    const fs::path file = folder / std::string(255, 'n');
    ASSERT_EQ(FileStore::write(file, "new"), std::nullopt);
    ASSERT_EQ(FileStore::write(file, "replaced"), std::nullopt);
    ASSERT_EQ(link(file.c_str(), (folder / "other").c_str()), 0);
    ASSERT_EQ(FileStore::write(file, "in place"), std::nullopt);
    EXPECT_EQ(test::file_bytes(folder / "other"), "in place");
    EXPECT_EQ(test::folder_entries(folder).size(), 2u);
}

// The hidden files beside a file whose whole path is as long as the system
// takes, or nearly, are reached through their folder: such a file is saved
// again, replaced and written in place, as any other.
TEST(FileStore, AFileWhosePathIsNearTheLongestIsSavedAgain) {
    for (const std::size_t short_of_longest : {0u, 1u, 15u}) {
        SCOPED_TRACE(short_of_longest);
        QTemporaryDir dir;
        fs::path folder = folder_of(dir);
        // PATH_MAX counts the NUL at the end.
        const std::size_t length = PATH_MAX - 1 - short_of_longest;
        // Folders of 200 bytes until the rest fits in one name (NAME_MAX).
        while (length - folder.native().size() - 1 > NAME_MAX) {
            folder /= std::string(200, 'd');
            ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
        }
        const fs::path file = folder / std::string(length - folder.native().size() - 1, 'n');
        ASSERT_EQ(file.native().size(), length);

        ASSERT_EQ(FileStore::write(file, "new"), std::nullopt);
        ASSERT_EQ(FileStore::write(file, "replaced"), std::nullopt);
        EXPECT_EQ(FileStore::read(file, 100), Read(QByteArray("replaced")));
        ASSERT_EQ(link(file.c_str(), (folder / "other").c_str()), 0);
        ASSERT_EQ(FileStore::write(file, "in place"), std::nullopt);
        EXPECT_EQ(test::file_bytes(folder / "other"), "in place");
        EXPECT_EQ(test::folder_entries(folder).size(), 2u);
    }
}

// A name longer than a folder takes, and a path longer than the system takes,
// are refused with that reason.
TEST(FileStore, ANameOrPathTooLongIsSaidToBe) {
    QTemporaryDir dir;
    const fs::path folder = folder_of(dir);
    // Folders of 250 bytes, made one inside the other, until the path is past
    // the longest (PATH_MAX).
    fs::path deep = folder;
    int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(handle, 0);
    const std::string part(250, 'd');
    while (deep.native().size() < PATH_MAX + 10) {
        ASSERT_EQ(mkdirat(handle, part.c_str(), 0700), 0);
        const int inner = openat(handle, part.c_str(), O_RDONLY | O_DIRECTORY);
        close(handle);
        ASSERT_GE(inner, 0);
        handle = inner;
        deep /= part;
    }
    close(handle);
    for (const fs::path& path : {folder / std::string(256, 'n'), deep / "t"}) {
        EXPECT_EQ(FileStore::write(path, "x"), WriteFailure::NameTooLong) << path.native().size();
    }
}

// A file with something mounted on it cannot be renamed over: it is written in
// place, as a file with a second name is.
TEST(FileStore, AFileWithAnotherMountedOnItIsWrittenInPlace) {
    QTemporaryDir dir;
    const fs::path folder = folder_of(dir);
    ASSERT_TRUE(test::put_file(folder / "t", "old"));
    ASSERT_TRUE(test::put_file(folder / "mounted", "the mounted file's"));
    const std::string report = test::run_in_child([&]() -> std::string {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount((folder / "mounted").c_str(), (folder / "t").c_str(), nullptr, MS_BIND,
                  nullptr) != 0) {
            return "skip";
        }
        if (const auto why = FileStore::write(folder / "t", "new")) {
            return "the save failed: " + std::to_string(static_cast<int>(*why));
        }
        return test::file_bytes(folder / "t") == "new" ? "" : "t does not hold the new bytes";
    });
    if (report == "skip") {
        GTEST_SKIP() << "no mount namespace here";
    }
    EXPECT_EQ(report, "");
    EXPECT_EQ(test::file_bytes(folder / "mounted"), "new");
    EXPECT_EQ(test::file_bytes(folder / "t"), "old");
    EXPECT_EQ(test::folder_entries(folder).size(), 2u);
}

// A write takes a file's capabilities away; a save in place by root, who may,
// gives them back.
TEST(FileStore, RootsSaveInPlaceKeepsTheFilesCapabilities) {
    QTemporaryDir dir;
    const fs::path folder = folder_of(dir);
    ASSERT_TRUE(test::put_file(folder / "t", "old"));
    ASSERT_EQ(link((folder / "t").c_str(), (folder / "t2").c_str()), 0);
    // Version 2 of the kernel's layout: CAP_NET_BIND_SERVICE permitted.
    const unsigned char capabilities[20] = {0, 0, 0, 2, 0, 4};
    if (setxattr((folder / "t").c_str(), "security.capability", capabilities, sizeof capabilities,
                 0) != 0) {
        GTEST_SKIP() << "no file capabilities here";
    }

    ASSERT_EQ(FileStore::write(folder / "t", "new"), std::nullopt);

    EXPECT_EQ(test::file_bytes(folder / "t2"), "new");
    unsigned char kept[20] = {};
    EXPECT_EQ(getxattr((folder / "t").c_str(), "security.capability", kept, sizeof kept),
              static_cast<ssize_t>(sizeof kept));
    EXPECT_EQ(std::memcmp(kept, capabilities, sizeof kept), 0);
}

// A regular file that would keep a read waiting (the kernel's log, once read to
// its end) gives up at once rather than hold the window or the command line.
TEST(FileStore, AFileThatWouldKeepAReadWaitingIsNotWaitedOn) {
    if (access("/proc/kmsg", R_OK) != 0) {
        GTEST_SKIP() << "the kernel's log cannot be read here";
    }
    const std::string report = test::run_in_child(
        []() -> std::string {
            const auto read = FileStore::read("/proc/kmsg", 64 << 20);
            return std::holds_alternative<ReadFailure>(read) ? "" : "read bytes without an end";
        },
        20);
    EXPECT_EQ(report, "");
}

// In a sticky folder that all may write (/tmp), a symlink is followed only
// where its owner is the saver or the folder's owner: a link that another user
// planted there does not send a save onto a file that only the saver may write.
TEST(FileStore, ALinkPlantedByAnotherUserInASharedFolderIsNotFollowed) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root, to plant the link as another user";
    }
    for (const bool planted_by_another : {true, false}) {
        SCOPED_TRACE(planted_by_another ? "planted by nobody" : "made by the saver");
        QTemporaryDir dir;
        const fs::path folder = folder_of(dir);
        const fs::path shared = folder / "shared";
        const fs::path secret = folder / "secret";
        ASSERT_TRUE(test::put_file(secret, "only root's"));
        ASSERT_EQ(chmod(secret.c_str(), 0600), 0);
        ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
        ASSERT_EQ(mkdir(shared.c_str(), 0777), 0);
        ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
        const fs::path link = shared / "link";
        if (planted_by_another) {
            ASSERT_EQ(test::run_in_child([&]() -> std::string {
                          return test::drop_root() && symlink(secret.c_str(), link.c_str()) == 0
                                     ? ""
                                     : "no link planted";
                      }),
                      "");
        } else {
            ASSERT_EQ(symlink(secret.c_str(), link.c_str()), 0);
        }

        const auto failure = FileStore::write(link, "new bytes");

        if (planted_by_another) {
            EXPECT_EQ(failure, WriteFailure::NoPermission);
            EXPECT_EQ(test::file_bytes(secret), "only root's");
            EXPECT_TRUE(fs::is_symlink(link));
        } else {
            EXPECT_EQ(failure, std::nullopt);
            EXPECT_EQ(test::file_bytes(secret), "new bytes");
        }
    }
}

// A file that a save replaces stays the same file to everyone but its readers:
// who owns it, who may read it, what is attached to it, and every name it has.
struct Kept {
    const char* what;
    bool needs_root;
    bool as_nobody; // the save runs as another user, in a folder open to all
    std::function<bool(const fs::path& file)> prepare;
    bool replaced; // false: the save is refused and the file left alone
};

struct Look {
    struct stat info {};
    std::string bytes, attribute;
};

Look look(const fs::path& file) {
    Look l;
    lstat(file.c_str(), &l.info);
    l.bytes = test::file_bytes(file);
    char value[64] = {};
    const ssize_t n = getxattr(file.c_str(), "user.vq_test", value, sizeof value);
    l.attribute = n > 0 ? std::string(value, static_cast<std::size_t>(n)) : std::string();
    return l;
}

bool owned_by_another(const fs::path& file, mode_t mode) {
    return chown(file.c_str(), 1234, 5678) == 0 && chmod(file.c_str(), mode) == 0;
}

const Kept kKept[] = {
    {"its mode", false, false, [](const fs::path& f) { return chmod(f.c_str(), 0604) == 0; }, true},
    {"its set-group-ID bit", false, false,
     [](const fs::path& f) { return chmod(f.c_str(), 02750) == 0; }, true},
    {"its owner and group", true, false,
     [](const fs::path& f) { return owned_by_another(f, 0640); }, true},
    {"a user extended attribute", false, false,
     [](const fs::path& f) { return setxattr(f.c_str(), "user.vq_test", "kept", 4, 0) == 0; },
     true},
    {"a second name", false, false,
     [](const fs::path& f) { return link(f.c_str(), (f.parent_path() / "t2").c_str()) == 0; },
     true},
    {"its owner, saved over by another user", true, true,
     [](const fs::path& f) { return owned_by_another(f, 0666); }, true},
    {"its owner and attribute, saved over by another user", true, true,
     [](const fs::path& f) {
         return owned_by_another(f, 0666) && setxattr(f.c_str(), "user.vq_test", "kept", 4, 0) == 0;
     },
     true},
    // A write by anyone but root clears these bits: they are given after it.
    {"its set-user and set-group bits, saved over by its owner", true, true,
     [](const fs::path& f) {
         return chown(f.c_str(), 65534, 65534) == 0 && chmod(f.c_str(), 06755) == 0;
     },
     true},
    {"everything, when another user may not write it", true, true,
     [](const fs::path& f) { return owned_by_another(f, 0644); }, false},
};

// The save as the case says, in a child where it runs as another user.
std::optional<WriteFailure> save_as(const Kept& c, const fs::path& file) {
    if (!c.as_nobody) {
        return FileStore::write(file, "new bytes");
    }
    const std::string report = test::run_in_child([&]() -> std::string {
        if (!test::drop_root()) {
            return "cannot become nobody";
        }
        const auto failure = FileStore::write(file, "new bytes");
        return failure ? std::to_string(static_cast<int>(*failure)) : "";
    });
    if (report.empty()) {
        return std::nullopt;
    }
    EXPECT_TRUE(report.size() == 1) << report;
    return static_cast<WriteFailure>(report[0] - '0');
}

TEST(FileStore, AReplacedFileKeepsWhatItIs) {
    std::string skipped;
    for (const Kept& c : kKept) {
        SCOPED_TRACE(c.what);
        if (c.needs_root && geteuid() != 0) {
            skipped += std::string(c.what) + "; ";
            continue;
        }
        QTemporaryDir dir;
        const fs::path folder = folder_of(dir);
        const fs::path file = folder / "t";
        ASSERT_TRUE(test::put_file(file, "old"));
        if (!c.prepare(file)) {
            ASSERT_EQ(errno, ENOTSUP) << "only extended attributes may be missing";
            skipped += std::string(c.what) + " (the file system refuses it); ";
            continue;
        }
        if (c.as_nobody) {
            ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
        }
        const Look before = look(file);
        const auto entries = test::folder_entries(folder);

        const auto failure = save_as(c, file);

        const Look after = look(file);
        EXPECT_EQ(failure, c.replaced ? std::nullopt : std::optional(WriteFailure::NoPermission));
        EXPECT_EQ(after.bytes, c.replaced ? "new bytes" : "old");
        EXPECT_EQ(after.info.st_mode, before.info.st_mode);
        EXPECT_EQ(after.info.st_uid, before.info.st_uid);
        EXPECT_EQ(after.info.st_gid, before.info.st_gid);
        EXPECT_EQ(after.info.st_nlink, before.info.st_nlink);
        EXPECT_EQ(after.attribute, before.attribute);
        // Another user's file, or one with more names, is the same file still.
        if ((c.as_nobody && before.info.st_uid != 65534) || before.info.st_nlink > 1) {
            EXPECT_EQ(after.info.st_ino, before.info.st_ino);
        }
        if (before.info.st_nlink > 1) {
            EXPECT_EQ(test::file_bytes(folder / "t2"), after.bytes);
        }
        // No copy or temporary file stays behind.
        auto now = test::folder_entries(folder);
        EXPECT_EQ(now.size(), entries.size());
        for (const auto& [name, entry] : entries) {
            EXPECT_EQ(now.count(name), 1u) << name;
        }
    }
    if (!skipped.empty()) {
        GTEST_SKIP() << "not run here: " << skipped;
    }
}

} // namespace
} // namespace vq
