// SPDX-License-Identifier: MIT
#pragma once

#include "files/read_failure.h"
#include "platform/file_calls.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <variant>

namespace vq {

// Reading a small file or stream whole, without ever asking it for more than a
// limit: the open's files, the command line's inputs, a password file.

// One read: up to `size` bytes into `to`, where `done` bytes came before them.
// The number read, 0 at the end, or -1 when the read failed.
using ReadSome = std::function<std::int64_t(std::uint64_t done, char* to, std::size_t size)>;

// The bytes to the end, or the first `limit` where there are more; Unreadable
// when a read fails. Asks for no more than `limit` bytes in all. `expected`,
// how many the file held when it was measured, is the room taken at first.
std::variant<QByteArray, ReadFailure> read_first(const ReadSome& read, qint64 limit,
                                                 qint64 expected = 0);

// All the bytes to the end, TooLarge when there are more than max_bytes, or
// Unreadable. Asks for no more than max_bytes + 1 bytes, so that an endless
// input, or a file that grew since it was measured, is refused as soon as it
// passes the limit.
std::variant<QByteArray, ReadFailure> read_at_most(const ReadSome& read, qint64 max_bytes,
                                                   qint64 expected = 0);

// Reads of an open file through the system's file calls, from the offset on.
ReadSome reads_of(FileCalls& calls, const FileHandle& file, std::uint64_t offset = 0);

// Reads of a C stream, which the system's file calls do not open: a pipe,
// standard input. None is made once the stream has ended, so that a terminal is
// not asked again after its end of input.
ReadSome reads_of(std::FILE* stream);

} // namespace vq
