// SPDX-License-Identifier: MIT
#include "cipher/refused_characters.h"

#include "cipher/cipher_alphabet.h"

#include <unordered_set>

namespace vq {

// The double quote is tested before the table, so it counts as carried whatever the table holds.
bool carries(char16_t unit) {
    return unit == u'"' ||
           CipherAlphabet::shared().first_position(unit, CipherAlphabet::kLast - 1).has_value();
}

RefusedCharacters refused_characters(std::u16string_view text, std::size_t most) {
    RefusedCharacters refused;
    std::unordered_set<char32_t> seen;
    each_refused(text, [&](char32_t character, const TextPlace& place) {
        // Repeats are skipped before the limit is checked, so only a new distinct character past
        // `most` sets `more` and stops the walk.
        if (!seen.insert(character).second) {
            return true;
        }
        if (refused.first.size() == most) {
            refused.more = true;
            return false;
        }
        refused.first.push_back({character, place});
        return true;
    });
    return refused;
}

} // namespace vq
