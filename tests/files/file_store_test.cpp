// SPDX-License-Identifier: MIT
#include "files/file_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace vq {
namespace {

std::filesystem::path in(const QTemporaryDir& dir, const char* name) {
    return file_path(dir.filePath(name));
}

TEST(FileStore, ReadsOnlyRegularFiles) {
    QTemporaryDir dir;
    const auto file = in(dir, "a.txt");
    ASSERT_EQ(FileStore::write(file, "\"x\"\r\n"), std::nullopt);
    using Read = std::variant<QByteArray, ReadFailure>;
    EXPECT_EQ(FileStore::read(file, 100), Read(QByteArray("\"x\"\r\n")));
    EXPECT_EQ(FileStore::read(file_path(dir.path()), 100), Read(ReadFailure::Unreadable));
    EXPECT_EQ(FileStore::read(in(dir, "missing"), 100), Read(ReadFailure::Unreadable));
    EXPECT_EQ(FileStore::read({}, 100), Read(ReadFailure::Unreadable));
    // A FIFO with no writer and a device: refused at once, not waited on.
    ASSERT_EQ(mkfifo(in(dir, "fifo").c_str(), 0600), 0);
    EXPECT_EQ(FileStore::read(in(dir, "fifo"), 100), Read(ReadFailure::Unreadable));
    EXPECT_EQ(FileStore::read("/dev/zero", 100), Read(ReadFailure::Unreadable));
    EXPECT_EQ(FileStore::read(file, 5), Read(QByteArray("\"x\"\r\n")));
    EXPECT_EQ(FileStore::read(file, 4), Read(ReadFailure::TooLarge));
}

TEST(FileStore, WriteReplacesAndFailsWithoutTouchingTheTarget) {
    QTemporaryDir dir;
    const auto file = in(dir, "a.txt");
    ASSERT_EQ(FileStore::write(file, "old"), std::nullopt);
    ASSERT_EQ(FileStore::write(file, "new"), std::nullopt);
    EXPECT_EQ(std::get<QByteArray>(FileStore::read(file, 100)), QByteArray("new"));
    EXPECT_NE(FileStore::write(in(dir, "no/such/folder/a.txt"), "x"), std::nullopt);
    EXPECT_NE(FileStore::write(file_path(dir.path()), "x"), std::nullopt); // a folder is no file
    EXPECT_NE(FileStore::write({}, "x"), std::nullopt);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.txt"});
}

} // namespace
} // namespace vq
