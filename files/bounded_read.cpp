// SPDX-License-Identifier: MIT
#include "files/bounded_read.h"

#include "platform/prefault.h"

#include <algorithm>

namespace vq {

namespace {

// The room taken at first where nothing was measured.
constexpr qint64 kFirstRoom = qint64{1} << 16;

} // namespace

// Fills a buffer sized first from `expected`, or 64 KiB when nothing was measured, and never
// larger than `limit`; with limit 4097 and expected 100, the first room is min(4097, 101) = 101
// bytes.
std::variant<QByteArray, ReadFailure> read_first(const ReadSome& read, qint64 limit,
                                                 qint64 expected) {
    // One byte more than was measured tells whether there is more.
    QByteArray bytes(std::min(limit, expected > 0 ? expected + 1 : kFirstRoom), Qt::Uninitialized);
    if (expected > 0) {
        // Megabytes for the largest files, filled at once.
        prefault(bytes.data(), static_cast<std::size_t>(bytes.size()));
    }
    qsizetype done = 0;
    for (;;) {
        if (done == bytes.size()) {
            // A full buffer at the limit ends the loop without another read, which keeps the total
            // asked at `limit`; the caller tells that more remained from the size alone.
            if (done == limit) {
                break;
            }
            // Doubles, but to at least 64 KiB and at most the limit: the 101 bytes above grow to
            // min(max(202, 65536), 4097) = 4097.
            bytes.resize(std::min(std::max(bytes.size() * 2, kFirstRoom), limit));
        }
        const std::int64_t n = read(static_cast<std::uint64_t>(done), bytes.data() + done,
                                    static_cast<std::size_t>(bytes.size() - done));
        // A failed read drops whatever bytes came before it.
        if (n < 0) {
            return ReadFailure::Unreadable;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<qsizetype>(n);
    }
    bytes.truncate(done);
    return bytes;
}

std::variant<QByteArray, ReadFailure> read_at_most(const ReadSome& read, qint64 max_bytes,
                                                   qint64 expected) {
    // The one byte past max_bytes is asked for only to see whether it exists: with max 10, up to
    // 11 bytes are read, and 11 bytes mean TooLarge.
    auto bytes = read_first(read, max_bytes + 1, expected);
    if (const auto* read_bytes = std::get_if<QByteArray>(&bytes);
        read_bytes != nullptr && read_bytes->size() > max_bytes) {
        return ReadFailure::TooLarge;
    }
    return bytes;
}

ReadSome reads_of(FileCalls& calls, const FileHandle& file, std::uint64_t offset) {
    return [&calls, &file, offset](std::uint64_t done, char* to, std::size_t size) {
        return calls.read_at(file, offset + done, to, size);
    };
}

ReadSome reads_of(std::FILE* stream) {
    return [stream](std::uint64_t /*done*/, char* to, std::size_t size) -> std::int64_t {
        if (std::feof(stream)) {
            return 0;
        }
        const std::size_t got = std::fread(to, 1, size, stream);
        // A short count is passed on as it is; only an empty read with the stream's error flag set
        // counts as a failure.
        return got == 0 && std::ferror(stream) ? -1 : static_cast<std::int64_t>(got);
    };
}

} // namespace vq
