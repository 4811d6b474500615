// SPDX-License-Identifier: MIT
#pragma once

#include "files/read_failure.h"

#include <QByteArray>

#include <cstdio>
#include <variant>

namespace vq::cli {

// All of a stream to its end, TooLarge when it holds more than max_bytes, or
// Unreadable. Asks the stream for no more than max_bytes + 1 bytes, so that an
// endless input is refused as soon as it passes the limit.
std::variant<QByteArray, ReadFailure> read_at_most(std::FILE* stream, qint64 max_bytes);

} // namespace vq::cli
