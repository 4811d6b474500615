// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vq {

// What a plain keyboard or a typewriter writes for a character that the cipher
// refuses, made only of characters it carries: the typographic apostrophes and
// quotes, dashes, the ellipsis, the no-break spaces and the capital accented
// vowels that word processors and phones type into Italian prose. Empty for a
// character without a faithful stand-in (a tab, "€", a letter of another
// script), which only the user can replace.
std::u16string_view stand_in(char32_t refused);

// `text` with every character that the cipher refuses replaced by its stand-in,
// or nullopt, with nothing replaced, when one of them has none. A text without
// refused characters comes back as it is.
std::optional<std::u16string> with_stand_ins(std::u16string_view text);

} // namespace vq
