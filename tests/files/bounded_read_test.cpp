// SPDX-License-Identifier: MIT
#include "files/bounded_read.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>

namespace vq {
namespace {

using Read = std::variant<QByteArray, ReadFailure>;

// A file or stream of `size` bytes ('a', 'b', ... in turn) that gives at most
// `chunk` of them a read, or fails once `fail_at` of them were given. Each read
// is checked to come where the last one ended; `furthest` is the byte past the
// last that any read asked for.
struct Source {
    qint64 size = 0;
    qint64 chunk = 1 << 20;
    qint64 fail_at = -1;
    qint64 given = 0;
    qint64 furthest = 0;

    ReadSome reads() {
        return [this](std::uint64_t done, char* to, std::size_t wanted) -> std::int64_t {
            EXPECT_EQ(static_cast<qint64>(done), given);
            furthest = std::max(furthest, given + static_cast<qint64>(wanted));
            if (given == fail_at) {
                return -1;
            }
            const qint64 n = std::min({static_cast<qint64>(wanted), chunk, size - given});
            for (qint64 i = 0; i < n; ++i) {
                to[i] = static_cast<char>('a' + (given + i) % 26);
            }
            given += n;
            return n;
        };
    }
};

QByteArray bytes(qint64 size) {
    QByteArray expected(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i) {
        expected[i] = static_cast<char>('a' + i % 26);
    }
    return expected;
}

// Whatever the reads give at a time and whatever size was measured, the bytes
// come whole up to the limit, and no read ever asks for a byte past the one that
// tells there is more.
TEST(BoundedRead, AllTheBytesUpToTheLimitAndNotOneAskedPastIt) {
    constexpr qint64 kBig = (qint64{1} << 16) * 3 + 5; // past the first room, twice
    struct Case {
        const char* what;
        qint64 size, max_bytes, chunk, expected;
        bool too_large;
    } cases[] = {
        {"empty", 0, 10, 1 << 20, 0, false},
        {"a limit of nothing", 0, 0, 1 << 20, 0, false},
        {"one byte past a limit of nothing", 1, 0, 1 << 20, 0, true},
        {"short, one byte a read", 7, 10, 1, 0, false},
        {"exactly the limit", 10, 10, 3, 0, false},
        {"one byte past the limit", 11, 10, 3, 0, true},
        {"an endless input", qint64{1} << 40, 100, 7, 0, true},
        {"large, grown from the first room", kBig, kBig, 4096, 0, false},
        {"large, one past", kBig + 1, kBig, 4096, 0, true},
        {"as measured", 5000, kBig, 1 << 20, 5000, false},
        {"grown since it was measured", 9000, kBig, 1 << 20, 5000, false},
        {"grown past the limit since", kBig + 1, kBig, 1 << 20, 100, true},
        {"shrunk since", 10, kBig, 1 << 20, 5000, false},
    };
    for (const auto& c : cases) {
        Source source{c.size, c.chunk};
        const Read read = read_at_most(source.reads(), c.max_bytes, c.expected);
        if (c.too_large) {
            EXPECT_EQ(read, Read(ReadFailure::TooLarge)) << c.what;
        } else {
            EXPECT_EQ(read, Read(bytes(c.size))) << c.what;
        }
        EXPECT_LE(source.furthest, c.max_bytes + 1) << c.what;
    }
}

TEST(BoundedRead, TheFirstBytesWithoutAskingForMore) {
    for (const qint64 size : {0, 5, 4096, 4097, 10000}) {
        Source source{size, 1000};
        EXPECT_EQ(read_first(source.reads(), 4096), Read(bytes(std::min<qint64>(size, 4096))))
            << size;
        EXPECT_LE(source.furthest, 4096) << size;
    }
}

// A read that fails gives no bytes at all, whatever came before it.
TEST(BoundedRead, AReadThatFailsIsUnreadable) {
    for (const qint64 fail_at : {0, 1000, 4000}) {
        Source source{10000, 1000, fail_at};
        EXPECT_EQ(read_at_most(source.reads(), 20000), Read(ReadFailure::Unreadable)) << fail_at;
        Source first{10000, 1000, fail_at};
        EXPECT_EQ(read_first(first.reads(), 5000), Read(ReadFailure::Unreadable)) << fail_at;
    }
}

TEST(BoundedRead, AStreamIsReadToItsEnd) {
    const QByteArray text = bytes(100000);
    QTemporaryDir dir;
    QFile file(dir.filePath("stream"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    file.close();
    for (const auto& [max_bytes, expected] :
         {std::pair{qint64{100000}, Read(text)},
          std::pair{qint64{99999}, Read(ReadFailure::TooLarge)}}) {
        std::FILE* const stream = std::fopen(QFile::encodeName(file.fileName()).constData(), "rb");
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(read_at_most(reads_of(stream), max_bytes), expected) << max_bytes;
        std::fclose(stream);
    }
}

} // namespace
} // namespace vq
