// SPDX-License-Identifier: MIT
#include "files/file_store.h"

#include "files/file_handle.h"

#include <QFile>
#include <QSaveFile>

namespace vq {

std::optional<QByteArray> FileStore::read(const QString& path, qint64 max_bytes) {
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const int handle = FileHandle::open_regular_file(path);
    if (handle < 0) {
        return std::nullopt;
    }
    QFile file;
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        FileHandle::close(handle);
        return std::nullopt;
    }
    if (file.size() > max_bytes) {
        return std::nullopt;
    }
    // One byte more than allowed tells a file that grew since it was measured.
    QByteArray bytes = file.read(max_bytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > max_bytes) {
        return std::nullopt;
    }
    return bytes;
}

bool FileStore::write_all(QIODevice& device, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 n = device.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            return false;
        }
        done += n;
    }
    return true;
}

bool FileStore::write(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty()) {
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // QSaveFile keeps the last bytes in its buffer and its commit ignores a failed
    // flush or sync, so both are checked here: nothing may replace the target
    // unless every byte is on the disk.
    if (!write_all(file, bytes) || !file.flush() || !FileHandle::sync(file.handle())) {
        file.cancelWriting();
        file.commit(); // removes the temporary file
        return false;
    }
    return file.commit();
}

} // namespace vq
