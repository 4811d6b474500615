// SPDX-License-Identifier: MIT
#include "cli/bounded_read.h"

#include <algorithm>

namespace vq::cli {

std::variant<QByteArray, ReadFailure> read_at_most(std::FILE* stream, qint64 max_bytes) {
    constexpr qint64 kChunk = qint64{1} << 16;
    // One byte past the limit is asked for, so an input longer than max_bytes shows itself without
    // more reading; with max_bytes 100, at most 101 are read.
    const qint64 wanted = max_bytes + 1;
    QByteArray bytes;
    for (;;) {
        const qint64 held = bytes.size();
        // The last chunk shrinks so that the total never passes `wanted`; a chunk of zero means
        // the limit has been reached.
        const qint64 chunk = std::min(kChunk, wanted - held);
        if (chunk == 0) {
            break;
        }
        if (bytes.capacity() < held + chunk) {
            // Capacity doubles but is capped at `wanted`, so growth stays amortised and never
            // reserves beyond max_bytes + 1.
            bytes.reserve(std::min(wanted, std::max(2 * bytes.capacity(), held + chunk)));
        }
        bytes.resize(held + chunk);
        const std::size_t got =
            std::fread(bytes.data() + held, 1, static_cast<std::size_t>(chunk), stream);
        bytes.resize(held + static_cast<qint64>(got));
        // A short read means end of file or an error; ferror below tells them apart.
        if (static_cast<qint64>(got) < chunk) {
            break;
        }
    }
    if (std::ferror(stream)) {
        return ReadFailure::Unreadable;
    }
    if (bytes.size() > max_bytes) {
        return ReadFailure::TooLarge;
    }
    return bytes;
}

} // namespace vq::cli
