// SPDX-License-Identifier: MIT
#pragma once

#include "cipher/random_source.h"

#include <optional>
#include <string>
#include <string_view>

namespace vq {

// "×": ends a short password inside its field, and marks a field without password
// when it comes first.
inline constexpr char16_t kEndMark = u'\u00D7';
inline constexpr std::size_t kPasswordFieldLength = 5;

// Pads a password of 0 to 5 characters to five: the end mark, then random entries
// from positions 0 to 95, whose scrambled forms always exist.
std::u16string pad_pass(std::u16string_view password, RandomSource& random);

// Scrambles a padded password: every character but the end mark becomes the entry
// five places after its first occurrence. Fails for a text that is not five
// characters long or a character that is absent or stands above position 95.
std::optional<std::u16string> code_pass(std::u16string_view padded);

struct UnscrambledPassword {
    std::u16string password;
    bool no_pass = false; // the field begins with the end mark
};

// Reads a password field back, up to its end mark. Fails for a character before
// the end mark that is absent or stands below position 5, and for a field that
// runs out before five characters without an end mark.
std::optional<UnscrambledPassword> decode_pass(std::u16string_view field);

// The field of a file without password: the end mark and four entries from
// positions 0 to 30.
std::u16string field_without_password(RandomSource& random);

// Whether a file protected by this password opens again with it: every character
// scrambles and reads back to itself, and none is the end mark.
bool password_reopens(std::u16string_view password);

} // namespace vq
