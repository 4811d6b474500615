// SPDX-License-Identifier: MIT
#include "files/file_store.h"

#include "files/file_reader.h"
#include "files/file_writer.h"
#include "files/limits.h"
#include "platform/file_calls.h"
#include "platform/prefault.h"

#include <QFile>

#include <algorithm>
#include <string_view>
#include <type_traits>

namespace vq {

namespace {

// The file's bytes from the offset on, of which there were `size` when it was
// measured; a file that grew past the limit since then is too large all the same.
std::variant<QByteArray, ReadFailure> read_whole(FileCalls& calls, const FileHandle& file,
                                                 std::uint64_t offset, qint64 size,
                                                 qint64 max_bytes) {
    // One byte more than the file had tells whether it grew.
    QByteArray bytes(size + 1, Qt::Uninitialized);
    prefault(bytes.data(), static_cast<std::size_t>(bytes.size()));
    qsizetype done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (done > max_bytes) {
                return ReadFailure::TooLarge;
            }
            bytes.resize(std::min(bytes.size() * 2, max_bytes + 1));
        }
        const std::int64_t n =
            calls.read_at(file, offset + static_cast<std::uint64_t>(done), bytes.data() + done,
                          static_cast<std::size_t>(bytes.size() - done));
        if (n < 0) {
            return ReadFailure::Unreadable;
        }
        if (n == 0) {
            bytes.truncate(done);
            return bytes;
        }
        done += static_cast<qsizetype>(n);
    }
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
    if (path.empty() || max_bytes < 0) {
        return ReadFailure::Unreadable;
    }
    FileCalls& calls = system_file_calls();
    auto opened = FileReader(calls).open(path, static_cast<std::uint64_t>(max_bytes));
    if (const auto* why = std::get_if<ReadFailure>(&opened)) {
        return *why;
    }
    const ReadableFile& file = std::get<ReadableFile>(opened);
    return read_whole(calls, file.bytes(), file.offset, static_cast<qint64>(file.size), max_bytes);
}

std::optional<WriteFailure> FileStore::write(const std::filesystem::path& path,
                                             const QByteArray& bytes) {
    return FileWriter(system_file_calls(), static_cast<std::uint64_t>(kMaxEncodedFileBytes))
        .write(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace vq
