// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QIODevice;

namespace vq {

// Reading and writing whole files. Neither shows anything to the user.
class FileStore {
public:
    // The file's bytes, or nullopt when it is not a readable regular file or is
    // larger than max_bytes. Never waits on a FIFO or device behind the name.
    static std::optional<QByteArray> read(const QString& path, qint64 max_bytes);

    // Writes the bytes to a temporary file beside the target and moves it into
    // place only once all of them are on the disk, so a failed save, a full disk
    // included, leaves an existing file as it was and no temporary file behind.
    // False when anything failed.
    static bool write(const QString& path, const QByteArray& bytes);

    // The write itself, on any device; false when the device took fewer bytes.
    static bool write_all(QIODevice& device, const QByteArray& bytes);
};

} // namespace vq
