// SPDX-License-Identifier: MIT
#include "cli/process_environment.h"

#include "platform/terminal_password.h"

#include <QString>

#include <cstdio>

namespace vq::cli {

std::optional<QByteArray> ProcessEnvironment::read_standard_input() {
    QByteArray bytes;
    char chunk[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) {
        bytes.append(chunk, static_cast<qsizetype>(got));
    }
    if (std::ferror(stdin)) {
        return std::nullopt;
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
