// SPDX-License-Identifier: MIT
#include "cipher/carrying_keys.h"

#include "cipher/cipher_alphabet.h"

#include <bitset>

namespace vq {

std::vector<int> carrying_keys(std::u16string_view text) {
    const CipherAlphabet& alphabet = CipherAlphabet::shared();
    const std::size_t n = text.size();
    if (n == 0) {
        return {};
    }
    // The first positions of the characters that the text shifts by the key.
    std::bitset<CipherAlphabet::kSize> shifted;
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        if (c == u'"') {
            continue;
        }
        if (c == u'\r') {
            if (i + 2 >= n || text[i + 1] != u'\n') {
                return {};
            }
            ++i;
            continue;
        }
        const auto p = alphabet.first_position(c, CipherAlphabet::kLast - 1);
        if (!p) {
            return {};
        }
        shifted.set(static_cast<std::size_t>(*p));
    }
    // Positions whose entry a look-up finds lower down: what lands there comes back
    // as another character.
    std::vector<int> shadowed;
    for (int p = 0; p < CipherAlphabet::kSize; ++p) {
        if (alphabet.scan(alphabet.entry(p)) != p) {
            shadowed.push_back(p);
        }
    }
    std::vector<int> keys;
    for (int key = 1; key <= 99; ++key) {
        bool carried = true;
        for (int target : shadowed) {
            carried =
                carried &&
                !shifted.test(static_cast<std::size_t>(CipherAlphabet::step_back(target, key)));
        }
        if (carried) {
            keys.push_back(key);
        }
    }
    return keys;
}

} // namespace vq
