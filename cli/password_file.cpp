// SPDX-License-Identifier: MIT
#include "cli/password_file.h"

#include "files/bounded_read.h"
#include "platform/file_calls.h"
#include "platform/trusted_owner.h"

#include <QByteArray>
#include <QString>

namespace vq::cli {

namespace {

// Far more than any password a file can keep, so that a longer first line is
// still refused as too long, and small enough that a huge file costs nothing.
constexpr qsizetype kMostBytesRead = 4096;

constexpr std::uint32_t kGroupAndOthers = 077;

} // namespace

std::variant<std::u16string, PasswordFileFailure>
read_password_file(const std::filesystem::path& path) {
    FileCalls& calls = system_file_calls();
    const FileHandle file = calls.open_for_reading(path);
    if (!file) {
        return PasswordFileFailure::Unreadable;
    }
    const FileStatus status = calls.status(file);
    std::variant<std::u16string, PasswordFileFailure> result = PasswordFileFailure::Unreadable;
    if (status.kind == FileStatus::Kind::Regular && !is_trusted_owner(status.owner)) {
        result = PasswordFileFailure::OwnedByOthers;
    } else if (status.kind == FileStatus::Kind::Regular && (status.mode & kGroupAndOthers) != 0) {
        result = PasswordFileFailure::OpenToOthers;
    } else if (status.kind == FileStatus::Kind::Regular) {
        auto read = read_first(reads_of(calls, file), kMostBytesRead);
        if (const auto* bytes = std::get_if<QByteArray>(&read)) {
            const qsizetype line_end = bytes->indexOf('\n');
            QByteArray line = line_end < 0 ? *bytes : bytes->first(line_end);
            if (line.endsWith('\r')) {
                line.chop(1);
            }
            result = QString::fromLocal8Bit(line).toStdU16String();
        }
    }
    return result;
}

} // namespace vq::cli
