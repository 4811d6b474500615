// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vq {

// An encoded text as a mail reply quotes it: when every line of a text of two
// lines or more starts with the same quote marks (">" and blanks) or the same
// indentation (blanks), the text without them, its line breaks kept (decoding
// drops them). The quoted empty lines that mail programs add around a quoted
// block and between its paragraphs (quote marks alone, such as ">", "> " or
// ">>", no longer than the marks the other lines share) are left out, and
// count for no line. nullopt for any other text: one line, which may start with
// a blank or a ">" of its own, is never changed, nor is a text with an empty
// line or with lines that start differently. A text ended by a line break has
// no line after it.
std::optional<std::u16string> unquoted(std::u16string_view text);

} // namespace vq
