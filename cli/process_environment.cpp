// SPDX-License-Identifier: MIT
#include "cli/process_environment.h"

#include "files/bounded_read.h"
#include "platform/terminal_password.h"

#include <QString>

#include <algorithm>
#include <cstdio>

namespace vq::cli {

std::variant<QByteArray, ReadFailure> ProcessEnvironment::read_standard_input(qint64 max_bytes) {
    // Unbuffered, each read asks the system for no more than the bytes wanted, so
    // nothing past the byte that tells the input is too long leaves the stream.
    std::setvbuf(stdin, nullptr, _IONBF, 0);
    return read_at_most(reads_of(stdin), max_bytes);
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
