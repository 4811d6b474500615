// SPDX-License-Identifier: MIT
#include "files/file_save.h"

#include "cipher/password.h"
#include "files/encoded_text_file.h"
#include "files/limits.h"

#include <utility>

namespace vq {

bool fits_in_file(std::u16string_view text) {
    return !std::cmp_greater(text.size(), kMaxEncodedTextLength);
}

std::optional<SaveRefusal> refuse_password(std::u16string_view password) {
    // The length is checked before password_reopens, so an overlong password is reported as
    // PasswordTooLong, never as PasswordUnusable.
    if (password.size() > kPasswordFieldLength) {
        return SaveRefusal::PasswordTooLong;
    }
    if (!password_reopens(password)) {
        return SaveRefusal::PasswordUnusable;
    }
    return std::nullopt;
}

// Checks run in a fixed order, text length, then password, then encoding, and the first refusal is
// returned, so a text that is too long reports TextTooLong even when its password is also bad.
std::variant<QByteArray, SaveRefusal> file_bytes(std::u16string_view text,
                                                 const std::optional<std::u16string>& password,
                                                 RandomSource& random) {
    if (!fits_in_file(text)) {
        return SaveRefusal::TextTooLong;
    }
    std::u16string field;
    if (password) {
        if (const auto refusal = refuse_password(*password)) {
            return *refusal;
        }
        // The padding is drawn from entries that always scramble.
        const auto scrambled = code_pass(pad_pass(*password, random));
        // code_pass can still return nullopt after refuse_password passed; that case is reported
        // as PasswordUnusable too.
        if (!scrambled) {
            return SaveRefusal::PasswordUnusable;
        }
        field = *scrambled;
    } else {
        field = field_without_password(random);
    }
    // The text goes right after the password field, in the one string that is encoded.
    field += text;
    auto bytes = write_encoded_text_file(field);
    if (!bytes) {
        return SaveRefusal::NotStorable;
    }
    return std::move(*bytes);
}

} // namespace vq
