// SPDX-License-Identifier: MIT
#include "cli/process_environment.h"

#include "platform/terminal_password.h"

#include <QString>

#include <algorithm>
#include <cstdio>

namespace vq::cli {

std::variant<QByteArray, ReadFailure> ProcessEnvironment::read_standard_input(qint64 max_bytes) {
    // Unbuffered, each read asks the system for no more than the bytes wanted, so
    // nothing past the byte that tells the input is too long leaves the stream.
    std::setvbuf(stdin, nullptr, _IONBF, 0);
    constexpr qint64 kChunk = qint64{1} << 16;
    const qint64 wanted = max_bytes + 1;
    QByteArray bytes;
    for (;;) {
        const qint64 held = bytes.size();
        const qint64 chunk = std::min(kChunk, wanted - held);
        if (chunk == 0) {
            break;
        }
        if (bytes.capacity() < held + chunk) {
            bytes.reserve(std::min(wanted, std::max(2 * bytes.capacity(), held + chunk)));
        }
        bytes.resize(held + chunk);
        const std::size_t got =
            std::fread(bytes.data() + held, 1, static_cast<std::size_t>(chunk), stdin);
        bytes.resize(held + static_cast<qint64>(got));
        if (static_cast<qint64>(got) < chunk) {
            break;
        }
    }
    if (std::ferror(stdin)) {
        return ReadFailure::Unreadable;
    }
    if (bytes.size() > max_bytes) {
        return ReadFailure::TooLarge;
    }
    return bytes;
}

std::optional<std::u16string> ProcessEnvironment::ask_password(std::u16string_view prompt) {
    const QByteArray shown = QString::fromStdU16String(std::u16string(prompt) + u" ").toLocal8Bit();
    const auto typed = read_password_from_terminal(shown.toStdString());
    if (!typed) {
        return std::nullopt;
    }
    return QString::fromLocal8Bit(*typed).toStdU16String();
}

} // namespace vq::cli
