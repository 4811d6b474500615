// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>
#include <vector>

namespace vq {

// The keys, from 1 to 99 in ascending order, under which the text encodes and
// decodes back to itself. Depends only on which characters the text holds:
// under key k a character at first position p comes back wrong exactly when
// p + k lands on the higher occurrence of "-" or "&". A text that no key can
// carry gives none: an empty text, a character that the encoder cannot find (one
// outside the table, the entry at 100, a line feed not preceded by a carriage
// return) and a carriage return that is not followed by a line feed or that
// ends the text but for its line feed (the encoding itself fails there).
std::vector<int> carrying_keys(std::u16string_view text);

} // namespace vq
