// SPDX-License-Identifier: MIT
#include "files/file_store.h"

#include "files/file_handle.h"

#include <QFile>
#include <QSaveFile>

#include <type_traits>

namespace vq {

namespace {

bool write_all(QIODevice& device, const QByteArray& bytes) {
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

} // namespace

std::filesystem::path file_path(const QString& name) {
    // Systems that name files in UTF-16 take the text as it is; the others take
    // the bytes that Qt's file classes would give them.
    if constexpr (std::is_same_v<std::filesystem::path::value_type, wchar_t>) {
        return std::filesystem::path(name.toStdWString());
    } else {
        return std::filesystem::path(QFile::encodeName(name).toStdString());
    }
}

std::variant<QByteArray, ReadFailure> FileStore::read(const std::filesystem::path& path,
                                                      qint64 max_bytes) {
    if (path.empty()) {
        return ReadFailure::Unreadable;
    }
    const int handle = FileHandle::open_regular_file(path);
    if (handle < 0) {
        return ReadFailure::Unreadable;
    }
    QFile file;
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        FileHandle::close(handle);
        return ReadFailure::Unreadable;
    }
    if (file.size() > max_bytes) {
        return ReadFailure::TooLarge;
    }
    // One byte more than allowed tells a file that grew since it was measured.
    QByteArray bytes = file.read(max_bytes + 1);
    if (file.error() != QFileDevice::NoError) {
        return ReadFailure::Unreadable;
    }
    if (bytes.size() > max_bytes) {
        return ReadFailure::TooLarge;
    }
    return bytes;
}

std::optional<WriteFailure> FileStore::write(const std::filesystem::path& path,
                                             const QByteArray& bytes) {
    if (path.empty()) {
        return WriteFailure::Failed;
    }
    QSaveFile file(QFile::decodeName(path.c_str()));
    if (!file.open(QIODevice::WriteOnly)) {
        return WriteFailure::Failed;
    }
    // QSaveFile keeps the last bytes in its buffer and its commit ignores a failed
    // flush or sync, so both are checked here: nothing may replace the target
    // unless every byte is on the disk.
    if (!write_all(file, bytes) || !file.flush() || !FileHandle::sync(file.handle())) {
        file.cancelWriting();
        file.commit(); // removes the temporary file
        return WriteFailure::Failed;
    }
    if (!file.commit()) {
        return WriteFailure::Failed;
    }
    return std::nullopt;
}

} // namespace vq
