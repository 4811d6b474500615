// SPDX-License-Identifier: MIT
#pragma once

#include "files/read_failure.h"
#include "files/write_failure.h"

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <optional>
#include <variant>

namespace vq {

// A file name that a dialog or a drop gave as text, as the system spells it.
// File names themselves travel as std::filesystem::path, which on POSIX holds
// the bytes of the name unchanged, UTF-8 or not.
std::filesystem::path file_path(const QString& name);

// Reading and writing whole files. Neither shows anything to the user.
class FileStore {
public:
    // The bytes of the regular file at the path. Never waits on a FIFO or device
    // behind the name.
    static std::variant<QByteArray, ReadFailure> read(const std::filesystem::path& path,
                                                      qint64 max_bytes);

    // Writes a new file, or replaces the regular file that the name leads to,
    // following symlinks. Either the old bytes or all of the new ones stay,
    // whatever fails; nullopt when the bytes are written.
    static std::optional<WriteFailure> write(const std::filesystem::path& path,
                                             const QByteArray& bytes);
};

} // namespace vq
