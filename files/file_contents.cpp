// SPDX-License-Identifier: MIT
#include "files/file_contents.h"

#include <vector>

namespace vq {

bool replace_contents(FileCalls& calls, const FileHandle& file, std::string_view bytes) {
    // The new bytes over the old ones before the file is cut to their length,
    // so that a full disk finds the old blocks still there to write into.
    return calls.write_at(file, 0, bytes.data(), bytes.size()) &&
           calls.truncate(file, bytes.size());
}

bool copy_contents(FileCalls& calls, const FileHandle& from, const FileHandle& to,
                   std::uint64_t skip, std::uint64_t at) {
    std::vector<char> chunk(std::size_t{1} << 16);
    for (std::uint64_t done = 0;;) {
        const std::int64_t n = calls.read_at(from, skip + done, chunk.data(), chunk.size());
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            return calls.truncate(to, at + done);
        }
        if (!calls.write_at(to, at + done, chunk.data(), static_cast<std::size_t>(n))) {
            return false;
        }
        done += static_cast<std::uint64_t>(n);
    }
}

} // namespace vq
