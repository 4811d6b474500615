// SPDX-License-Identifier: MIT
#pragma once

#include "cipher/progress_sink.h"
#include "cipher/random_source.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vq {

inline constexpr char16_t kQuoteMarker = u'\u00E3';     // "ã" stands for a double quote
inline constexpr char16_t kLineBreakMarker = u'\u00A7'; // "§" stands for CR LF

// Fillers of a fresh encoding come from all 101 entries; those of a re-encoding
// made by the verification only from positions 0 to 94.
inline constexpr int kEncodeFillerRange = 101;
inline constexpr int kReencodeFillerRange = 95;

// Removes one trailing line break: when the text is longer than one character
// and its second-to-last character is a carriage return, the last two go.
std::u16string_view trim_line_break(std::u16string_view text);

// Encodes a trimmed text with a fresh key, drawn uniformly among `keys`, or
// among 1 to 99 when `keys` is empty. Fails (nullopt) when the group count
// passes the length of the text (an empty text, or one whose second-to-last
// character is a carriage return), or when the progress sink refuses a count;
// the partial output is then discarded. `filler_range` is at most 101 and every
// key in `keys` lies in 1..99. Only a failed allocation throws.
std::optional<std::u16string> cipher_encode(std::u16string_view text, ProgressSink& progress,
                                            RandomSource& random,
                                            int filler_range = kEncodeFillerRange,
                                            std::span<const int> keys = {});

// Appends the two characters that carry the key text, each the entry five places
// after its digit's first occurrence.
void append_key(std::u16string& output, int key);

} // namespace vq
