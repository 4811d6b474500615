#include "files/file_store.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vq {

std::optional<QByteArray> FileStore::read(const QString& path, qint64 max_bytes) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > max_bytes) {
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
    if (!write_all(file, bytes)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace vq
