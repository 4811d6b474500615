// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace vq {

// Where a character stands in a text. `offset` counts UTF-16 units from 0;
// `line` and `column` count from 1, as an editor shows them: a line ends at each
// CR LF (and at a lone CR or LF), and a column counts characters, a surrogate
// pair as one.
struct TextPlace {
    std::size_t offset = 0;
    std::size_t line = 1;
    std::size_t column = 1;

    bool operator==(const TextPlace&) const = default;
};

// A character that no key carries, and where it first stands.
struct RefusedCharacter {
    // The code point; a lone surrogate stands for itself.
    char32_t character = 0;
    TextPlace first;

    bool operator==(const RefusedCharacter&) const = default;
};

struct RefusedCharacters {
    // The distinct refused characters in the order of their first appearance,
    // at most as many as were asked for.
    std::vector<RefusedCharacter> first;
    // Whether further distinct refused characters follow those in `first`.
    bool more = false;
};

// Whether the encoder carries this UTF-16 unit on its own, under some key: an
// entry of the table below its last position, or the double quote, which has a
// marker of its own. CR and LF are carried only as the pair CR LF, which this
// does not count.
bool carries(char16_t unit);

// The UTF-16 units that a character takes: 2 above U+FFFF, 1 otherwise.
constexpr std::size_t utf16_units(char32_t character) {
    return character > 0xFFFF ? 2 : 1;
}

// Calls `refused(character, place)` for every character of `text` that the
// encoder refuses, in order, until it returns false: any character outside the
// table, the entry at its last position, a lone CR or LF, a lone surrogate. A
// text without any is carried by at least one key, unless it ends in a CR whose
// LF a trimming left (the encoder fails on that itself).
template <typename Refused> void each_refused(std::u16string_view text, Refused&& refused) {
    TextPlace place;
    for (std::size_t i = 0; i < text.size();) {
        place.offset = i;
        const char16_t unit = text[i];
        const char16_t next = i + 1 < text.size() ? text[i + 1] : u'\0';
        const bool line_break = unit == u'\r' && next == u'\n';
        const bool pair = unit >= 0xD800 && unit < 0xDC00 && next >= 0xDC00 && next < 0xE000;
        const char32_t character =
            pair ? 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{next} - 0xDC00)
                 : char32_t{unit};
        // CR LF is the one line break the cipher carries; nothing above U+FFFF is
        // in the table.
        if (!line_break && (pair || !carries(unit)) && !refused(character, std::as_const(place))) {
            return;
        }
        i += line_break || pair ? 2 : 1;
        if (line_break || unit == u'\r' || unit == u'\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
    }
}

// The first `most` distinct characters of `text` that the encoder refuses, each
// with where it first stands. Reads no further than the first distinct one past
// `most`.
RefusedCharacters refused_characters(std::u16string_view text, std::size_t most);

} // namespace vq
