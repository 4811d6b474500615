// SPDX-License-Identifier: MIT
#include "files/locked_text.h"

#include "cipher/password.h"
#include "files/encoded_text_file.h"

#include <utility>

namespace vq {

LockedText::LockedText(std::u16string password, bool no_pass, std::u16string text)
    : password_(std::move(password)), no_pass_(no_pass), text_(std::move(text)) {}

// Two checks, both ending in Damaged: the bytes must parse as the save's layout, and the layout's
// field must decode as a password. Only then is a LockedText built, so a bad field is refused
// before any password is asked for.
std::variant<LockedText, OpenFailure> LockedText::read(QByteArrayView bytes) {
    auto layout = read_encoded_text_file(bytes);
    auto* file = std::get_if<EncodedTextFile>(&layout);
    if (file == nullptr) {
        return OpenFailure::Damaged;
    }
    auto stored_password = decode_pass(file->field);
    if (!stored_password) {
        return OpenFailure::Damaged;
    }
    return LockedText(std::move(stored_password->password), stored_password->no_pass,
                      std::move(file->text));
}

std::variant<std::u16string, OpenFailure> LockedText::unlock(std::u16string_view password) && {
    // The typed password must match code unit for code unit, with no case folding; a file marked
    // no_pass_ skips the comparison entirely.
    if (!no_pass_ && password != password_) {
        return OpenFailure::WrongPassword;
    }
    return std::move(text_);
}

} // namespace vq
