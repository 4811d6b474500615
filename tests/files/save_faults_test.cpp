// SPDX-License-Identifier: MIT
// A save that fails leaves the folder exactly as it found it: the old file whole,
// no new or temporary file, and the user told. Each fault runs in a child process
// of its own, which may mount a small disk, lower its limits or give up root.
#include "files/file_messages.h"
#include "files/file_store.h"
#include "windows/file_commands.h"

#include "child_process.h"
#include "cipher/fast_random.h"
#include "support/drop_root.h"
#include "support/fake_box.h"
#include "support/save_targets.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <map>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace vq {
namespace {

using test::FakeBox;
using test::ScriptedDialogs;

QByteArray good_file() {
    QFile file(VQ_TEST_DATA "/no_password.txt");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every entry under the folder, hidden ones included, with a file's bytes.
std::map<QString, QByteArray> snapshot(const QString& folder) {
    std::map<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString name = QDir(folder).relativeFilePath(it.filePath());
        QFile file(it.filePath());
        if (it.fileInfo().isDir()) {
            entries[name] = "(folder)";
        } else if (file.open(QIODevice::ReadOnly)) {
            entries[name] = file.readAll();
        } else {
            entries[name] = "(unreadable)";
        }
    }
    return entries;
}

std::string differences(const std::map<QString, QByteArray>& before,
                        const std::map<QString, QByteArray>& after) {
    std::string out;
    for (const auto& [name, bytes] : before) {
        const auto now = after.find(name);
        if (now == after.end()) {
            out += name.toStdString() + " is gone; ";
        } else if (now->second != bytes) {
            out += name.toStdString() + " changed from " + std::to_string(bytes.size()) + " to " +
                   std::to_string(now->second.size()) + " bytes; ";
        }
    }
    for (const auto& [name, bytes] : after) {
        if (before.count(name) == 0) {
            out += name.toStdString() + " was left behind (" + std::to_string(bytes.size()) +
                   " bytes); ";
        }
    }
    return out;
}

enum class Fault { FullDisk, ReadOnlyFolder, TargetIsFolder, MissingFolder };

struct SaveFault {
    const char* name;
    Fault fault;
    std::size_t text_length; // characters in the box
    qint64 room;             // bytes a full disk still takes
    bool existing;           // a good file is there before the save
    WriteFailure why;        // the reason under the message
};

// A disk of 64 KiB mounted on the folder in a mount namespace of this process
// alone, filled up to `room` free bytes, with the good file on it.
bool mount_full_disk(const QString& folder, const QByteArray& good, qint64 room, bool existing) {
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") != 0) {
        return false;
    }
    if (existing && !put(folder + "/a.txt", good)) {
        return false;
    }
    const QByteArray filler_name = QFile::encodeName(folder + "/filler");
    const int fd = open(filler_name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    // Whole pages, so that the room freed below is exactly what the disk takes.
    const QByteArray page(4096, 'f');
    off_t size = 0;
    while (write(fd, page.constData(), page.size()) == page.size()) {
        size += page.size();
    }
    const bool freed = size >= room && ftruncate(fd, size - room) == 0;
    close(fd);
    return freed;
}

// Where no disk can be mounted, a file-size limit fails writes at the same byte.
bool limit_file_size(const QString& folder, const QByteArray& good, qint64 room, bool existing) {
    if (existing && !put(folder + "/a.txt", good)) {
        return false;
    }
    // SIGXFSZ keeps its default, which would end the process: the save must
    // take it away itself.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(room);
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// In the child: sets up the fault, saves over the target, and says what went wrong.
std::string save_with(const SaveFault& c, const QString& root) {
    const QByteArray good = good_file();
    if (good.isEmpty()) {
        return "no fixture";
    }
    const QString folder = root + "/disk";
    QString target = folder + "/a.txt";
    if (!QDir(root).mkdir("disk")) {
        return "no folder";
    }
    WriteFailure why = c.why;
    switch (c.fault) {
    case Fault::FullDisk:
        if (!mount_full_disk(folder, good, c.room, c.existing)) {
            if (!limit_file_size(folder, good, c.room, c.existing)) {
                return "skip: neither a small disk nor a file-size limit can be had";
            }
            why = WriteFailure::TooLarge;
        }
        break;
    case Fault::ReadOnlyFolder:
        if (c.existing && !put(target, good)) {
            return "no good file";
        }
        // Root writes anywhere, so the save runs as nobody.
        QFile::setPermissions(root, QFile::permissions(root) | QFileDevice::ReadOther |
                                        QFileDevice::ExeOther);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadOther | QFileDevice::ExeOther);
        if (!test::drop_root()) {
            return "skip: cannot give up root";
        }
        break;
    case Fault::TargetIsFolder:
        if (!QDir(folder).mkdir("a.txt") || (c.existing && !put(target + "/inside.txt", good))) {
            return "no folder at the target";
        }
        break;
    case Fault::MissingFolder:
        target = folder + "/missing/a.txt";
        break;
    }

    const auto before = snapshot(folder);
    ScriptedDialogs dialogs;
    FakeBox box;
    FastRandom random;
    FileCommands commands(dialogs, random);
    box.text = std::u16string(c.text_length, u'q');
    dialogs.answer(MessageAnswer::No).choose_save(target);
    box.save(commands);

    std::string report = differences(before, snapshot(folder));
    if (dialogs.messages.size() != 2 ||
        !(dialogs.messages[1] == file_messages::save_failed_because(why))) {
        report += "the failure was not shown with its reason; ";
    }
    if (!dialogs.used_files.empty()) {
        report += "the folder of a failed save was kept for the next dialog; ";
    }
    return report;
}

// A disk that fills up before the first byte, after the system took part of a
// write (which then comes back short before the next one fails), or long
// before the end: each time the save notices it, and says why.
const SaveFault kFaults[] = {
    {"disk full from the first byte", Fault::FullDisk, 1'000, 0, true, WriteFailure::NoSpace},
    {"disk full after the first pages", Fault::FullDisk, 10'000, 4096, true, WriteFailure::NoSpace},
    {"disk full two thirds through", Fault::FullDisk, 30'000, 20480, true, WriteFailure::NoSpace},
    {"disk full long before the end", Fault::FullDisk, 64 * 1024, 4096, true,
     WriteFailure::NoSpace},
    {"new file on a full disk", Fault::FullDisk, 1'000, 0, false, WriteFailure::NoSpace},
    {"read-only folder", Fault::ReadOnlyFolder, 100, 0, true, WriteFailure::NoPermission},
    {"target is a folder", Fault::TargetIsFolder, 100, 0, true, WriteFailure::NotARegularFile},
    {"missing folder", Fault::MissingFolder, 100, 0, false, WriteFailure::Failed},
};

TEST(SaveFaults, AFailedSaveLeavesTheFolderAsItWasAndSaysSo) {
    std::string skipped;
    for (const SaveFault& c : kFaults) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const std::string report = test::run_in_child([&] { return save_with(c, dir.path()); });
        if (report.rfind("skip:", 0) == 0) {
            skipped += std::string(c.name) + " (" + report.substr(6) + "); ";
        } else {
            EXPECT_EQ(report, "");
        }
    }
    if (!skipped.empty()) {
        GTEST_SKIP() << "not run here: " << skipped;
    }
}

// The window's save writes a regular file, through symlinks, and refuses all
// else with the save message, leaving it as it was.
TEST(SaveFaults, ASaveOverAnythingButARegularFileIsRefusedAndSaysSo) {
    for (const test::SaveTarget& target : test::save_targets()) {
        SCOPED_TRACE(target.what);
        QTemporaryDir dir;
        const std::filesystem::path folder = file_path(dir.path());
        ASSERT_TRUE(target.make(folder));
        const auto before = test::folder_entries(folder);
        ScriptedDialogs dialogs;
        FakeBox box;
        FastRandom random;
        FileCommands commands(dialogs, random);
        box.text = u"abc";
        dialogs.answer(MessageAnswer::No).choose_save(dir.filePath("t"));

        box.save(commands);

        const std::string written = target.written;
        EXPECT_EQ(test::changes(before, test::folder_entries(folder), written), "");
        if (written.empty()) {
            ASSERT_EQ(dialogs.messages.size(), 2u);
            EXPECT_EQ(dialogs.messages[1],
                      file_messages::save_failed_because(WriteFailure::NotARegularFile));
            EXPECT_TRUE(dialogs.used_files.empty());
        } else {
            EXPECT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.used_files, std::vector<QString>{dir.filePath("t")});
            EXPECT_EQ(test::file_bytes(folder / written).size(), 1u + 5 + 3 + 1 + 2);
        }
    }
}

} // namespace
} // namespace vq
