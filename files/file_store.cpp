// SPDX-License-Identifier: MIT
#include "files/file_store.h"

#include "files/bounded_read.h"
#include "files/file_reader.h"
#include "files/file_writer.h"
#include "files/limits.h"
#include "platform/file_calls.h"

#include <QFile>

#include <string_view>
#include <type_traits>

namespace vq {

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
    // A file that grew past the limit since it was measured is too large all the
    // same.
    const ReadableFile& file = std::get<ReadableFile>(opened);
    return read_at_most(reads_of(calls, file.bytes(), file.offset), max_bytes,
                        static_cast<qint64>(file.size));
}

std::optional<WriteFailure> FileStore::write(const std::filesystem::path& path,
                                             const QByteArray& bytes) {
    return FileWriter(system_file_calls(), static_cast<std::uint64_t>(kMaxEncodedFileBytes))
        .write(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace vq
