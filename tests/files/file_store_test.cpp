// SPDX-License-Identifier: MIT
#include "files/file_store.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace vq {
namespace {

// A device that accepts the first `room` bytes and fails every write after them.
class FailingDevice final : public QIODevice {
public:
    explicit FailingDevice(qint64 room) : room_(room) { open(QIODevice::WriteOnly); }
    QByteArray written;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override {
        const qint64 n = std::min(len, room_ - written.size());
        if (n <= 0) {
            return -1;
        }
        written.append(data, n);
        return n;
    }

private:
    qint64 room_;
};

TEST(FileStore, WriteAllReportsADeviceThatStopsTakingBytes) {
    FailingDevice device(5);
    EXPECT_FALSE(FileStore::write_all(device, "0123456789"));
    EXPECT_EQ(device.written, "01234");
    FailingDevice roomy(100);
    EXPECT_TRUE(FileStore::write_all(roomy, "0123456789"));
}

TEST(FileStore, ReadsOnlyRegularFiles) {
    QTemporaryDir dir;
    const QString file = dir.filePath("a.txt");
    ASSERT_TRUE(FileStore::write(file, "\"x\"\r\n"));
    EXPECT_EQ(FileStore::read(file, 100), QByteArray("\"x\"\r\n"));
    EXPECT_FALSE(FileStore::read(dir.path(), 100).has_value());
    EXPECT_FALSE(FileStore::read(dir.filePath("missing"), 100).has_value());
    EXPECT_FALSE(FileStore::read(QString(), 100).has_value());
    // A FIFO with no writer and a device: refused at once, not waited on.
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600), 0);
    EXPECT_FALSE(FileStore::read(dir.filePath("fifo"), 100).has_value());
    EXPECT_FALSE(FileStore::read("/dev/zero", 100).has_value());
    EXPECT_EQ(FileStore::read(file, 5), QByteArray("\"x\"\r\n"));
    EXPECT_FALSE(FileStore::read(file, 4).has_value());
}

TEST(FileStore, WriteReplacesAndFailsWithoutTouchingTheTarget) {
    QTemporaryDir dir;
    const QString file = dir.filePath("a.txt");
    ASSERT_TRUE(FileStore::write(file, "old"));
    ASSERT_TRUE(FileStore::write(file, "new"));
    EXPECT_EQ(FileStore::read(file, 100), QByteArray("new"));
    EXPECT_FALSE(FileStore::write(dir.filePath("no/such/folder/a.txt"), "x"));
    EXPECT_FALSE(FileStore::write(dir.path(), "x")); // a folder is no file
    EXPECT_FALSE(FileStore::write(QString(), "x"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.txt"});
}

} // namespace
} // namespace vq
