// SPDX-License-Identifier: MIT
#include "files/file_open.h"

#include <utility>

namespace vq {

// The steps run in order and stop at the first failure, which is returned unchanged: read the
// bytes, parse them, ask for a password only when the file has one, then unlock.
std::variant<std::u16string, OpenFileFailure>
open_encoded_text(const std::function<std::variant<QByteArray, ReadFailure>()>& read,
                  const std::function<std::optional<std::u16string>()>& ask_password) {
    const auto bytes = read();
    if (const auto* why = std::get_if<ReadFailure>(&bytes)) {
        return *why;
    }
    auto locked = LockedText::read(std::get<QByteArray>(bytes));
    if (const auto* why = std::get_if<OpenFailure>(&locked)) {
        return *why;
    }
    LockedText& file = std::get<LockedText>(locked);
    std::u16string typed_password;
    if (file.needs_password()) {
        auto asked = ask_password();
        if (!asked) {
            // An unanswered prompt becomes NoPassword, which open_failed words as a wrong
            // password.
            return OpenFailure::NoPassword;
        }
        typed_password = std::move(*asked);
    }
    // The parsed file is consumed here and is not used after this call.
    auto text = std::move(file).unlock(typed_password);
    if (const auto* why = std::get_if<OpenFailure>(&text)) {
        return *why;
    }
    return std::move(std::get<std::u16string>(text));
}

} // namespace vq
