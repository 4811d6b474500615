// SPDX-License-Identifier: MIT
#include "cipher/cipher_alphabet.h"

#include <stdexcept>

namespace vq {

namespace {

// The order, once and for all. Why it is safe:
// - The digits "0" to "9" stand at 55, 21, 12, 75, 1, 40, 27, 91, 73 and 71, all
//   at 95 or lower. The entries five places after them, "q", "&", "k", "A", "F",
//   "a", "n", "[", "(" and "V", are first occurrences (the "&" at 26 is the lower
//   one) and none is the space, so every key character exists, reads back to its
//   digit and is never a blank that a mail client could strip from a line's end.
// - "-" and "&" stand first at 93 and 26 and again at 95 and 94, so their first
//   occurrences are always the ones found. The characters that scramble onto the
//   second occurrences in a password are "<" and ">" (89 and 90): rare symbols.
// - 96 to 100 are "[", "]", "{", "}" and "^": brackets and a caret, which nobody
//   types in prose or in a password; "^" at 100 stands nowhere else and is the one
//   character that can never be encoded.
// The tests check these conditions on the table itself.
constexpr std::u16string_view kOrder = u"ù4O,wSFeU/v£2ò'X?k) "
                                       u"E1IKhZ&6ipRJnL_WozBc"
                                       u"5*Y%!arxCDìQyf+0.sèé"
                                       u"q;H$mtPbNdÜ9#8g3V:(u"
                                       u"A°à=MGlT@<>7j-&-[]{}"
                                       u"^";
static_assert(kOrder.size() == CipherAlphabet::kSize);

} // namespace

const CipherAlphabet& CipherAlphabet::shared() {
    static const CipherAlphabet alphabet;
    return alphabet;
}

CipherAlphabet::CipherAlphabet() : entries_(kOrder) {
    first_.fill(kAbsent);
    for (int p = kLast; p >= 0; --p) {
        first_[entries_[p]] = static_cast<std::uint8_t>(p);
    }
}

char16_t CipherAlphabet::entry(int position) const {
    if (position < 0 || position > kLast) {
        throw std::out_of_range("alphabet position outside 0..100");
    }
    return entries_[position];
}

std::optional<int> CipherAlphabet::first_position(char16_t c, int last) const {
    const int p = scan(c);
    if (p == kAbsent || p > last) {
        return std::nullopt;
    }
    return p;
}

int CipherAlphabet::step_forward(int position, int steps) {
    const int p = (position + steps) % kSize;
    return p < 0 ? p + kSize : p;
}

int CipherAlphabet::step_back(int position, int steps) {
    return step_forward(position, -(steps % kSize));
}

} // namespace vq
